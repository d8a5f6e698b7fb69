// Opening by the wide name: the narrow runtime functions go through the
// ANSI code page and lose every character outside it.
#include "config/utf8_files.h"

#include "config/wide_text.h"

std::FILE* openUtf8File(const std::string& path, const char* mode)
{
    const std::wstring name = wideFromUtf8(path);
    const std::wstring wideMode = wideFromUtf8(mode);
    return name.empty() ? nullptr : _wfopen(name.c_str(), wideMode.c_str());
}
