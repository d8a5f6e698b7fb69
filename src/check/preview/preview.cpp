// The strip drawn pixel by pixel, and the pixels where drivers may differ.
#include "check/preview/preview.h"

#include "check/preview/image_files.h"
#include "program_files.h"
#include "config/line_layout.h"
#include "render/atlas_geometry.h"
#include "render/glyph_geometry.h"
#include "render/strip_geometry.h"

#include <algorithm>
#include <cmath>

// The rasterising rules, the only ones the preview has; the layout, the
// glyph quads and the colours are the program's own:
// - a pixel is covered by a quad when its centre (x + 0.5, y + 0.5) lies
//   inside it, left and top edges included, right and bottom excluded;
// - the texture coordinate at that centre is interpolated linearly across
//   the quad in single precision, as the GL does, and the texel sampled is
//   floor(u x width), floor(v x height) of the atlas, wrapped around as
//   GL_REPEAT does (nearest filtering); where that lands on a texel border
//   or a centre on an edge, drivers differ (see stripTies);
// - linear filtering: the four texels around the sample less half a texel,
//   wrapped, weighted by its fractions, rounded to 8 bits;
// - GL_MODULATE: the texel's colour times the current colour (clamped to
//   0..1), rounded to 8 bits; the texel's alpha as it is;
// - blending: source alpha over what is below in the 8-bit arithmetic of
//   the frame buffer: source x alpha / 255 plus below x (255 - alpha) /
//   255, each product rounded to the nearest whole number;
// - the frame starts cleared to the colour key; items are drawn in
//   kDrawOrder, each its shadow pass first, the lines placed, sized and
//   offset as the program scales them.

namespace {

struct Tint {
    double red, green, blue;
};

double clamped(double value)
{
    return std::min(1.0, std::max(0.0, value));
}

// A texel index wrapped into 0..size-1, as GL_REPEAT does.
int repeated(double texel, int size)
{
    const double inside = texel - std::floor(texel / size) * size;
    return std::min(size - 1, std::max(0, static_cast<int>(inside)));
}

// Columns (or rows) whose centres lie in [from, to): the first and one
// past the last, within 0..limit.
void coveredRange(float a, float b, int limit, int& first, int& end)
{
    const double from = std::min(a, b);
    const double to = std::max(a, b);
    first = static_cast<int>(std::min<double>(limit, std::max(0.0, std::ceil(from - 0.5))));
    end = static_cast<int>(std::min<double>(limit, std::max(0.0, std::ceil(to - 0.5))));
}

// x * y / 255 rounded, for 8-bit x and y; never a tie, 255 being odd.
int timesNorm(int x, int y)
{
    return (2 * x * y + 255) / 510;
}

unsigned char blended(unsigned char below, unsigned char texel, double tint, unsigned char alpha)
{
    const int source = static_cast<int>(std::lround(texel * tint));
    return static_cast<unsigned char>(std::min(255, timesNorm(source, alpha) + timesNorm(below, 255 - alpha)));
}

// Where a quad samples the atlas at a pixel's centre, in texels.
struct Sample {
    float u, v;
};

Sample sampleAt(const GlyphQuad& quad, int x, int y, const RgbaPixels& atlas)
{
    const float across = (static_cast<float>(x) + 0.5f - quad.left) / (quad.right - quad.left);
    const float down = (static_cast<float>(y) + 0.5f - quad.top) / (quad.bottom - quad.top);
    const float u = quad.uLeft + across * (quad.uRight - quad.uLeft);
    const float v = quad.vTop + down * (quad.vBottom - quad.vTop);
    return {u * static_cast<float>(atlas.width), v * static_cast<float>(atlas.height)};
}

const unsigned char* texelAt(const RgbaPixels& atlas, double u, double v)
{
    const std::size_t texel =
        static_cast<std::size_t>(repeated(v, atlas.height)) * atlas.width + repeated(u, atlas.width);
    return &atlas.rgba[texel * 4];
}

// The texel a sample takes: nearest, or the four around it weighted.
struct Texel {
    unsigned char rgba[4];
};

Texel filteredTexel(const RgbaPixels& atlas, const Sample& sample, AtlasFilter filter)
{
    Texel texel{};
    if (filter == AtlasFilter::Nearest) {
        const unsigned char* nearest = texelAt(atlas, std::floor(sample.u), std::floor(sample.v));
        std::copy(nearest, nearest + 4, texel.rgba);
        return texel;
    }
    const double u = static_cast<double>(sample.u) - 0.5;
    const double v = static_cast<double>(sample.v) - 0.5;
    const double left = std::floor(u);
    const double top = std::floor(v);
    const double a = u - left;
    const double b = v - top;
    const unsigned char* corners[4] = {texelAt(atlas, left, top), texelAt(atlas, left + 1, top),
                                       texelAt(atlas, left, top + 1), texelAt(atlas, left + 1, top + 1)};
    const double weights[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
    for (int channel = 0; channel < 4; ++channel) {
        double sum = 0;
        for (int corner = 0; corner < 4; ++corner)
            sum += weights[corner] * corners[corner][channel];
        texel.rgba[channel] = static_cast<unsigned char>(std::min(255L, std::lround(sum)));
    }
    return texel;
}

// Calls visit(x, y, texel, sample) for each pixel of the strip the quad
// covers, with the atlas texel sampled there.
template <typename Visit>
void forEachCoveredPixel(const RgbaPixels& atlas, const PreviewScale& at, const GlyphQuad& quad, Visit visit)
{
    const StripSize size = scaledStripSize(at.scale);
    int firstX, endX, firstY, endY;
    coveredRange(quad.left, quad.right, size.width, firstX, endX);
    coveredRange(quad.top, quad.bottom, size.height, firstY, endY);
    for (int y = firstY; y < endY; ++y)
        for (int x = firstX; x < endX; ++x) {
            const Sample sample = sampleAt(quad, x, y, atlas);
            visit(x, y, filteredTexel(atlas, sample, at.filter).rgba, sample);
        }
}

// The shadow pass, then the colour pass, as TextItem::render draws them.
template <typename Visit>
void forEachPass(const Settings& settings, ItemKind item, const std::string& text, int x, int y,
                 const RgbaPixels& atlas, const PreviewScale& at, Visit visit)
{
    const AtlasLayout layout{atlas.width, atlas.height, at.cell, at.cell, kAtlasColumns};
    if (!canPlaceGlyphs(layout))
        return;
    const ScaledLine line = scaledLine(at.scale, x, y, settings.fontSize, settings.fontSpacing);
    const Tint shadow{kShadowGrey, kShadowGrey, kShadowGrey};
    const Tint colour{clamped(settings.color.red / 255.0f), clamped(settings.color.green / 255.0f),
                      clamped(settings.color.blue / 255.0f)};
    for (const bool isShadow : {true, false}) {
        const int offset = isShadow ? line.shadowOffset : 0;
        int glyph = 0;
        forEachGlyphQuad(layout, text, line.x + offset, line.y + offset, line.size, line.advance,
                         [&](const GlyphQuad& quad) {
                             visit(quad, isShadow ? shadow : colour, QuadSource{item, isShadow, glyph++});
                         });
    }
}

// Every quad of the strip, in the order the program draws them.
template <typename Visit>
void forEachStripQuad(const Settings& settings, const ItemTexts& texts, const RgbaPixels& atlas, const PreviewScale& at,
                      Visit visit)
{
    ItemPlacement placements[3];
    const int count = layoutItems(settings, placements);
    for (const ItemKind kind : kDrawOrder)
        for (int i = 0; i < count; ++i)
            if (placements[i].kind == kind)
                forEachPass(settings, kind, itemText(texts, kind), placements[i].x, placements[i].y, atlas, at, visit);
}

// Whether a sample lies within kTieTexels of a texel border.
bool nearBorder(float texels)
{
    const double fraction = texels - std::floor(static_cast<double>(texels));
    return fraction < kTieTexels || fraction > 1.0 - kTieTexels;
}

// Whether a pixel centre (a whole number plus a half) lies exactly on an
// edge at `edge`: the column or row it is, or -1.
int centreOn(float edge)
{
    const double below = static_cast<double>(edge) - 0.5;
    return below == std::floor(below) ? static_cast<int>(below) : -1;
}

// Marks the pixels whose centres lie on the quad's edges, the span along
// each edge taken with both ends.
template <typename Mark>
void forEachCentreOnEdge(const GlyphQuad& quad, StripSize size, Mark mark)
{
    const auto spanOf = [](float a, float b, int limit, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::ceil(std::min(a, b) - 0.5)));
        last = std::min(limit - 1, static_cast<int>(std::floor(std::max(a, b) - 0.5)));
    };
    int firstX, lastX, firstY, lastY;
    spanOf(quad.left, quad.right, size.width, firstX, lastX);
    spanOf(quad.top, quad.bottom, size.height, firstY, lastY);
    for (const float edge : {quad.left, quad.right}) {
        const int x = centreOn(edge);
        if (x >= 0 && x < size.width)
            for (int y = firstY; y <= lastY; ++y)
                mark(x, y);
    }
    for (const float edge : {quad.top, quad.bottom}) {
        const int y = centreOn(edge);
        if (y >= 0 && y < size.height)
            for (int x = firstX; x <= lastX; ++x)
                mark(x, y);
    }
}

} // namespace

PreviewScale loadScaledAtlas(const std::string& folder, DisplayScale scale, RgbaPixels& atlas)
{
    const AtlasChoice choice = pickAtlas(scale, [&](const AtlasChoice& candidate) {
        atlas = loadImage(folder + scaledAtlasFile(candidate.percent));
        return atlas.width > 0;
    });
    return PreviewScale{scale, choice.cell, choice.filter};
}

RgbaPixels renderStrip(const Settings& settings, const ItemTexts& texts, const RgbaPixels& atlas,
                       const PreviewScale& at)
{
    const ColorBytes key = colorBytes(kColorKey);
    const StripSize size = scaledStripSize(at.scale);
    const std::size_t pixels = static_cast<std::size_t>(size.width) * size.height;
    std::vector<unsigned char> frame;
    frame.reserve(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        frame.insert(frame.end(),
                     {static_cast<unsigned char>(key.red), static_cast<unsigned char>(key.green),
                      static_cast<unsigned char>(key.blue)});
    forEachStripQuad(settings, texts, atlas, at, [&](const GlyphQuad& quad, const Tint& tint, const QuadSource&) {
        forEachCoveredPixel(atlas, at, quad, [&](int x, int y, const unsigned char* texel, const Sample&) {
            unsigned char* pixel = &frame[(static_cast<std::size_t>(y) * size.width + x) * 3];
            pixel[0] = blended(pixel[0], texel[0], tint.red, texel[3]);
            pixel[1] = blended(pixel[1], texel[1], tint.green, texel[3]);
            pixel[2] = blended(pixel[2], texel[2], tint.blue, texel[3]);
        });
    });

    RgbaPixels strip{size.width, size.height, std::vector<unsigned char>(frame.size() / 3 * 4)};
    for (std::size_t i = 0; i < frame.size() / 3; ++i) {
        const unsigned char* pixel = &frame[i * 3];
        std::copy(pixel, pixel + 3, &strip.rgba[i * 4]);
        strip.rgba[i * 4 + 3] = ColorBytes{pixel[0], pixel[1], pixel[2]} == key ? 0 : 255;
    }
    return strip;
}

std::vector<bool> itemInk(const Settings& settings, const std::string& text, int x, int y, const RgbaPixels& atlas)
{
    std::vector<bool> ink(static_cast<std::size_t>(kStripWidth) * kStripHeight, false);
    const PreviewScale at;
    forEachPass(
        settings, ItemKind::Date, text, x, y, atlas, at, [&](const GlyphQuad& quad, const Tint&, const QuadSource&) {
            forEachCoveredPixel(atlas, at, quad, [&](int px, int py, const unsigned char* texel, const Sample&) {
                if (texel[3] != 0)
                    ink[static_cast<std::size_t>(py) * kStripWidth + px] = true;
            });
        });
    return ink;
}

std::vector<PixelTie> stripTies(const Settings& settings, const ItemTexts& texts, const RgbaPixels& atlas,
                                const PreviewScale& at)
{
    const StripSize size = scaledStripSize(at.scale);
    std::vector<PixelTie> ties(static_cast<std::size_t>(size.width) * size.height);
    forEachStripQuad(settings, texts, atlas, at, [&](const GlyphQuad& quad, const Tint&, const QuadSource& source) {
        forEachCoveredPixel(atlas, at, quad, [&](int x, int y, const unsigned char*, const Sample& sample) {
            if (at.filter == AtlasFilter::Nearest && (nearBorder(sample.u) || nearBorder(sample.v)))
                ties[static_cast<std::size_t>(y) * size.width + x] = PixelTie{TieKind::Texel, source};
        });
        forEachCentreOnEdge(quad, size, [&](int x, int y) {
            ties[static_cast<std::size_t>(y) * size.width + x] = PixelTie{TieKind::Coverage, source};
        });
    });
    return ties;
}
