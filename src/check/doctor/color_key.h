// The verdict on the strip's colour key, from two captures of the screen
// where a window made as the strip is made was shown for a moment.
#pragma once

#include "check/core/machine_facts.h"
#include "check/core/rgba_pixels.h"
#include "config/color.h"

// The one part of the test window's frame that is not key black: a square
// in a colour few desktops hold, so the window is known to be on screen.
struct KeySquare {
    int left;
    int top;
    int size;
    ColorBytes color;
};
constexpr KeySquare kKeySquare{292, 42, 16, ColorBytes{255, 0, 255}};

// `before`: the window's area of the screen just before it was shown;
// `after`: the same area while it showed. Judged over the pixels that were
// not key black before and that the window draws key black: all unchanged
// is applied, all key black is not applied. Anything else cannot tell: a
// mix of both, the square not seen, or key black everywhere before.
ColorKeyFacts colorKeyVerdict(const RgbaPixels& before, const RgbaPixels& after, const KeySquare& square);
