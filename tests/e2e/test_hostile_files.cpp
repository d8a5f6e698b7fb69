// Hostile settings, atlas and icon files, each made at test time and run
// against the real exe: it comes up and closes cleanly, or ends at once
// when it has no usable icon; never a crash, a hang or a dialog.
#include "halvesta_session.h"
#include "png_bytes.h"
#include "probe_client.h"
#include "strip_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// "Time HH:MM:SS"
constexpr int kTimeGlyphs = 13;

// What a case may do: keep running with its strip up, end right after start-up, or either of the
// two.
enum class Outcome { Runs, EndsAtOnce, RunsOrEndsAtOnce };
// Which picture check follows once the strip is up: none, a strip with nothing drawn, or the time
// line measured against a Band.
enum class Picture { Unchecked, Empty, TimeLine };

// Where the time line's glyph squares must fall when the picture is known.
struct Band {
    // These defaults match the Numbers defaults: margins 40 and 10, glyph size 24 and spacing 24.
    // bandWith overrides them where a setting falls back.
    int x = 40;
    int y = 10;
    int size = 24;
    int spacing = 24;
};

struct HostileCase {
    // Used both as the gtest parameter name and as the screenshot name, so it holds only letters,
    // digits and underscores and must be unique.
    std::string name;
    // Runs against the fresh session folder before launch, writing or damaging its files.
    std::function<void(const HalvestaRun&)> prepare;
    Outcome outcome;
    Picture picture = Picture::Unchecked;
    Band band = {};
};

// --- input makers ---------------------------------------------------------

struct Numbers {
    // Kept as text so a case can carry values that are not valid numbers.
    std::string fontSize = "24";
    std::string spacing = "24";
    std::string marginX = "40";
    std::string marginY = "10";
};

// Settings that draw only the time line, in white. `eol` ends every line, so "\r\n" yields a file
// with CRLF line ends throughout.
std::string timeLineSettings(const Numbers& numbers = {}, const std::string& eol = "\n")
{
    return "[Style]" + eol + "font_size=" + numbers.fontSize + eol + "font_spacing=" + numbers.spacing + eol
        + "text_color=#FFFFFF" + eol + "[Position]" + eol + "margin_x=" + numbers.marginX + eol
        + "margin_y=" + numbers.marginY + eol + "[Display]" + eol + "show_date=false" + eol + "show_time=true" + eol
        + "show_battery=false" + eol;
}

std::string pseudoRandomBytes(size_t count, uint32_t seed)
{
    std::string bytes(count, '\0');
    uint32_t state = seed;
    for (char& byte : bytes) {
        // An xorshift step with shifts 13, 17 and 5. Each byte is the top 8 bits of the state, so
        // the same seed gives the same bytes on every run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A well-formed PNG whose header claims 65535 x 65535 RGBA pixels while
// its data holds a few rows at most.
std::string hugeClaimPng()
{
    // Width and height as big-endian 32-bit numbers, then the five further header bytes. Only 4096
    // zero bytes of stored image data follow.
    const std::string header = bigEndian32(65535) + bigEndian32(65535) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", zlibStored(std::string(4096, '\0'))) + pngChunk("IEND", "");
}

void replaceWithFolder(const std::string& path)
{
    // Whatever is at `path` is removed and an empty directory takes its place, so the program
    // finds a folder where it expects a file.
    removeTree(path);
    std::filesystem::create_directory(path);
}

std::function<void(const HalvestaRun&)> withSettings(const std::string& text)
{
    // The text is captured by value, so the function stays valid after hostileCases returns.
    return [text](const HalvestaRun& run) { run.writeConfig(text); };
}

std::function<void(const HalvestaRun&)> withNumbers(const Numbers& numbers)
{
    return withSettings(timeLineSettings(numbers));
}

std::string tenMegabytesOfEntries()
{
    std::string text = "[Noise]\n";
    text.reserve(10u * 1024 * 1024 + 4096);
    char key[32];
    // Each entry is 64 bytes: "key0000000=" (11), 52 'v' and a newline. Starting from the 8 bytes
    // of "[Noise]\n", the loop stops after 163840 entries at 10485768 bytes. The usable settings
    // come last.
    for (int i = 0; text.size() < 10u * 1024 * 1024; ++i) {
        std::snprintf(key, sizeof key, "key%07d=", i);
        text += key;
        text.append(52, 'v');
        text += '\n';
    }
    return text + timeLineSettings();
}

std::string thousandsOfSections()
{
    std::string text;
    // 5000 one-key sections come before the usable settings, which are read last.
    for (int i = 0; i < 5000; ++i)
        text += "[Section" + std::to_string(i) + "]\nkey=value\n";
    return text + timeLineSettings();
}

std::string utf16LittleEndian(const std::string& ascii)
{
    // A little-endian byte-order mark, then each character followed by a zero byte; this is
    // correct only for ASCII input.
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string withoutLineFeeds(std::string text)
{
    // Every LF becomes CR, so no line in the result ends with LF.
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

Band bandWith(int x, int y, int size, int spacing)
{
    Band band;
    band.x = x;
    band.y = y;
    band.size = size;
    band.spacing = spacing;
    return band;
}

std::vector<HostileCase> hostileCases()
{
    std::vector<HostileCase> cases;
    const Band usual;

    // 0x1A ends a file read in text mode; left out so the whole heap of
    // garbage reaches the reader.
    std::string garbage = pseudoRandomBytes(64 * 1024, 0x9E3779B9u);
    // 0x1A becomes 0x1B.
    std::replace(garbage.begin(), garbage.end(), '\x1A', '\x1B');
    cases.push_back({"config_binary_garbage", withSettings(garbage), Outcome::Runs});
    cases.push_back(
        {"config_ten_megabytes", withSettings(tenMegabytesOfEntries()), Outcome::Runs, Picture::TimeLine, usual});
    Numbers longLine;
    // A margin of a million '7' digits; the expected band starts at x 0.
    longLine.marginX = std::string(1024 * 1024, '7');
    cases.push_back({"config_one_megabyte_line_margin", withNumbers(longLine), Outcome::Runs, Picture::TimeLine,
                     bandWith(0, 10, 24, 24)});
    // Values and keys are byte strings: a NUL inside makes them differ
    // from "true" and "show_battery".
    static const char nulEntries[] = "show_date=true\0junk\nshow_battery\0x=true\n[Style]\nfont_spacing=12\0"
                                     "99\n";
    // sizeof - 1 keeps the inner NULs and drops only the terminating one. Building the string from
    // a plain char pointer would stop at the first NUL.
    cases.push_back({"config_nul_bytes",
                     withSettings(timeLineSettings() + std::string(nulEntries, sizeof nulEntries - 1)), Outcome::Runs,
                     Picture::TimeLine, bandWith(40, 10, 24, 12)});
    // CR-only and UTF-16 settings only have to run; their pictures are not checked.
    cases.push_back({"config_cr_only", withSettings(withoutLineFeeds(timeLineSettings())), Outcome::Runs});
    cases.push_back(
        {"config_cr_lf", withSettings(timeLineSettings(Numbers(), "\r\n")), Outcome::Runs, Picture::TimeLine, usual});
    // Only the first section, right after the mark, switches the line on.
    std::string afterMark = timeLineSettings();
    // Removes the 15 characters of "show_time=true\n", so the only line turning the time on sits
    // in the section written right after the byte-order mark.
    afterMark.erase(afterMark.find("show_time=true\n"), 15);
    cases.push_back({"config_utf8_bom", withSettings("\xEF\xBB\xBF[Display]\nshow_time=true\n" + afterMark),
                     Outcome::Runs, Picture::TimeLine, usual});
    cases.push_back({"config_utf16_le_bom", withSettings(utf16LittleEndian(timeLineSettings())), Outcome::Runs});
    cases.push_back(
        {"config_thousands_of_sections", withSettings(thousandsOfSections()), Outcome::Runs, Picture::TimeLine, usual});
    // A folder named config.ini; the strip must come up with nothing drawn.
    cases.push_back({"config_is_a_folder", [](const HalvestaRun& run) { replaceWithFolder(run.path("config.ini")); },
                     Outcome::Runs, Picture::Empty});

    // Numbers out of range or without geometry fall back to the defaults:
    // glyph size 24, advance 12, margins 0.
    const struct {
        // The band expected after each value. For instance, 0x1p3 reads as the hex float 8, giving
        // 8-pixel glyphs. The two -2147483648 margins fall back to 0, giving x 0 and y 0.
        const char* name;
        Numbers numbers;
        Band band;
    } numberCases[] = {
        {"font_size_1e309", {"1e309", "24", "40", "10"}, usual},
        {"font_size_nan", {"nan", "24", "40", "10"}, usual},
        {"font_size_inf", {"inf", "24", "40", "10"}, usual},
        {"font_size_minus_2147483649", {"-2147483649", "24", "40", "10"}, usual},
        {"font_size_hex_float_0x1p3", {"0x1p3", "24", "40", "10"}, bandWith(40, 10, 8, 24)},
        {"font_spacing_1e309", {"24", "1e309", "40", "10"}, bandWith(40, 10, 24, 12)},
        {"font_spacing_minus_inf", {"24", "-inf", "40", "10"}, bandWith(40, 10, 24, 12)},
        {"margin_x_minus_2147483649", {"24", "24", "-2147483649", "10"}, bandWith(0, 10, 24, 24)},
        {"margins_minus_2147483648", {"24", "24", "-2147483648", "-2147483648"}, bandWith(0, 0, 24, 24)},
    };
    for (const auto& number : numberCases)
        cases.push_back({number.name, withNumbers(number.numbers), Outcome::Runs, Picture::TimeLine, number.band});

    // A missing or corrupt atlas shows no glyphs; the shipped settings have
    // all three lines on.
    const std::string atlas = "res/fira-code.png";
    // Keeps only the atlas's first 100 bytes.
    cases.push_back(
        {"atlas_truncated_to_100_bytes",
         [atlas](const HalvestaRun& run) { writeBytes(run.path(atlas), readBytes(run.path(atlas)).substr(0, 100)); },
         Outcome::Runs, Picture::Empty});
    cases.push_back({"atlas_empty", [atlas](const HalvestaRun& run) { writeBytes(run.path(atlas), ""); }, Outcome::Runs,
                     Picture::Empty});
    cases.push_back({"atlas_not_a_png",
                     [atlas](const HalvestaRun& run) { writeBytes(run.path(atlas), "This is not an image.\n"); },
                     Outcome::Runs, Picture::Empty});
    cases.push_back({"atlas_claims_65535_square",
                     [atlas](const HalvestaRun& run) { writeBytes(run.path(atlas), hugeClaimPng()); }, Outcome::Runs,
                     Picture::Empty});
    cases.push_back({"atlas_is_a_folder", [atlas](const HalvestaRun& run) { replaceWithFolder(run.path(atlas)); },
                     Outcome::Runs, Picture::Empty});

    // No usable icon: the program ends right after start-up.
    std::string noise = pseudoRandomBytes(4096, 0x2545F491u);
    noise[2] = '\x7F'; // not an icon directory's type field
    cases.push_back({"icon_random_bytes", [noise](const HalvestaRun& run) { writeBytes(run.path("icon.ico"), noise); },
                     Outcome::EndsAtOnce});
    cases.push_back(
        {"icon_empty", [](const HalvestaRun& run) { writeBytes(run.path("icon.ico"), ""); }, Outcome::EndsAtOnce});
    cases.push_back({"icon_is_a_folder", [](const HalvestaRun& run) { replaceWithFolder(run.path("icon.ico")); },
                     Outcome::EndsAtOnce});
    // The directory survives but its image is cut off: whether the system
    // still makes an icon of it is its business.
    cases.push_back({"icon_truncated_to_100_bytes",
                     [](const HalvestaRun& run) {
                         // Keeps only the icon's first 100 bytes.
                         writeBytes(run.path("icon.ico"), readBytes(run.path("icon.ico")).substr(0, 100));
                     },
                     Outcome::RunsOrEndsAtOnce});
    return cases;
}

// --- picture checks --------------------------------------------------------

// Everything drawn lies inside the band of the 13 glyph squares and their
// shadow; the glyphs are tall enough for the size and reach the last cell.
std::string checkTimeLine(const Screenshot& shot, const Band& band)
{
    // A shot narrower than the strip cannot be measured, so it is reported at once.
    if (shot.width < kStripWidth)
        return "no screenshot";
    // The right edge is the start of the 13th cell plus one glyph. With the usual band: 40 + 12 *
    // 24 + 24 = 352, and the bottom is 10 + 24 = 34. The bounds test below is inclusive at both
    // edges.
    const int right = band.x + (kTimeGlyphs - 1) * band.spacing + band.size;
    const int bottom = band.y + band.size;
    int brightCount = 0;
    int brightTop = kStripHeight;
    int brightBottom = -1;
    int brightRight = -1;
    std::string outside;
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) {
            const Rgb p = shot.at(x, y);
            // Pure black is the background. Any other pixel, even a dark shadow one, must fall
            // within the band, but only non-dark pixels count as glyph pixels.
            if (p == Rgb{0, 0, 0})
                continue;
            // Only the first stray pixel is named, to keep the message short.
            if ((x < band.x || x > right || y < band.y || y > bottom) && outside.empty())
                outside = "pixel drawn outside the band at " + std::to_string(x) + "," + std::to_string(y) + "; ";
            if (!isDark(p)) {
                ++brightCount;
                brightTop = std::min(brightTop, y);
                brightBottom = std::max(brightBottom, y);
                brightRight = std::max(brightRight, x);
            }
        }
    std::string problems = outside;
    // Fewer than twice the glyph size, e.g. 48 for size 24, leaves nothing worth measuring, so the
    // check returns right away.
    if (brightCount < 2 * band.size)
        return problems + "only " + std::to_string(brightCount) + " glyph pixels";
    // The bright rows must span at least half the size, i.e. 12 rows for size 24.
    if (brightBottom - brightTop + 1 < band.size / 2)
        problems += "glyphs only " + std::to_string(brightBottom - brightTop + 1) + " pixels tall; ";
    // Bright pixels must reach past where the last cell starts, i.e. beyond x 328 for the usual
    // band.
    if (brightRight <= band.x + (kTimeGlyphs - 1) * band.spacing)
        problems += "last glyph ends at x " + std::to_string(brightRight) + "; ";
    // An empty string means the picture passed; otherwise the problems are joined in order.
    return problems;
}

// --- the run ---------------------------------------------------------------

class Files : public ::testing::TestWithParam<HostileCase> {
protected:
    void TearDown() override
    {
        // Counts every case, and HasFailure counts this case as clean only when nothing in it
        // failed.
        ++tried;
        if (!HasFailure())
            ++passed;
    }
    static void TearDownTestSuite()
    {
        // Printed once, after the last case of the suite.
        std::printf("hostile files: %d cases tried, %d came through cleanly\n", tried, passed);
    }
    static int tried;
    static int passed;
};

int Files::tried = 0;
int Files::passed = 0;

TEST_P(Files, ComeThroughWithoutCrashHangOrDialog)
{
    const HostileCase& hostile = GetParam();
    HalvestaRun run;
    // The files are changed before launch, so the program meets them at start-up.
    hostile.prepare(run);
    run.launchOnly();

    int dialogs = 0;
    int exitCode = -1;
    bool exited = false;
    bool up = false;
    // Polls for up to 30000 ms. Each poll first records the highest number of windows of the
    // standard dialog class #32770. The wait ends when the process has exited, or when the strip
    // is visible and the probe reports the tray icon.
    const bool settled = waitUntil(
        [&] {
            dialogs = std::max(dialogs, countWindows("#32770"));
            if (hasExited(run.process, exitCode)) {
                exited = true;
                return true;
            }
            const WindowFacts strip = findWindow(kStripClass);
            up = strip.exists && strip.number("visible") == 1 && probe().ask("iconexists") == "exists=1";
            return up;
        },
        30000);
    ASSERT_TRUE(settled) << "neither came up nor ended within 30 s";

    if (exited) {
        // An exit is allowed only for cases that may end, and it must be with code 0 and leave no
        // strip window behind.
        EXPECT_NE(hostile.outcome, Outcome::Runs) << "ended at once with exit code " << exitCode;
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(countWindows(kStripClass), 0);
    } else {
        EXPECT_NE(hostile.outcome, Outcome::EndsAtOnce) << "came up without a usable icon";
        if (hostile.picture == Picture::Empty) {
            // Checks a strip that came up with nothing drawn.
            EXPECT_EQ(checkEmptyStrip(run.screenshot(hostile.name)), "");
        } else if (hostile.picture == Picture::TimeLine) {
            const auto problems = [&](const Screenshot& shot) { return checkTimeLine(shot, hostile.band); };
            // checkTimeLine returns "" for a right picture, and screenshotUntil is expected to
            // yield "" as well.
            EXPECT_EQ(run.screenshotUntil(hostile.name, problems), "");
        }
        // Counted again after the picture checks, so a dialog that came up late is still caught.
        dialogs = std::max(dialogs, countWindows("#32770"));
        EXPECT_TRUE(run.running()) << "ended while running";
        EXPECT_EQ(run.closeAndWait(), 0);
    }
    EXPECT_EQ(dialogs, 0) << "a dialog appeared";
    // Wine's log must not contain "Unhandled"; on failure the whole log is printed.
    EXPECT_EQ(readBytes(run.path("wine.log")).find("Unhandled"), std::string::npos) << readBytes(run.path("wine.log"));
}

// The case's name becomes the test name, so a failure reads as e.g.
// Hostile/Files.ComeThroughWithoutCrashHangOrDialog/atlas_empty.
INSTANTIATE_TEST_SUITE_P(Hostile, Files, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
