// Elsewhere the system takes UTF-8 names as they are.
#include "config/utf8_files.h"

std::FILE* openUtf8File(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}
