// The eight settings the program reads, with what checking each needs.
#include "check/settings_file/known_settings.h"

#include "check/core/text_helpers.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// The settings table shows switches as on or off, from the interpreted flag rather than from the
// written word.
std::string onOff(bool on)
{
    return on ? "on" : "off";
}

// In ItemKind's order.
const char* const kItemNames[] = {"date", "time", "battery"};

// Breaks the build if the name table's count differs from ItemKind's count up to Battery, because
// itemName indexes the table by the enumerator's value.
static_assert(std::size(kItemNames) == static_cast<std::size_t>(ItemKind::Battery) + 1);

} // namespace

const std::vector<KnownSetting>& knownSettings()
{
    // A function-local static is built once, on first use. The reference returned here, and the
    // pointers that knownSetting and knownKey hand out, stay valid for the rest of the run. Each
    // effective function formats the interpreted Settings, not the written text. Only the three
    // switches carry an item, and checkSwitch dereferences it.
    static const std::vector<KnownSetting> known = {
        {kFontSizeSetting, ValueKind::Measure, [](const Settings& s) { return numberText(s.fontSize); }, {}},
        {kFontSpacingSetting, ValueKind::Measure, [](const Settings& s) { return numberText(s.fontSpacing); }, {}},
        {kTextColorSetting, ValueKind::Colour, [](const Settings& s) { return colourText(s.color); }, {}},
        {kMarginXSetting, ValueKind::Margin, [](const Settings& s) { return std::to_string(s.marginX); }, {}},
        {kMarginYSetting, ValueKind::Margin, [](const Settings& s) { return std::to_string(s.marginY); }, {}},
        {kShowDateSetting, ValueKind::Switch, [](const Settings& s) { return onOff(s.showDate); }, ItemKind::Date},
        {kShowTimeSetting, ValueKind::Switch, [](const Settings& s) { return onOff(s.showTime); }, ItemKind::Time},
        {kShowBatterySetting, ValueKind::Switch, [](const Settings& s) { return onOff(s.showBattery); },
         ItemKind::Battery},
    };
    return known;
}

const KnownSetting* knownSetting(const std::string& section, const std::string& key)
{
    // A linear scan that compares section and key exactly, so case counts; the first match is
    // returned.
    for (const KnownSetting& known : knownSettings())
        if (section == known.name.section && key == known.name.key)
            return &known;
    return nullptr;
}

const KnownSetting* knownKey(const std::string& key)
{
    // Matches by key alone, so a key written under the wrong section or under none still finds its
    // home.
    for (const KnownSetting& known : knownSettings())
        if (key == known.name.key)
            return &known;
    return nullptr;
}

bool isKnownSection(const std::string& section)
{
    const std::vector<KnownSetting>& known = knownSettings();
    // Exact comparison, so "display" does not match a section spelt with a capital.
    return std::any_of(known.begin(), known.end(),
                       [&](const KnownSetting& setting) { return section == setting.name.section; });
}

std::vector<std::string> sectionNames()
{
    std::vector<std::string> names;
    // Settings that share a section add it only once, and the order in which sections are first
    // seen is kept.
    for (const KnownSetting& known : knownSettings())
        if (std::find(names.begin(), names.end(), known.name.section) == names.end())
            names.push_back(known.name.section);
    return names;
}

std::vector<std::string> keyNames()
{
    std::vector<std::string> names;
    // One key per setting, in table order, with no deduplication.
    for (const KnownSetting& known : knownSettings())
        names.push_back(known.name.key);
    return names;
}

const char* itemName(ItemKind kind)
{
    // The enumerator's value is the index, so only Date, Time and Battery are valid here.
    return kItemNames[static_cast<int>(kind)];
}
