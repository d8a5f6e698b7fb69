// The colour key's verdict as a rule over two captures, free of Windows.
#include "check/doctor/color_key.h"

#include "render/strip_geometry.h"

#include <cstddef>

namespace {

ColorBytes pixelAt(const RgbaPixels& pixels, std::size_t index)
{
    // index counts pixels of four bytes each; alpha is never read.
    const unsigned char* at = &pixels.rgba[index * 4];
    return ColorBytes{at[0], at[1], at[2]};
}

bool sameSize(const RgbaPixels& a, const RgbaPixels& b)
{
    // Both buffers must hold exactly width times height pixels, so pixelAt never reads past
    // either; an empty capture fails here.
    const std::size_t count = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    return a.width > 0 && a.height > 0 && a.width == b.width && a.height == b.height && a.rgba.size() == count * 4
        && b.rgba.size() == count * 4;
}

} // namespace

ColorKeyFacts colorKeyVerdict(const RgbaPixels& before, const RgbaPixels& after, const KeySquare& square)
{
    if (!sameSize(before, after))
        return {ColorKeyState::Unknown, ColorKeyDoubt::NoCapture};
    const ColorBytes key = colorBytes(kColorKey);
    bool squareShown = true;
    bool squareNew = false;
    int behind = 0;
    int unchanged = 0;
    int blackened = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(before.width) + x;
            const ColorBytes was = pixelAt(before, index);
            const ColorBytes is = pixelAt(after, index);
            // Inside the square, every pixel must show its colour afterwards and at least one must
            // have differed before. Otherwise the window cannot be told apart from a screen that
            // already held that colour.
            if (x >= square.left && x < square.left + square.size && y >= square.top && y < square.top + square.size) {
                squareShown = squareShown && is == square.color;
                squareNew = squareNew || was != square.color;
            } else if (was != key) {
                ++behind;
                unchanged += is == was;
                blackened += is == key;
            }
        }
    if (!squareShown || !squareNew)
        return {ColorKeyState::Unknown, ColorKeyDoubt::SquareNotSeen};
    // Everything outside the square was key black before, so no pixel can tell.
    if (behind == 0)
        return {ColorKeyState::Unknown, ColorKeyDoubt::BlackBehind};
    // For example, with 1000 pixels behind: all 1000 unchanged means Applied, all 1000 turned key
    // black means NotApplied, and 600 against 400 means Mixed.
    if (unchanged == behind)
        return {ColorKeyState::Applied, ColorKeyDoubt::None};
    if (blackened == behind)
        return {ColorKeyState::NotApplied, ColorKeyDoubt::None};
    return {ColorKeyState::Unknown, ColorKeyDoubt::Mixed};
}
