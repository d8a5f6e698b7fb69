// --doctor: the settings file, its folder and the machine checked together.
#pragma once

#include "check/core/findings.h"
#include "check/core/machine_facts.h"

#include <string>

// The settings file of `folder` checked as always, then the folder and the
// machine as the program started there would find them; without `flash`,
// nothing is shown on the screen (the colour key is not measured).
CheckResult doctorCheck(const std::string& folder, bool flash = true);

// A file of the folder, as the program opens it there.
std::string inFolder(const std::string& folder, const char* file);

// What the folder holds, the same on every platform.
MachineFacts folderFacts(const std::string& folder);
