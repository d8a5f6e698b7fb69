// The colour key's verdict over two captures of the strip's place.
#include "check/doctor/color_key.h"

#include <gtest/gtest.h>

namespace {

constexpr KeySquare kSquare{2, 1, 2, ColorBytes{255, 0, 255}};
constexpr ColorBytes kDesk{40, 90, 160};
constexpr ColorBytes kBlack{0, 0, 0};

// Sets the colour of pixel (x, y) in the row-major RGBA buffer, four bytes each, leaving alpha as
// it was; on the 6-wide capture, (5, 3) starts at byte (3 * 6 + 5) * 4 = 92.
void paint(RgbaPixels& pixels, int x, int y, ColorBytes color)
{
    unsigned char* at = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
    at[0] = static_cast<unsigned char>(color.red);
    at[1] = static_cast<unsigned char>(color.green);
    at[2] = static_cast<unsigned char>(color.blue);
}

// A 6 x 4 capture in one colour, with the test window's square on it.
RgbaPixels capture(ColorBytes fill, bool square)
{
    // Every byte starts at 255, so alpha stays opaque once paint overwrites red, green and blue.
    RgbaPixels pixels{6, 4, std::vector<unsigned char>(6 * 4 * 4, 255)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            paint(pixels, x, y, fill);
    // The square covers kSquare.size pixels across and down from (kSquare.left, kSquare.top); with
    // square false the loop never runs.
    for (int y = 0; square && y < kSquare.size; ++y)
        for (int x = 0; x < kSquare.size; ++x)
            paint(pixels, kSquare.left + x, kSquare.top + y, kSquare.color);
    return pixels;
}

TEST(ColorKeyVerdict, AppliedNotAppliedAndEachDoubt)
{
    RgbaPixels partly = capture(kBlack, true);
    // After, black around the square with one desk-coloured corner pixel: part of the area shows
    // through and part does not.
    paint(partly, 5, 3, kDesk);
    RgbaPixels blackCorner = capture(kDesk, false);
    // Before, the desk with one black pixel at (0, 0), which this case expects not to count as a
    // black desktop behind the strip.
    paint(blackCorner, 0, 0, kBlack);
    const struct {
        const char* what;
        RgbaPixels before, after;
        ColorKeyState state;
        ColorKeyDoubt doubt;
    } cases[] = {
        {"desktop shows through", capture(kDesk, false), capture(kDesk, true), ColorKeyState::Applied,
         ColorKeyDoubt::None},
        {"a black box", blackCorner, capture(kBlack, true), ColorKeyState::NotApplied, ColorKeyDoubt::None},
        {"partly", capture(kDesk, false), partly, ColorKeyState::Unknown, ColorKeyDoubt::Mixed},
        {"no square", capture(kDesk, false), capture(kBlack, false), ColorKeyState::Unknown,
         ColorKeyDoubt::SquareNotSeen},
        {"black desktop", capture(kBlack, false), capture(kBlack, true), ColorKeyState::Unknown,
         ColorKeyDoubt::BlackBehind},
        {"no capture", capture(kDesk, false), RgbaPixels{}, ColorKeyState::Unknown, ColorKeyDoubt::NoCapture},
    };
    for (const auto& each : cases) {
        const ColorKeyFacts facts = colorKeyVerdict(each.before, each.after, kSquare);
        EXPECT_EQ(facts.state, each.state) << each.what;
        EXPECT_EQ(facts.doubt, each.doubt) << each.what;
    }
}

} // namespace
