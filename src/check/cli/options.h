// The command line: its options, and the usage message for a wrong one.
#pragma once

#include "program_files.h"

#include <string>
#include <vector>

// Beyond the check's own 0, 1 and 2.
constexpr int kUsageError = 3;

struct Options {
    std::string path = kSettingsFile;
    bool json = false;
    bool wait = true;
    bool watch = false;
    bool doctor = false;
    bool flash = true;
    bool pathGiven = false;
    std::string previewPath;
    std::string at;
    std::string power;
};

// Prints the problem and the usage; the exit status to end with.
int usageError(const std::string& problem);

// 0 when the options are sound, -1 after --help, else the exit status to
// end with.
int parseOptions(const std::vector<std::string>& arguments, Options& options);
