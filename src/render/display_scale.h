#pragma once

// The strip's 600 x 100 layout carried to a display of another scale: the
// window's size, the atlas and its filter, each line's origin, glyph size,
// advance and shadow offset, all in physical pixels.
#include "render/atlas_geometry.h"

#include <functional>

constexpr int kBaseDpi = 96;

// A display scale as an exact ratio to 100 %: dpi over 96, or a percentage
// over 100. Exact, so that halves round the same way whichever it came from.
struct DisplayScale {
    int numerator = kBaseDpi;
    int denominator = kBaseDpi;
};

// A DPI of 0 or below (a query that failed) is taken as 96.
DisplayScale scaleForDpi(int dpi);
// A percentage of 0 or below is taken as 100.
DisplayScale scaleForPercent(int percent);
bool operator==(DisplayScale a, DisplayScale b);
inline bool operator!=(DisplayScale a, DisplayScale b)
{
    return !(a == b);
}

// length x scale, rounded half away from zero to a whole pixel.
int scaledPixels(DisplayScale scale, double length);
// length x scale, unrounded.
float scaledLength(DisplayScale scale, float length);

struct StripSize {
    int width;
    int height;
};
// The window: 600 x 100 at 100 %, round(600 s) x round(100 s) elsewhere.
StripSize scaledStripSize(DisplayScale scale);

enum class AtlasFilter { Nearest, Linear };

// One shipped atlas (its preset scale and cell, as in kAtlasScales) and the
// filter to draw it with. percent is 0 when no atlas is meant.
struct AtlasChoice {
    int percent;
    int cell;
    AtlasFilter filter;
};

// The atlases for `scale`, best first: a preset scale's own (nearest),
// else the next larger one, the largest above 350 % (linear); then every
// smaller one, linear, down to the 24-pixel one. Returns how many.
int atlasCandidates(DisplayScale scale, AtlasChoice (&candidates)[kAtlasScaleCount]);

// The first of atlasCandidates that `load` takes (true), or percent 0 when
// it takes none: an atlas missing or refused gives way to the next smaller.
AtlasChoice pickAtlas(DisplayScale scale, const std::function<bool(const AtlasChoice&)>& load);

// One line as drawText is handed it: its origin on a whole pixel, the glyph
// square and advance scaled, and how far right of and below it the shadow
// lies.
struct ScaledLine {
    int x;
    int y;
    float size;
    float advance;
    int shadowOffset;
};
// x and y are the line's place on the 600 x 100 strip (margin_x, and
// margin_y plus 22 pixels a line); size and advance are font_size and
// font_spacing.
ScaledLine scaledLine(DisplayScale scale, int x, int y, float size, float advance);
