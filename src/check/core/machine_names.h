// The words scripts match on for the machine facts' enums.
#pragma once

#include "check/core/machine_facts.h"

const char* iconName(IconState state);
const char* sourceName(StartSource source);
const char* colorKeyName(ColorKeyState state);
// Null for NotTried: nothing was uploaded.
const char* uploadName(AtlasUpload upload);
