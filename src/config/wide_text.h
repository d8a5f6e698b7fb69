// Windows' UTF-16 and the UTF-8 that every name is carried in elsewhere.
#pragma once

#include <string>

// Empty when `text` is not well-formed UTF-8 (or is empty).
std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const wchar_t* text);
