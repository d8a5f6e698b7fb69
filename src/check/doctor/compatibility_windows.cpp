// The Properties dialog's Compatibility settings for halvesta.exe, read
// from the registry where the dialog writes them.
#include "check/doctor/compatibility_windows.h"

#include "check/doctor/machine_platform.h"
#include "config/wide_text.h"

#include <windows.h>

#include <cwchar>

namespace {

const wchar_t kLayersKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

void addLayers(HKEY root, const char* rootName, const std::string& program, std::vector<CompatibilityLayers>& found)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kLayersKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, &longestData,
                         nullptr, nullptr)
        == ERROR_SUCCESS) {
        std::wstring name(longestName + 1, L'\0');
        // Room for a terminator the value may lack.
        std::wstring data(longestData / sizeof(wchar_t) + 2, L'\0');
        for (DWORD index = 0;; ++index) {
            DWORD nameSize = longestName + 1;
            DWORD dataSize = longestData;
            DWORD type = 0;
            const LONG status = RegEnumValueW(key, index, &name[0], &nameSize, nullptr, &type,
                                              reinterpret_cast<BYTE*>(&data[0]), &dataSize);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status != ERROR_SUCCESS || type != REG_SZ)
                continue;
            const std::string path = utf8FromWide(std::wstring(name.c_str(), nameSize).c_str());
            if (!sameFolder(path, program))
                continue;
            const std::wstring layers(data.c_str(), wcsnlen(data.c_str(), dataSize / sizeof(wchar_t)));
            const std::string keyName(kLayersKey, kLayersKey + wcslen(kLayersKey));
            found.push_back(CompatibilityLayers{std::string(rootName) + "\\" + keyName + "\\" + path,
                                                utf8FromWide(layers.c_str())});
        }
    }
    RegCloseKey(key);
}

} // namespace

std::vector<CompatibilityLayers> compatibilityLayers(const std::string& program)
{
    std::vector<CompatibilityLayers> found;
    addLayers(HKEY_CURRENT_USER, "HKCU", program, found);
    addLayers(HKEY_LOCAL_MACHINE, "HKLM", program, found);
    return found;
}
