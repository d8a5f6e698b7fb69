/*
 * Reads the settings file and creates the text items it enables. loadSettings reads the INI data,
 * turns it into Settings and asks layoutItems for each item's kind and row. placeItem then fills
 * the matching App slot with a new item. That item points at the App's font and scale and takes
 * the colour, size, spacing and left margin from the settings.
 */
#include "app/app.h"
#include "config/ini_reader.h"
#include "config/line_layout.h"
#include "config/settings.h"
#include "program_files.h"

namespace {

template <typename Item>
void placeItem(std::unique_ptr<Item>& slot, const App& app, const Settings& settings, int y)
{
    slot.reset(new Item());
    slot->setFont(&app.font);
    slot->setScale(&app.display.scale);
    slot->setColor(settings.color);
    slot->setFontSize(settings.fontSize);
    slot->setSpacing(settings.fontSpacing);
    slot->setPosition(settings.marginX, y);
}

} // namespace

int App::loadSettings()
{
    IniReader reader;
    IniData store = reader.read(kSettingsFile);
    // A failed read shows up inside the data as return/failed = "true", not as a return value; the
    // item slots are then left as they were.
    if (store["return"]["failed"] == "true")
        return -1;

    const Settings settings = interpretSettings(store);
    ItemPlacement placements[3];
    const int count = layoutItems(settings, placements);
    for (int i = 0; i < count; ++i) {
        switch (placements[i].kind) {
        case ItemKind::Date:
            placeItem(dateItem, *this, settings, placements[i].y);
            break;
        case ItemKind::Time:
            placeItem(timeItem, *this, settings, placements[i].y);
            break;
        case ItemKind::Battery:
            placeItem(batteryItem, *this, settings, placements[i].y);
            break;
        }
    }
    return 0;
}
