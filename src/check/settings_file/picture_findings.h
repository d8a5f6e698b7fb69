// Findings about what a person would see on the strip.
#pragma once

#include "check/core/findings.h"
#include "check/core/rgba_pixels.h"

#include <string>

// With these settings and this atlas.
void checkPicture(CheckResult& result, const RgbaPixels& atlas, const std::string& atlasPath);
