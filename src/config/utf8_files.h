// Files named in UTF-8. On Windows they are opened by their wide names, so
// a folder named in any script opens whatever the ANSI code page; a name
// that is not UTF-8 opens nothing. ASCII names open as they always did.
#pragma once

#include <cstdio>
#include <string>

std::FILE* openUtf8File(const std::string& path, const char* mode);
