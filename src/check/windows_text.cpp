/*
 * Converts ANSI code-page text to UTF-16: one call measures, a second fills a buffer of that size.
 */
#include "check/windows_text.h"

#include <windows.h>

std::wstring wideFromAnsi(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return std::wstring();
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &out[0], size);
    // Drops the terminator counted because of the -1 length.
    out.pop_back();
    return out;
}
