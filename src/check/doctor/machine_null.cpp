// The doctor off Windows: the folder's facts alone, for the unit tier.
#include "check/core/paths.h"
#include "check/doctor/doctor.h"
#include "check/doctor/machine_platform.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unistd.h>

// readlink does not end the text with a NUL, so the path is built from the returned size. A failed
// or empty link gives "." as the folder.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return ".";
    return folderOf(std::string(path, static_cast<std::size_t>(size)));
}

// The flash flag is ignored here. Off Windows there is no display or window to measure, so only
// the folder's facts are returned.
MachineFacts gatherMachineFacts(const std::string& folder, bool)
{
    return folderFacts(folder);
}

bool sameFolder(const std::string& a, const std::string& b)
{
    const std::string first = folderForComparing(a);
    const std::string second = folderForComparing(b);
    // The four-iterator std::equal fails on different lengths. It compares ASCII letters without
    // case, casting to unsigned char so that bytes above 127 stay valid arguments for tolower.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

char folderSeparator()
{
    return '/';
}
