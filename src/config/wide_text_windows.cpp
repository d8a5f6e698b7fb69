// UTF-8 to UTF-16 and back through the system's own converters.
#include "config/wide_text.h"

#include <windows.h>

std::wstring wideFromUtf8(const std::string& text)
{
    // With MB_ERR_INVALID_CHARS, malformed UTF-8 makes the call return 0, which the check below
    // turns into an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
    // A size of 1 is the terminator alone, so empty input also gives an empty string.
    if (size <= 1)
        return std::wstring();
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, &out[0], size);
    out.pop_back();
    return out;
}

std::string utf8FromWide(const wchar_t* text)
{
    // Passes no flags, so a size of 0 comes only from a failed call, and that also gives the empty
    // string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    out.pop_back();
    return out;
}
