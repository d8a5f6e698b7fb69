// A settings file checked as the program reads it.
#pragma once

#include "check/core/findings.h"
#include "check/core/rgba_pixels.h"

#include <string>

// Reads the file as the program does and says what it makes of it. The
// atlas (empty when it cannot be loaded) is the one the program would
// draw with.
CheckResult checkConfig(const std::string& path, const RgbaPixels& atlas);

// The atlas the program would load when started in the folder that holds
// the settings file at `path`, as it is when started from its own folder.
std::string atlasPathFor(const std::string& path);
