// The compatibility settings Windows keeps for one program file.
#pragma once

#include "check/core/machine_facts.h"

#include <string>
#include <vector>

// The values under HKCU's and HKLM's AppCompatFlags\Layers named after
// `program` (a full path, compared as Windows compares paths).
std::vector<CompatibilityLayers> compatibilityLayers(const std::string& program);
