// The Properties dialog's Compatibility settings for halvesta.exe, read
// from the registry where the dialog writes them.
#include "check/doctor/compatibility_windows.h"

#include "check/doctor/machine_platform.h"
#include "check/doctor/registry_values_windows.h"
#include "config/wide_text.h"

#include <windows.h>

#include <cwchar>

namespace {

const wchar_t kLayersKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";

// Appends to found, so HKCU's entries come before HKLM's in one list. A key that cannot be opened
// adds nothing.
void addLayers(HKEY root, const char* rootName, const std::string& program, std::vector<CompatibilityLayers>& found)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kLayersKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    forEachTextValue(key, [&](const std::wstring& name, DWORD type, const std::wstring& layers) {
        const std::string path = utf8FromWide(name.c_str());
        // Each value name is a program path and its text is the layer list; only string values
        // whose name sameFolder matches with program are kept.
        if (type != REG_SZ || !sameFolder(path, program))
            return;
        // Narrowed one character at a time, which holds because the key name is plain ASCII.
        const std::string keyName(kLayersKey, kLayersKey + wcslen(kLayersKey));
        // The location is written as root, key and value name joined by backslashes, so it reads
        // as one registry path.
        found.push_back(
            CompatibilityLayers{std::string(rootName) + "\\" + keyName + "\\" + path, utf8FromWide(layers.c_str())});
    });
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
