// Findings about the names in a settings file and the lines it skips.
#pragma once

#include "check/core/findings.h"
#include "config/ini_reader.h"

#include <vector>

// Sections, keys, keys under the wrong section or none, keys given twice,
// and lines that are none of the three kinds.
void checkNames(const IniLineReport& report, std::vector<Finding>& findings);
