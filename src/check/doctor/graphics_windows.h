// The OpenGL the strip would get on this machine.
#pragma once

#include "check/core/machine_facts.h"

#include <string>

#include "render/display_scale.h"

// Through the strip's own window set-up and font loading at `scale`, the
// atlases read under `folder` (empty, or ending in a separator), on a
// window of this tool's that is never shown.
GraphicsFacts graphicsFacts(const std::string& folder, DisplayScale scale);
