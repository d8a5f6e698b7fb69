// What a person would see: where each item's glyph squares fall, at its
// longest text, against the strip. What the program draws there is all
// that shows.
#include "check/settings_file/picture_findings.h"

#include "check/core/finding_builders.h"
#include "check/settings_file/known_settings.h"
#include "check/preview/item_texts.h"
#include "check/preview/preview.h"
#include "check/core/text_helpers.h"
#include "config/line_layout.h"
#include "render/atlas_geometry.h"
#include "render/glyph_geometry.h"
#include "render/strip_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// layoutItems fills the first `shown` placements, one for each switched-on item; the entries past
// `shown` are not read.
struct Items {
    ItemPlacement placements[3];
    int shown = 0;
};

const std::string& longestText(const ItemPlacement& place)
{
    // The longest possible text is used, so the findings cover the widest the line can get.
    return itemText(longestItemTexts(), place.kind);
}

std::string stripSize()
{
    // Width, then a separator, then height, for use in the messages.
    return std::to_string(kStripWidth) + " \xC3\x97 " + std::to_string(kStripHeight);
}

void checkInvisibleColour(CheckResult& result)
{
    // The comparison is on bytes, so any colour whose bytes equal the colour key's counts, not
    // only an exact float match.
    if (colorBytes(result.settings.color) != colorBytes(kColorKey))
        return;
    result.findings.push_back(settingFinding(FindingKind::InvisibleColour, result, kTextColorSetting,
                                             "the text colour is black, which is the strip's transparent colour: the "
                                             "text is invisible and only the faint edge of its shadow shows"));
}

Finding noItemFinding()
{
    // checkPicture returns right after this, since there is nothing to place or measure.
    return wholeFinding(FindingKind::NoLineShown,
                        "no line is switched on, so the strip is empty; write show_date = "
                        "true, show_time = true or show_battery = true under [Display]");
}

Finding glyphSizeZeroFinding(const CheckResult& result)
{
    return settingFinding(FindingKind::GlyphSizeZero, result, kFontSizeSetting,
                          "a glyph size of 0 draws nothing: every line is invisible");
}

void checkNegativeGlyphSize(CheckResult& result)
{
    // A size of zero has already returned in checkPicture, so only sizes below zero reach this
    // finding.
    if (result.settings.fontSize >= 0.0f)
        return;
    result.findings.push_back(settingFinding(FindingKind::GlyphSizeNegative, result, kFontSizeSetting,
                                             "a negative glyph size turns every glyph upside down and draws it above "
                                             "and to the left of its place"));
}

Finding atlasFinding(const std::string& atlasPath)
{
    return wholeFinding(FindingKind::AtlasUnreadable,
                        "the font atlas " + quoted(atlasPath)
                            + " cannot be loaded, so the program draws no glyphs at all");
}

// Glyph squares taller than the pitch overlap, but the atlas cells' empty
// rows may keep their ink apart: only ink that meets counts.
void checkOverlap(CheckResult& result, const Items& items, const RgbaPixels& atlas)
{
    const Settings& settings = result.settings;
    const auto ink = [&](const ItemPlacement& place) {
        return itemInk(settings, longestText(place), place.x, place.y, atlas);
    };
    std::string overlapping;
    // Ink holds one flag per pixel. Only neighbouring shown lines are compared, and each ink is
    // reused as the next pair's upper one, so each item is rendered once.
    std::vector<bool> upper = ink(items.placements[0]);
    for (int i = 0; i + 1 < items.shown; ++i) {
        std::vector<bool> lower = ink(items.placements[i + 1]);
        bool meet = false;
        // The scan stops at the first pixel that both lines mark and runs over upper's length.
        for (std::size_t p = 0; p < upper.size() && !meet; ++p)
            meet = upper[p] && lower[p];
        // Overlapping pairs are joined with ", and ". Date over time and time over battery give
        // "the date and time lines, and the time and battery lines".
        if (meet)
            overlapping += std::string(overlapping.empty() ? "" : ", and ") + "the "
                + itemName(items.placements[i].kind) + " and " + itemName(items.placements[i + 1].kind) + " lines";
        upper = std::move(lower);
    }
    if (overlapping.empty())
        return;
    // The finding is tied to the glyph size setting, because the size against the pitch is what
    // makes the glyphs meet.
    result.findings.push_back(settingFinding(FindingKind::LinesOverlap, result, kFontSizeSetting,
                                             "the glyph size " + numberText(settings.fontSize) + " is more than the "
                                                 + std::to_string(kLinePitch) + "-pixel line pitch, so the glyphs of "
                                                 + overlapping + " overlap"));
}

// The box an item's glyph squares cover, and whether any of them lies
// partly inside the strip or partly outside it.
struct ItemExtent {
    // The box starts inverted, so the first quad sets every side.
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    bool anyInside = false;
    bool anyOutside = false;

    std::string span() const
    {
        return "x " + numberText(left) + " to " + numberText(right) + ", y " + numberText(top) + " to "
            + numberText(bottom);
    }
};

ItemExtent extentOf(const Settings& settings, const ItemPlacement& place)
{
    const AtlasLayout cells{kAtlasWidth, kAtlasHeight, kAtlasCellWidth, kAtlasCellHeight, kAtlasColumns};
    const float width = static_cast<float>(kStripWidth);
    const float height = static_cast<float>(kStripHeight);
    ItemExtent extent;
    forEachGlyphQuad(cells, longestText(place), place.x, place.y, settings.fontSize, settings.fontSpacing,
                     [&](const GlyphQuad& quad) {
                         // A negative size flips quads, so right can be less than left; min and
                         // max restore the order.
                         const float l = std::min(quad.left, quad.right), r = std::max(quad.left, quad.right);
                         const float t = std::min(quad.top, quad.bottom), b = std::max(quad.top, quad.bottom);
                         extent.left = std::min(extent.left, l);
                         extent.right = std::max(extent.right, r);
                         extent.top = std::min(extent.top, t);
                         extent.bottom = std::max(extent.bottom, b);
                         // A quad counts as inside when its overlap with the strip has positive
                         // width and height. For example, x from -5 to 3 gives max(-5, 0) = 0 <
                         // min(3, width) = 3, which is inside, and it is also outside because -5 <
                         // 0.
                         extent.anyInside |=
                             std::max(l, 0.0f) < std::min(r, width) && std::max(t, 0.0f) < std::min(b, height);
                         // Any side past any edge marks the item as cut.
                         extent.anyOutside |= l < 0.0f || r > width || t < 0.0f || b > height;
                     });
    return extent;
}

Finding offStripFinding(const ItemPlacement& place, const ItemExtent& extent)
{
    return wholeFinding(FindingKind::LineOffStrip,
                        std::string("the ") + itemName(place.kind) + " line lies wholly outside the " + stripSize()
                            + " strip (" + extent.span() + "): it cannot be seen");
}

Finding cutOffFinding(const ItemPlacement& place, const ItemExtent& extent)
{
    std::vector<std::string> edges;
    if (extent.left < 0.0f)
        edges.push_back("the left edge");
    if (extent.right > static_cast<float>(kStripWidth))
        edges.push_back("the right edge");
    if (extent.top < 0.0f)
        edges.push_back("the top");
    if (extent.bottom > static_cast<float>(kStripHeight))
        edges.push_back("the bottom");
    std::string past;
    for (std::size_t e = 0; e < edges.size(); ++e)
        past += (e == 0 ? "" : e + 1 == edges.size() ? " and " : ", ") + edges[e];
    return wholeFinding(FindingKind::LineCutOff,
                        std::string("the ") + itemName(place.kind) + " line (at its longest, as "
                            + quoted(longestText(place)) + ") spans " + extent.span() + ": what lies past " + past
                            + " of the " + stripSize() + " strip is cut off");
}

void checkEdges(CheckResult& result, const Items& items)
{
    for (int i = 0; i < items.shown; ++i) {
        const ItemExtent extent = extentOf(result.settings, items.placements[i]);
        // A line with nothing inside the strip is reported only as off the strip, never also as
        // cut off.
        if (!extent.anyInside)
            result.findings.push_back(offStripFinding(items.placements[i], extent));
        else if (extent.anyOutside)
            result.findings.push_back(cutOffFinding(items.placements[i], extent));
    }
}

} // namespace

void checkPicture(CheckResult& result, const RgbaPixels& atlas, const std::string& atlasPath)
{
    Items items;
    // layoutItems returns how many placements it filled.
    items.shown = layoutItems(result.settings, items.placements);
    // The colour check runs before the early returns, so it is reported even when no line is shown
    // or the size is zero.
    checkInvisibleColour(result);
    if (items.shown == 0) {
        result.findings.push_back(noItemFinding());
        return;
    }
    // A zero size skips the overlap and edge checks, since no quad has any extent.
    if (result.settings.fontSize == 0.0f) {
        result.findings.push_back(glyphSizeZeroFinding(result));
        return;
    }
    checkNegativeGlyphSize(result);
    // Overlap needs the atlas's pixels. Edges need only the fixed atlas geometry, so they are
    // still checked without it.
    if (atlas.rgba.empty())
        result.findings.push_back(atlasFinding(atlasPath));
    else
        checkOverlap(result, items, atlas);
    checkEdges(result, items);
}
