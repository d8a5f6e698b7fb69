// The committed atlases and icons are what the tools make, and every atlas
// has the layout the program draws from.
#include "test_files.h"

#include <gtest/gtest.h>

#include "program_files.h"
#include "render/atlas_geometry.h"
#include "stb/png_files.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kSource = HALVESTA_SOURCE_DIR;
constexpr int kColumns = 19;

class Atlas {
public:
    Atlas(const std::string& file, int cell) : cell(cell) { pixels = loadPngRgba(file.c_str(), width, height); }
    ~Atlas() { freePngPixels(pixels); }
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Alpha of pixel (x, y) of the cell that holds `code`.
    int alpha(int code, int x, int y) const { return texel(code, x, y)[3]; }
    const unsigned char* texel(int code, int x, int y) const
    {
        const int cellX = (code - 32) % kColumns * cell, cellY = (code - 32) / kColumns * cell;
        return pixels + (static_cast<std::size_t>(cellY + y) * width + cellX + x) * 4;
    }

    int cell = 0, width = 0, height = 0;
    unsigned char* pixels = nullptr;
};

// Lowest and highest row, leftmost and rightmost column with ink of at
// least half coverage.
struct InkBox {
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};

InkBox inkOf(const Atlas& atlas, char code)
{
    InkBox box;
    for (int y = 0; y < atlas.cell; ++y)
        for (int x = 0; x < atlas.cell; ++x)
            if (atlas.alpha(code, x, y) > 127) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
    return box;
}

std::string committedAtlas(const AtlasScale& scale)
{
    return kSource + "/" + scaledAtlasFile(scale.percent);
}

} // namespace

#ifdef HALVESTA_MAKE_ATLAS
TEST(Assets, CommittedAtlasesAreWhatTheToolRenders)
{
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    // With no cell size the tool makes the 24-pixel atlas.
    const std::string tool = std::string(HALVESTA_MAKE_ATLAS) + " " + HALVESTA_ATLAS_FONT + " ";
    ASSERT_EQ(std::system((tool + dir.file("24.png")).c_str()), 0)
        << "make-atlas failed (is fonts-firacode installed?)";
    EXPECT_TRUE(readBytes(dir.file("24.png")) == readBytes(committedAtlas(kAtlasScales[0])));
    for (const AtlasScale& scale : kAtlasScales) {
        const std::string cell = std::to_string(scale.cell);
        ASSERT_EQ(std::system((tool + dir.file(cell + ".png") + " " + cell).c_str()), 0) << cell;
        EXPECT_TRUE(readBytes(dir.file(cell + ".png")) == readBytes(committedAtlas(scale)))
            << scaledAtlasFile(scale.percent) << " differs from what tools/make-atlas renders at " << cell
            << " (the atlases target renders them all)";
    }
}

TEST(Assets, AtlasToolRefusesAFileThatIsNoFont)
{
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write("bogus.ttf", "not a font at all, just text");
    const std::string command =
        std::string(HALVESTA_MAKE_ATLAS) + " " + dir.file("bogus.ttf") + " " + dir.file("atlas.png") + " 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "make-atlas crashed";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::ifstream(dir.file("atlas.png")).good());

    for (const char* cell : {"0", "4x", "", "99999999999"}) {
        const std::string withCell = std::string(HALVESTA_MAKE_ATLAS) + " " + HALVESTA_ATLAS_FONT + " "
            + dir.file("atlas.png") + " '" + cell + "' 2>/dev/null";
        EXPECT_EQ(std::system(withCell.c_str()), 2 << 8) << "cell " << cell;
        EXPECT_FALSE(std::ifstream(dir.file("atlas.png")).good()) << "cell " << cell;
    }
}
#endif

#ifdef HALVESTA_MAKE_ICONS
TEST(Assets, CommittedIconsAreWhatTheToolDraws)
{
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(std::system((std::string(HALVESTA_MAKE_ICONS) + " " + dir.path()).c_str()), 0);
    for (const char* name : {"halvesta.ico", "icon.ico"})
        EXPECT_TRUE(readBytes(dir.file(name)) == readBytes(kSource + "/res/" + name))
            << "res/" << name << " differs from what tools/make-icons draws";
}
#endif

TEST(Assets, AtlasesHoldEveryPrintableGlyphWhiteInsideItsCell)
{
    for (const AtlasScale& scale : kAtlasScales) {
        SCOPED_TRACE(scaledAtlasFile(scale.percent));
        // 24 pixels at 100 %, scaled with the display; the clear border
        // round every cell likewise, one pixel at 100 %.
        const int cell = 24 * scale.percent / 100, border = (scale.percent + 50) / 100;
        ASSERT_EQ(scale.cell, cell);
        const Atlas atlas(committedAtlas(scale), cell);
        ASSERT_NE(atlas.pixels, nullptr);
        ASSERT_EQ(atlas.width, kColumns * cell);
        ASSERT_EQ(atlas.height, 5 * cell);

        for (int code = 32; code <= 126; ++code) {
            int covered = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const unsigned char* p = atlas.texel(code, x, y);
                    // White ink, so the item's colour comes out by
                    // modulation; the background is transparent black.
                    const int expected = p[3] > 0 ? 255 : 0;
                    ASSERT_TRUE(p[0] == expected && p[1] == expected && p[2] == expected)
                        << "code " << code << " at " << x << "," << y;
                    if (p[3] == 0)
                        continue;
                    ++covered;
                    // Ink on a cell's border would mean a glyph cut off at
                    // the edge, or one that bleeds into its neighbour.
                    ASSERT_TRUE(x >= border && y >= border && x < cell - border && y < cell - border)
                        << "code " << code << " touches its cell's border at " << x << "," << y;
                }
            if (code == ' ')
                EXPECT_EQ(covered, 0) << "the space cell must be empty";
            else
                EXPECT_GT(covered, 3) << "code " << code << " has no glyph";
        }
    }
}

TEST(Assets, GlyphsShareOneBaselineAndAreCentredAndScaled)
{
    const Atlas base(committedAtlas(kAtlasScales[0]), 24);
    ASSERT_NE(base.pixels, nullptr);
    const int baseHeight = inkOf(base, 'H').bottom - inkOf(base, 'H').top + 1;
    for (const AtlasScale& scale : kAtlasScales) {
        SCOPED_TRACE(scaledAtlasFile(scale.percent));
        const Atlas atlas(committedAtlas(scale), scale.cell);
        ASSERT_NE(atlas.pixels, nullptr);
        const double s = scale.percent / 100.0;

        const InkBox h = inkOf(atlas, 'H');
        for (char c : std::string("ABEHMTXZhmnxz1247"))
            EXPECT_EQ(inkOf(atlas, c).bottom, h.bottom) << c;
        // Round bottoms dip below the line by a sliver of the font size,
        // which reaches half a pixel from 175 % up.
        for (char c : std::string("abcdeo035689"))
            EXPECT_NEAR(inkOf(atlas, c).bottom, h.bottom, s < 1.75 ? 0 : 1) << c;
        for (char c : std::string("gjpqy"))
            EXPECT_GT(inkOf(atlas, c).bottom, h.bottom + 2 * s) << c << " lost its descender";
        // Drawn at the display's scale, not at 100 % in a larger cell.
        EXPECT_NEAR((h.bottom - h.top + 1) / s, baseHeight, 1.0);

        // Symmetric shapes sit in the middle of their cells.
        for (char c : std::string("HOXo0=|-+*")) {
            const InkBox box = inkOf(atlas, c);
            EXPECT_NEAR(box.left + box.right + 1, scale.cell, 2) << c;
        }
    }
}
