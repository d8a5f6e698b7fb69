// Whether Windows has switched a start entry off without deleting it.
#include "check/doctor/startup_approved_windows.h"

#include <windows.h>

namespace {

const wchar_t kApprovedKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";

} // namespace

// Microsoft does not document these values; they are what Task Manager's
// Startup tab and Settings' Startup page write, as reported publicly: a
// binary value named after the Run value or the shortcut's file name,
// whose first byte has its lowest bit set (03, 07) while the entry is
// switched off. 02, 06 or no value at all is on.
bool switchedOff(StartSource source, const std::wstring& name)
{
    const bool user = source == StartSource::StartupFolder || source == StartSource::RunUser;
    const bool folder = source == StartSource::StartupFolder || source == StartSource::AllUsersStartupFolder;
    const std::wstring list = std::wstring(kApprovedKey)
        + (folder                                    ? L"StartupFolder"
               : source == StartSource::RunMachine32 ? L"Run32"
                                                     : L"Run");
    HKEY key = nullptr;
    if (RegOpenKeyExW(user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, list.c_str(), 0,
                      KEY_QUERY_VALUE | (user ? 0 : KEY_WOW64_64KEY), &key)
        != ERROR_SUCCESS)
        return false;
    BYTE data[64] = {};
    DWORD size = sizeof data;
    const LONG status = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, data, &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && size > 0 && (data[0] & 1) != 0;
}
