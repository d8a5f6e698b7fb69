// How the strip's layout scales: window size, atlas choice, line geometry.
#include "render/display_scale.h"

#include "render/strip_geometry.h"

#include <climits>
#include <cmath>

DisplayScale scaleForDpi(int dpi)
{
    // Keeps the raw DPI over 96 instead of reducing it to a percentage, so 120 dpi becomes 120/96,
    // which operator== finds equal to 125/100.
    return DisplayScale{dpi > 0 ? dpi : kBaseDpi, kBaseDpi};
}

DisplayScale scaleForPercent(int percent)
{
    return DisplayScale{percent > 0 ? percent : 100, 100};
}

bool operator==(DisplayScale a, DisplayScale b)
{
    // Cross-multiplying compares the ratios without division: 144/96 against 150/100 gives 14400
    // on both sides, and long long keeps the products from overflowing int.
    return static_cast<long long>(a.numerator) * b.denominator == static_cast<long long>(b.numerator) * a.denominator;
}

int scaledPixels(DisplayScale scale, double length)
{
    // length x numerator is exact for the lengths the settings allow, so a
    // true half stays a half after the one division.
    const double scaled = length * scale.numerator / scale.denominator;
    // The negated test also catches NaN, which fails both comparisons, and clamps it to INT_MIN.
    if (!(scaled > INT_MIN && scaled < INT_MAX))
        return scaled > 0 ? INT_MAX : INT_MIN;
    // For example, 600 at 120/96 gives 750, and 22 at 125/100 gives 27.5, which lround takes to
    // 28.
    return static_cast<int>(std::lround(scaled));
}

float scaledLength(DisplayScale scale, float length)
{
    return static_cast<float>(static_cast<double>(length) * scale.numerator / scale.denominator);
}

StripSize scaledStripSize(DisplayScale scale)
{
    return StripSize{scaledPixels(scale, kStripWidth), scaledPixels(scale, kStripHeight)};
}

int atlasCandidates(DisplayScale scale, AtlasChoice (&candidates)[kAtlasScaleCount])
{
    // The first preset at or above the scale; the largest when none is.
    int first = kAtlasScaleCount - 1;
    bool exact = false;
    for (int i = 0; i < kAtlasScaleCount; ++i) {
        // Compares percent/100 with numerator/denominator by cross-multiplying: at 120/96, preset
        // 125 gives 12000 against 12000, so index 1 is chosen and is exact.
        const long long preset = static_cast<long long>(kAtlasScales[i].percent) * scale.denominator;
        const long long wanted = static_cast<long long>(scale.numerator) * 100;
        if (preset >= wanted) {
            first = i;
            exact = preset == wanted;
            break;
        }
    }
    int count = 0;
    // Walks down from the chosen preset to index 0, so count is first + 1; at 130/100 that gives
    // 150, 125 and 100, all linear.
    for (int i = first; i >= 0; --i) {
        const AtlasFilter filter = i == first && exact ? AtlasFilter::Nearest : AtlasFilter::Linear;
        candidates[count++] = AtlasChoice{kAtlasScales[i].percent, kAtlasScales[i].cell, filter};
    }
    return count;
}

AtlasChoice pickAtlas(DisplayScale scale, const std::function<bool(const AtlasChoice&)>& load)
{
    AtlasChoice candidates[kAtlasScaleCount];
    const int count = atlasCandidates(scale, candidates);
    for (int i = 0; i < count; ++i)
        if (load(candidates[i]))
            return candidates[i];
    return AtlasChoice{0, 0, AtlasFilter::Linear};
}

ScaledLine scaledLine(DisplayScale scale, int x, int y, float size, float advance)
{
    return ScaledLine{scaledPixels(scale, x), scaledPixels(scale, y), scaledLength(scale, size),
                      scaledLength(scale, advance), scaledPixels(scale, kShadowOffset)};
}
