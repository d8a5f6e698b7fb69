// PNG files read and written as RgbaPixels.
#include "check/preview/image_files.h"

#include "stb/png_files.h"

RgbaPixels loadImage(const std::string& path)
{
    RgbaPixels image;
    image.rgba = readPngRgba(path, image.width, image.height);
    // A failed read returns default pixels, so no width or height is left from it.
    return image.rgba.empty() ? RgbaPixels() : image;
}

bool savePng(const RgbaPixels& image, const std::string& path)
{
    // The 4 means four channels, RGBA.
    return writePng(path.c_str(), image.width, image.height, 4, image.rgba.data());
}
