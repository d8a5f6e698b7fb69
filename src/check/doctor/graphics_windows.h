// The OpenGL the strip would get on this machine.
#pragma once

#include "check/core/machine_facts.h"

#include <string>

// Through the strip's own window set-up and font loading, on a window of
// this tool's that is never shown.
GraphicsFacts graphicsFacts(const std::string& atlasPath);
