#pragma once

// The atlas the program ships, read once for all the checker's tests.
#include "check/preview/image_files.h"

#include <string>

inline const RgbaPixels& shippedAtlas()
{
    static const RgbaPixels atlas = loadImage(std::string(HALVESTA_SOURCE_DIR) + "/res/fira-code.png");
    return atlas;
}
