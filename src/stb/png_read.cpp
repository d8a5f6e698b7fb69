/*
 * Reads PNG files through stb_image, built here with only its PNG decoder, always as 8-bit RGBA.
 * readPngRgba copies the pixels into a vector and frees stb's buffer.
 */
#include "stb/png_files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// Names in UTF-8, opened by their wide names on Windows.
#define STBI_WINDOWS_UTF8
#include <stb_image.h>

unsigned char* loadPngRgba(const char* path, int& width, int& height)
{
    int channelsInFile = 0;
    // The 4 forces RGBA whatever the file holds, so channelsInFile goes unused.
    return stbi_load(path, &width, &height, &channelsInFile, 4);
}

void freePngPixels(unsigned char* pixels)
{
    stbi_image_free(pixels);
}

std::vector<unsigned char> readPngRgba(const std::string& path, int& width, int& height)
{
    std::vector<unsigned char> rgba;
    if (unsigned char* pixels = loadPngRgba(path.c_str(), width, height)) {
        // width*height*4 bytes in size_t, for example 10 x 2 gives 80.
        rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        freePngPixels(pixels);
    }
    return rgba;
}
