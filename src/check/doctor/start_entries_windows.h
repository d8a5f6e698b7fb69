// The shortcuts and Run values that start a halvesta.exe at login.
#pragma once

#include "check/core/machine_facts.h"

#include <string>
#include <vector>

// In both Startup folders and the three Run keys; `folder` decides which
// is this copy. Needs COM.
std::vector<StartEntry> startEntries(const std::string& folder);
