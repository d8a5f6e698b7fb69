// The strip drawn in software as the program draws it, and its ties.
#pragma once

#include "check/preview/item_texts.h"
#include "check/core/rgba_pixels.h"
#include "config/settings.h"
#include "render/display_scale.h"

#include <string>
#include <vector>

// The strip at a display scale: its size, and the atlas's cell and filter.
// By default the 24-pixel atlas at 100 %.
struct PreviewScale {
    DisplayScale scale;
    int cell = kAtlasCellWidth;
    AtlasFilter filter = AtlasFilter::Nearest;
};

// The atlas the program draws with at `scale`, read from "res/..." under
// `folder` (empty or ending in a separator) as the program picks it: one
// missing or undecodable gives way to the next. `atlas` is left empty when
// none is there.
PreviewScale loadScaledAtlas(const std::string& folder, DisplayScale scale, RgbaPixels& atlas);

// The strip as the program draws it with these settings and texts and
// this atlas (none: no glyphs), scaledStripSize pixels. The window's
// colour key comes out fully transparent; every other pixel is opaque.
RgbaPixels renderStrip(const Settings& settings, const ItemTexts& texts, const RgbaPixels& atlas,
                       const PreviewScale& at = PreviewScale{});

// The strip pixels an item's glyphs or shadow touch with any ink (texels
// that are not fully transparent), the item drawn alone.
std::vector<bool> itemInk(const Settings& settings, const std::string& text, int x, int y, const RgbaPixels& atlas);

// Where a pixel's value depends on how a graphics driver settles a tie:
// a sample within kTieTexels of a texel border (the texel on either side
// may be taken), or a pixel centre exactly on a quad's edge (the fill rule
// decides whether the quad covers it).
enum class TieKind { None, Texel, Coverage };
constexpr double kTieTexels = 1.0 / 1024;

// A glyph quad: its item, its pass and its byte's index in the item's text.
struct QuadSource {
    ItemKind item;
    bool shadow;
    int glyph;
};

struct PixelTie {
    TieKind kind = TieKind::None;
    QuadSource quad{}; // the last quad drawn that makes it one
};

// For every strip pixel, row by row, whether it is a tie and which quad
// made it one. Linear filtering has no texel ties: it changes smoothly.
std::vector<PixelTie> stripTies(const Settings& settings, const ItemTexts& texts, const RgbaPixels& atlas,
                                const PreviewScale& at = PreviewScale{});
