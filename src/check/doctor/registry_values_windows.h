// The text values of an open registry key, one by one.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Calls visit(name, type, text) for each REG_SZ or REG_EXPAND_SZ value
// of `key`, its text as stored (unexpanded), ending at its first NUL.
void forEachTextValue(HKEY key,
                      const std::function<void(const std::wstring& name, DWORD type, const std::wstring& text)>& visit);
