// The preview's ties: the pixels where a graphics driver may take either
// texel, or either side of a glyph's edge, and the quad that made each;
// and the strip drawn at other display scales.
#include "check/preview/preview.h"
#include "shipped_atlas.h"
#include "render/strip_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The time line alone, showing `text`, from (0, 0).
std::vector<PixelTie> timeLineTies(float size, float advance, const std::string& text)
{
    const Settings settings{size, advance, 0, 0, Color{1, 1, 1}, false, true, false};
    return stripTies(settings, ItemTexts{"", text, ""}, shippedAtlas());
}

const PixelTie& at(const std::vector<PixelTie>& ties, int x, int y)
{
    return ties[static_cast<std::size_t>(y) * kStripWidth + x];
}

TEST(PreviewTies, NoneAtTheDefaultSizeWithWholeSteps)
{
    const Settings settings{24, 24, -7, 3, Color{1, 1, 1}, true, true, true};
    const ItemTexts texts{"Date 2026-12-11", "Time 13:45:09", "Battery 87% (Plugged In)"};
    for (const PixelTie& tie : stripTies(settings, texts, shippedAtlas()))
        ASSERT_EQ(tie.kind, TieKind::None);
}

// At size 30 the sample of glyph column (and row) k lies at 24 (k + 0.5) / 30
// texels, a whole number for k = 2, 7, 12, ...
TEST(PreviewTies, TexelBordersAtScaledSizesNameTheirQuad)
{
    const std::vector<PixelTie> ties = timeLineTies(30, 30, "M");
    EXPECT_EQ(at(ties, 1, 5).kind, TieKind::None);
    const PixelTie glyph = at(ties, 2, 5);
    EXPECT_EQ(glyph.kind, TieKind::Texel);
    EXPECT_EQ(glyph.quad.item, ItemKind::Time);
    EXPECT_FALSE(glyph.quad.shadow);
    // The shadow, a pixel further right, ties there though the glyph over it
    // does not.
    const PixelTie shadow = at(ties, 3, 5);
    EXPECT_EQ(shadow.kind, TieKind::Texel);
    EXPECT_TRUE(shadow.quad.shadow);
    EXPECT_EQ(at(ties, 5, 7).kind, TieKind::Texel);
    EXPECT_EQ(at(ties, 5, 5).kind, TieKind::None);
}

// A half-pixel advance puts the second glyph's left edge, and its
// shadow's, on pixel centres.
TEST(PreviewTies, CentresOnAGlyphEdgeAreCoverageTies)
{
    const std::vector<PixelTie> ties = timeLineTies(24, 12.5f, "MM");
    EXPECT_EQ(at(ties, 11, 5).kind, TieKind::None);
    const PixelTie edge = at(ties, 12, 5);
    EXPECT_EQ(edge.kind, TieKind::Coverage);
    EXPECT_EQ(edge.quad.glyph, 1);
    EXPECT_FALSE(edge.quad.shadow);
    const PixelTie shadowEdge = at(ties, 13, 24);
    EXPECT_EQ(shadowEdge.kind, TieKind::Coverage);
    EXPECT_TRUE(shadowEdge.quad.shadow);
    EXPECT_EQ(at(ties, 13, 25).kind, TieKind::None);
}

// At 110 % an atlas whose alpha climbs 10 a texel reads back exactly,
// 10 (u - 0.5) at u texels, as linear filtering is defined; nearest would
// give steps. (A preset scale's preview is compared with the screen in the
// e2e tier.)
TEST(PreviewScaled, ScalesWithoutTheirOwnAtlasFilterLinearly)
{
    RgbaPixels ramp{19 * 24, 5 * 24, {}};
    for (int texel = 0; texel < ramp.width * ramp.height; ++texel)
        ramp.rgba.insert(ramp.rgba.end(), {255, 255, 255, static_cast<unsigned char>(texel % ramp.width % 24 * 10)});
    const Settings lower{24, 24, 10, 10, Color{255, 255, 255}, false, true, false};
    const RgbaPixels smooth =
        renderStrip(lower, ItemTexts{"", " ", ""}, ramp, PreviewScale{scaleForPercent(110), 24, AtlasFilter::Linear});
    ASSERT_EQ(smooth.width, 660);
    // The glyph's top row, which the shadow a pixel lower leaves alone.
    for (int x = 12; x < 36; ++x)
        EXPECT_NEAR(smooth.rgba[(11 * smooth.width + x) * 4], 10 * ((x + 0.5 - 11) * 24 / 26.4 - 0.5), 1.0) << x;
}

} // namespace
