// Registry text values enumerated, for the login entries and the
// compatibility settings alike.
#include "check/doctor/registry_values_windows.h"

#include <cwchar>

void forEachTextValue(HKEY key,
                      const std::function<void(const std::wstring& name, DWORD type, const std::wstring& text)>& visit)
{
    // The longest name comes back in characters without its terminator, and the longest data in
    // bytes. Both buffers are sized once for every value.
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, &longestData,
                         nullptr, nullptr)
        != ERROR_SUCCESS)
        return;
    std::wstring name(longestName + 1, L'\0');
    // Room for a terminator the value may lack.
    std::wstring data(longestData / sizeof(wchar_t) + 2, L'\0');
    for (DWORD index = 0;; ++index) {
        // The sizes are reset on every pass because RegEnumValueW overwrites them with each
        // value's actual lengths.
        DWORD nameSize = longestName + 1;
        DWORD dataSize = longestData;
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, &name[0], &nameSize, nullptr, &type,
                                          reinterpret_cast<BYTE*>(&data[0]), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // A value that fails, such as one grown since the query, is skipped without ending the
        // loop, and so is any non-text type.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        // wcsnlen stops at the first NUL within the stored length, so text with or without a
        // terminator ends the same way.
        visit(std::wstring(name.c_str(), nameSize), type,
              std::wstring(data.c_str(), wcsnlen(data.c_str(), dataSize / sizeof(wchar_t))));
    }
}
