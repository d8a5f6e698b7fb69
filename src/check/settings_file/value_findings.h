// Findings about the values the eight settings are written with.
#pragma once

#include "check/core/findings.h"
#include "config/ini_reader.h"

// Each of the eight settings as written (its use, for the table) and what
// the strip makes of it.
void checkValues(const IniLineReport& report, CheckResult& result);
