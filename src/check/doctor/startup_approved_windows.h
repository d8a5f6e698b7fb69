// Start entries that Windows has switched off without deleting them.
#pragma once

#include "check/core/machine_facts.h"

#include <string>

// Whether Task Manager's Startup tab or Settings has switched off the entry
// of that source named `name` (a Run value's name, a shortcut's file name).
bool switchedOff(StartSource source, const std::wstring& name);
