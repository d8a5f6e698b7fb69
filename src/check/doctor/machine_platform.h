// What the doctor asks of the system: machine_windows.cpp answers on
// Windows, machine_null.cpp elsewhere.
#pragma once

#include "check/core/machine_facts.h"

#include <string>

// The folder that holds this tool.
std::string ownFolder();

// The folder's facts (as folderFacts gives them) and, on Windows, the machine's.
MachineFacts gatherMachineFacts(const std::string& folder);

// What joins a folder and a file in the system's own paths.
char folderSeparator();
