// The lines the settings ask for, read back from screenshots of the strip
// glyph by glyph against the font atlas.
#include "halvesta_session.h"
#include "probe_client.h"
#include "scratch_prefix.h"
#include "strip_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>

namespace {

std::string config(const std::string& color, int marginX, int marginY, bool date, bool time, bool battery)
{
    std::ostringstream out;
    out << "[Style]\nfont_size=24\nfont_spacing=24\ntext_color=" << color << "\n"
        << "[Position]\nmargin_x=" << marginX << "\nmargin_y=" << marginY << "\n"
        << "[Display]\nshow_date=" << (date ? "true" : "false") << "\nshow_time=" << (time ? "true" : "false")
        << "\nshow_battery=" << (battery ? "true" : "false") << "\n";
    return out.str();
}

// As Windows PowerShell 5.1 saves text: UTF-16 LE with its mark, CR LF.
std::string asUtf16WithMark(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        if (c == '\n')
            out += std::string("\r\0", 2);
        out += c;
        out += '\0';
    }
    return out;
}

// How far halvesta-check's preview at `percent` of the moment `at` lies
// from the screenshot: the largest difference in any channel over the
// strip's part of the screen; 256 without a preview of the strip's size.
// Where `exact`, a key black or `ink` pixel that differs at all counts 255.
int previewDistance(const HalvestaRun& run, const Screenshot& shot, int percent, const std::string& at, Rgb ink,
                    bool exact)
{
    ChildProcess check = startWine({"halvesta-check.exe", "--no-wait", "--preview", "scaled.png", "--scale",
                                    std::to_string(percent), "--at", at, "--power", "none"},
                                   run.dir(), run.path("check.log"));
    const RgbaImage preview =
        waitForExit(check, std::chrono::seconds(30)) == 0 ? loadRgba(run.path("scaled.png")) : RgbaImage{};
    if (preview.width != std::lround(6.0 * percent) || preview.height != percent)
        return 256;
    int distance = 0;
    for (int y = 0; y < std::min(preview.height, shot.height); ++y)
        for (int x = 0; x < std::min(preview.width, shot.width); ++x) {
            const uint8_t* p = preview.at(x, y);
            const Rgb want = p[3] == 0 ? Rgb{0, 0, 0} : Rgb{p[0], p[1], p[2]};
            const Rgb got = shot.at(x, y);
            const int most = std::max(
                {std::abs(got.red - want.red), std::abs(got.green - want.green), std::abs(got.blue - want.blue)});
            distance = std::max(distance, exact && most > 0 && (p[3] == 0 || want == ink) ? 255 : most);
        }
    return distance;
}

bool isOneOf(const std::string& text, const std::vector<std::string>& candidates)
{
    return std::find(candidates.begin(), candidates.end(), text) != candidates.end();
}

class Text : public ::testing::Test {
protected:
    bool startWith(const std::string& configText)
    {
        run.writeConfig(configText);
        return run.start();
    }
    RgbaImage atlas() const { return loadRgba(run.path("res/fira-code.png")); }

    // All three lines in white from (0, 5): each reads as the clock and the
    // power status say, and nothing is drawn beside them.
    void expectThreeLinesRead(const std::string& name, bool savedAsUtf16 = false)
    {
        const std::string settings = config("#FFFFFF", 0, 5, true, true, true);
        ASSERT_TRUE(startWith(savedAsUtf16 ? asUtf16WithMark(settings) : settings));
        const RgbaImage font = atlas();
        const Rgb white{255, 255, 255};
        const std::time_t from = std::time(nullptr);
        const auto problems = [&](const Screenshot& shot) {
            // Each later line covers the two bottom rows of the one above it,
            // and the battery line, drawn first, the time line's shadow too.
            const std::string date = readLine(shot, font, {0, 5, white, 0, 21});
            const std::string time = readLine(shot, font, {0, 27, white, 0, 21});
            const std::string battery = readLine(shot, font, {0, 49, white, 3, 23});
            const std::time_t to = std::time(nullptr);
            if (!isOneOf(date, clockTexts("Date %Y-%m-%d", from, to))
                || !isOneOf(time, clockTexts("Time %H:%M:%S", from, to))
                || !std::regex_match(battery,
                                     std::regex(R"(Battery (\d{1,3}%|N/A) \((On Battery|Plugged In|Unknown)\))")))
                return "read " + date + " / " + time + " / " + battery;
            // Glyph squares plus the shadow's extra column and row.
            const std::vector<Box> lines = {{0, 5, static_cast<int>(date.size()) * kCell + 1, kCell + 1},
                                            {0, 27, static_cast<int>(time.size()) * kCell + 1, kCell + 1},
                                            {0, 49, static_cast<int>(battery.size()) * kCell + 1, kCell + 1}};
            return litOutside(shot, lines) == 0 ? std::string() : std::string("pixels drawn beside the lines");
        };
        EXPECT_EQ(run.screenshotUntil(name, problems), "");
    }

    void TearDown() override { EXPECT_EQ(run.closeAndWait(), 0); }
    HalvestaRun run;
};

// Read on two screenshots over a second apart, the line is each time the
// clock as read around that screenshot: it follows the clock.
TEST_F(Text, TimeLineReadsAsTheClockInTheTextColourInsideItsBandOnly)
{
    ASSERT_TRUE(startWith(config("#FF8000", 40, 10, false, true, false)));
    const RgbaImage font = atlas();
    for (const char* name : {"time-orange", "time-orange-later"}) {
        const std::time_t from = std::time(nullptr);
        std::time_t to = from;
        const auto problems = [&](const Screenshot& shot) {
            const std::string time = readLine(shot, font, {40, 10, Rgb{255, 128, 0}});
            to = std::time(nullptr);
            if (!isOneOf(time, clockTexts("Time %H:%M:%S", from, to)))
                return "read " + time;
            return litOutside(shot, {{40, 10, 13 * kCell + 1, kCell + 1}}) == 0 ? std::string()
                                                                                : std::string("pixels drawn outside");
        };
        EXPECT_EQ(run.screenshotUntil(name, problems), "") << name;
        ASSERT_TRUE(waitUntil([&] { return std::time(nullptr) > to; }, 3000));
    }
}

TEST_F(Text, ColourWithHexPrefixIsReadAsTheStreamReadsIt)
{
    ASSERT_TRUE(startWith(config("#0x1234", 40, 10, false, true, false)));
    const RgbaImage font = atlas();
    const auto problems = [&](const Screenshot& shot) {
        const std::string time = readLine(shot, font, {40, 10, Rgb{0, 18, 52}});
        return time.rfind("Time ", 0) == 0 ? std::string() : "read " + time;
    };
    EXPECT_EQ(run.screenshotUntil("time-0x1234", problems), "");
}

TEST_F(Text, ThreeLinesStackTwentyTwoPixelsApart)
{
    expectThreeLinesRead("three-lines");
}

TEST_F(Text, SettingsSavedAsUtf16ShowTheSameLines)
{
    expectThreeLinesRead("utf-16", true);
}

// The OpenGL 1.1 rule of Windows' own software renderer (virtual machines,
// remote sessions): the atlas is not a power of two on either side.
TEST_F(Text, RendererWithPowerOfTwoTexturesOnlyShowsTheSameLines)
{
    run.environment.push_back("MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two");
    expectThreeLinesRead("power-of-two-only");
}

// At 150 % (Wine hands every process the DPI of LogPixels and stretches
// nothing) the strip is 900 x 150 and every glyph is its 36-pixel cell,
// pixel for pixel: the time line at margins (40, 10), one cell apart; and
// halvesta-check's preview at 150 % of that second is the same picture.
TEST(ScaledText, At144DpiEachGlyphIsItsCellAndAt264DpiFilteredAsThePreview)
{
    const ScratchPrefix prefix;
    ASSERT_TRUE(prefix.ready());
    ASSERT_TRUE(prefix.setDpi(144));
    ProbeClient scaledProbe({prefix.variable()});
    HalvestaRun run;
    run.prober = &scaledProbe;
    run.environment.push_back(prefix.variable());
    run.writeConfig(config("#FF8000", 40, 10, false, true, false));
    ASSERT_TRUE(run.start());
    EXPECT_EQ(findWindow(kStripClass, scaledProbe).fields["rect"], "0,0,900,150");

    const RgbaImage font = loadRgba(run.path("res/fira-code-150.png"));
    ASSERT_EQ(font.width, 19 * 36);
    const std::time_t from = std::time(nullptr);
    Screenshot seen;
    std::string time;
    const auto problems = [&](const Screenshot& shot) {
        seen = shot;
        time = readLine(shot, font, {60, 15, Rgb{255, 128, 0}, 0, 35, 36, 900, 150});
        if (!isOneOf(time, clockTexts("Time %H:%M:%S", from, std::time(nullptr))))
            return "read " + time;
        // The shadow lies two pixels right of and below the glyphs.
        return litOutside(shot, {{60, 15, 13 * 36 + 2, 36 + 2}}, 900, 150) == 0 ? std::string()
                                                                                : std::string("pixels drawn outside");
    };
    ASSERT_EQ(run.screenshotUntil("time-150", problems), "");
    EXPECT_LE(previewDistance(run, seen, 150, "2026-12-13 " + time.substr(5), Rgb{255, 128, 0}, true), 1);

    EXPECT_EQ(scaledProbe.ask("notify 205"), "ok");
    EXPECT_EQ(scaledProbe.ask("menuwait 10000"), "ok");
    EXPECT_EQ(scaledProbe.ask("menuesc"), "ok");
    EXPECT_EQ(run.closeAndWait(), 0);

    // At 275 % (264 dpi) no atlas is made for the scale: the 72-pixel one
    // is drawn smaller, filtered, and the preview is within 2 of Mesa's.
    ASSERT_TRUE(prefix.setDpi(264));
    ASSERT_TRUE(run.start());
    const std::time_t before = std::time(nullptr);
    const Screenshot shot = run.screenshot("time-275");
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(run.closeAndWait(), 0);
    int closest = 256;
    for (const std::time_t when : {before, after, before - 1, after + 1}) {
        char moment[32];
        std::strftime(moment, sizeof moment, "%Y-%m-%d %H:%M:%S", std::localtime(&when));
        closest = std::min(closest, previewDistance(run, shot, 275, moment, Rgb{255, 128, 0}, false));
    }
    EXPECT_LE(closest, 2);
    std::printf("preview at 275 %%: at most %d levels from the screen\n", closest);
}

} // namespace
