// PNG files read and written as RgbaPixels.
#pragma once

#include "check/core/rgba_pixels.h"

#include <string>

// Decoded as the program decodes the atlas: 8-bit RGBA whatever the file
// holds. Empty when the file cannot be read or decoded.
RgbaPixels loadImage(const std::string& path);
bool savePng(const RgbaPixels& image, const std::string& path);
