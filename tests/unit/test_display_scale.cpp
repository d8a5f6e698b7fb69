// The strip carried to a display scale: window, atlas, filter, line origins
// and shadow, and the atlas that stands in for one missing or refused.
#include "render/display_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr AtlasFilter N = AtlasFilter::Nearest;
constexpr AtlasFilter L = AtlasFilter::Linear;

struct Expected {
    int dpi;
    int width, height;
    int cell;
    AtlasFilter filter;
    int x, y; // the second line's origin, margins (-2, 0)
    float size, advance;
    int shadow;
};

// 110 dpi is custom scaling (about 115 %), 400 dpi above the largest preset.
const Expected kScales[] = {
    {96, 600, 100, 24, N, -2, 22, 24, 12, 1},    {120, 750, 125, 30, N, -3, 28, 30, 15, 1},
    {144, 900, 150, 36, N, -3, 33, 36, 18, 2},   {168, 1050, 175, 42, N, -4, 39, 42, 21, 2},
    {192, 1200, 200, 48, N, -4, 44, 48, 24, 2},  {110, 688, 115, 30, L, -2, 25, 27.5f, 13.75f, 1},
    {400, 2500, 417, 84, L, -8, 92, 100, 50, 4},
};

TEST(DisplayScale, WindowAtlasFilterLineAndShadowAtEachDpi)
{
    for (const Expected& want : kScales) {
        SCOPED_TRACE(want.dpi);
        const DisplayScale scale = scaleForDpi(want.dpi);
        const StripSize size = scaledStripSize(scale);
        EXPECT_EQ(size.width, want.width);
        EXPECT_EQ(size.height, want.height);
        const AtlasChoice atlas = pickAtlas(scale, [](const AtlasChoice&) { return true; });
        EXPECT_EQ(atlas.cell, want.cell);
        EXPECT_EQ(atlas.filter, want.filter);
        const ScaledLine line = scaledLine(scale, -2, 0 + 22, 24.0f, 12.0f);
        EXPECT_EQ(line.x, want.x);
        EXPECT_EQ(line.y, want.y);
        EXPECT_FLOAT_EQ(line.size, want.size);
        EXPECT_FLOAT_EQ(line.advance, want.advance);
        EXPECT_EQ(line.shadowOffset, want.shadow);
    }
    // A failed query is 100 %, and a percentage is the same scale as its DPI.
    EXPECT_EQ(scaledStripSize(scaleForDpi(0)).width, 600);
    EXPECT_TRUE(scaleForPercent(150) == scaleForDpi(144));
}

TEST(DisplayScale, AtlasMissingOrRefusedGivesTheNextSmallerDrawnLinear)
{
    std::vector<int> tried;
    const AtlasChoice noOwn = pickAtlas(scaleForDpi(144), [&](const AtlasChoice& choice) {
        tried.push_back(choice.cell);
        return choice.cell != 36;
    });
    EXPECT_EQ(tried, (std::vector<int>{36, 30}));
    EXPECT_EQ(noOwn.percent, 125);
    EXPECT_EQ(noOwn.filter, L);

    tried.clear();
    const AtlasChoice none = pickAtlas(scaleForDpi(168), [&](const AtlasChoice& choice) {
        tried.push_back(choice.cell);
        return false;
    });
    EXPECT_EQ(tried, (std::vector<int>{42, 36, 30, 24}));
    EXPECT_EQ(none.percent, 0);
}

} // namespace
