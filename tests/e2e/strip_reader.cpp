/*
 * Reads text back from a strip screenshot by matching each cell against every glyph of the font
 * atlas. It also checks whether a strip is empty or lit outside given boxes, and lists the clock
 * strings a time line could show. readLine walks cells left to right and tries each printable code
 * through showsGlyph. The atlas lays codes out from 32, kAtlasColumns to a row.
 */
#include "strip_reader.h"

#include <algorithm>
#include <cstdlib>

bool isDark(Rgb p)
{
    // A pixel counts as dark when no channel exceeds 3.
    return std::max({p.red, p.green, p.blue}) <= 3;
}

namespace {

bool showsGlyph(const Screenshot& shot, const RgbaImage& atlas, const LinePlace& place, int cellX, int code)
{
    // The header gives 19 codes to a row, so 'A' (65) is index 33, atlas column 14, row 1, with
    // its top-left corner at (14 * cell, cell).
    const int index = code - 32;
    const int atlasX = (index % kAtlasColumns) * place.cell;
    const int atlasY = (index / kAtlasColumns) * place.cell;
    for (int row = place.firstRow; row <= place.lastRow; ++row) {
        const int y = place.y + row;
        // Rows off the strip are skipped, so a line partly above or below it is matched on its
        // visible rows alone.
        if (y < 0 || y >= place.stripHeight)
            continue;
        for (int column = 0; column < place.cell; ++column) {
            const uint8_t* texel = atlas.at(atlasX + column, atlasY + row);
            const Rgb seen = shot.at(cellX + column, y);
            if (texel[3] == 255) {
                const auto near = [](int got, int ink, int colour) {
                    // Expected value = ink * colour / 255, rounded; for example ink 255 with
                    // colour 0x7F gives 127, and 126 to 128 on screen pass.
                    return std::abs(got - (ink * colour + 127) / 255) <= 1;
                };
                if (!near(seen.red, texel[0], place.colour.red) || !near(seen.green, texel[1], place.colour.green)
                    || !near(seen.blue, texel[2], place.colour.blue))
                    return false;
            } else if (texel[3] == 0) {
                if (!isDark(seen))
                    return false;
            } else if (texel[3] >= 128 && isDark(seen)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string readLine(const Screenshot& shot, const RgbaImage& atlas, const LinePlace& place)
{
    std::string text;
    if (shot.width < place.stripWidth || shot.height < place.stripHeight || atlas.width < kAtlasColumns * place.cell)
        return text;
    // Cells are read until the next one would cross the strip's right edge; a negative x reads
    // none.
    for (int cellX = place.x; cellX >= 0 && cellX + place.cell <= place.stripWidth; cellX += place.cell) {
        char read = '?';
        for (int code = 32; code <= 126; ++code)
            if (showsGlyph(shot, atlas, place, cellX, code)) {
                read = static_cast<char>(code);
                break;
            }
        text += read;
    }
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
    // erased and the result is "".
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string checkEmptyStrip(const Screenshot& shot)
{
    if (shot.width < kStripWidth || shot.height < kStripHeight)
        return "no screenshot";
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x)
            if (!(shot.at(x, y) == Rgb{0, 0, 0}))
                return "non-black pixel at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

int litOutside(const Screenshot& shot, const std::vector<Box>& boxes, int stripWidth, int stripHeight)
{
    int lit = 0;
    for (int y = 0; y < std::min(stripHeight, shot.height); ++y)
        for (int x = 0; x < std::min(stripWidth, shot.width); ++x) {
            // Exactly black pixels are skipped. A lit pixel adds 1 only when no box contains it,
            // however many boxes overlap.
            if (shot.at(x, y) == Rgb{0, 0, 0})
                continue;
            lit += std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
            });
        }
    return lit;
}

std::vector<std::string> clockTexts(const char* format, std::time_t first, std::time_t last)
{
    std::vector<std::string> texts;
    // There is one entry per second with both ends included, so first greater than last gives no
    // entries.
    for (std::time_t when = first; when <= last; ++when) {
        char buffer[64];
        // strftime returns 0 when the text does not fit in 64 bytes, which gives an empty entry.
        texts.emplace_back(buffer, std::strftime(buffer, sizeof buffer, format, std::localtime(&when)));
    }
    return texts;
}
