// What the doctor asks of the system: machine_windows.cpp answers on
// Windows, machine_null.cpp elsewhere.
#pragma once

#include "check/core/machine_facts.h"

#include <string>

// The folder that holds this tool.
std::string ownFolder();

// The folder's facts (as folderFacts gives them) and, on Windows, the machine's.
MachineFacts gatherMachineFacts(const std::string& folder, bool flash);

// The same folder as Windows compares them: either slash, no trailing one,
// letters in any case (in every script on Windows, ASCII elsewhere).
bool sameFolder(const std::string& a, const std::string& b);

// What joins a folder and a file in the system's own paths.
char folderSeparator();
