// The texts of the strip's items, and the --at and --power values read.
#pragma once

#include "config/line_layout.h"
#include "render/text_format.h"

#include <ctime>
#include <string>

// The three items' texts, made by the program's own formatters.
struct ItemTexts {
    std::string date;
    std::string time;
    std::string battery;
};

const std::string& itemText(const ItemTexts& texts, ItemKind kind);

ItemTexts itemTextsAt(const std::tm& local, const PowerReading& power);

// The longest text each item can show, whatever the clock and the power
// status say.
const ItemTexts& longestItemTexts();

// "YYYY-MM-DD HH:MM:SS", fields in their calendar ranges. False otherwise.
bool parseMoment(const std::string& text, std::tm& local);

// "AC,PERCENT" with each a number from 0 to 255 (as the system reports
// them), or "none" for a failed query. False otherwise.
bool parsePower(const std::string& text, PowerReading& power);
