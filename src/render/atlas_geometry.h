#pragma once

// The glyph atlases the program ships and draws with: codes kFirstGlyphCode
// to kLastGlyphCode in square cells, kAtlasColumns to a row; one atlas per
// preset display scale, each rasterised from the same font at its own cell.
constexpr int kAtlasCellWidth = 24;
constexpr int kAtlasCellHeight = 24;
constexpr int kAtlasColumns = 19;
constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 126;
constexpr int kAtlasRows = (kLastGlyphCode - kFirstGlyphCode + kAtlasColumns) / kAtlasColumns;
constexpr int kAtlasWidth = kAtlasColumns * kAtlasCellWidth;
constexpr int kAtlasHeight = kAtlasRows * kAtlasCellHeight;

// Windows' preset display scales and the cell each one's atlas has
// (24 pixels times the scale), smallest first; 100 % is the 24-pixel atlas.
struct AtlasScale {
    int percent;
    int cell;
};
constexpr AtlasScale kAtlasScales[] = {{100, 24}, {125, 30}, {150, 36}, {175, 42}, {200, 48},
                                       {225, 54}, {250, 60}, {300, 72}, {350, 84}};
constexpr int kAtlasScaleCount = static_cast<int>(sizeof kAtlasScales / sizeof kAtlasScales[0]);
static_assert(kAtlasScales[0].cell == kAtlasCellWidth, "100 % draws from the 24-pixel atlas");
