// Startup-folder shortcuts and Run values read, and those that start a halvesta.exe kept.
#include "check/doctor/start_entries_windows.h"

#include "check/core/paths.h"
#include "check/doctor/machine_platform.h"
#include "check/doctor/startup_approved_windows.h"
#include "config/wide_text.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <optional>

namespace {

// Under Software, and under Software\WOW6432Node for 32-bit programs.
const char kRunKey[] = "Microsoft\\Windows\\CurrentVersion\\Run";

// Releases its one COM pointer at scope end, so readShortcut can return at any failed step without
// leaking.
template <typename Interface>
struct Released {
    Interface* pointer = nullptr;
    ~Released()
    {
        if (pointer)
            pointer->Release();
    }
};

std::wstring expanded(const std::wstring& text)
{
    // The first call, with no buffer, returns the size needed in characters including the
    // terminator; zero means failure, and the text is returned unexpanded. The resize drops the
    // terminator.
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0)
        return text;
    std::wstring out(size, L'\0');
    ExpandEnvironmentStringsW(text.c_str(), &out[0], size);
    out.resize(wcsnlen(out.c_str(), out.size()));
    return out;
}

// The exe a shortcut starts and its "Start in"; nothing when the shortcut
// cannot be read or points at no file. Never resolved: that may search
// the disks or ask the user.
std::optional<StartEntry> readShortcut(const std::wstring& file)
{
    Released<IShellLinkW> link;
    Released<IPersistFile> persist;
    // Each step runs only when the one before succeeded, and the .lnk file is loaded read-only.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.pointer)))
        || FAILED(link.pointer->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.pointer)))
        || FAILED(persist.pointer->Load(file.c_str(), STGM_READ)))
        return std::nullopt;
    wchar_t target[MAX_PATH] = L"";
    wchar_t startIn[MAX_PATH] = L"";
    // GetPath returns S_FALSE when the shortcut has no file path, so anything but S_OK rejects the
    // shortcut.
    if (link.pointer->GetPath(target, MAX_PATH, nullptr, 0) != S_OK
        || FAILED(link.pointer->GetWorkingDirectory(startIn, MAX_PATH)))
        return std::nullopt;
    StartEntry entry;
    entry.location = utf8FromWide(file.c_str());
    entry.program = utf8FromWide(target);
    // "Start in" may hold environment variables, so it is expanded.
    entry.startIn = utf8FromWide(expanded(startIn).c_str());
    return entry;
}

void addShortcuts(int folderId, StartSource source, std::vector<StartEntry>& entries)
{
    wchar_t folder[MAX_PATH];
    // SHGetFolderPathW needs a buffer of MAX_PATH characters.
    if (FAILED(SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return;
    const std::wstring base = std::wstring(folder) + L"\\";
    WIN32_FIND_DATAW found;
    // Only .lnk files directly in the folder are read, not those in subfolders. An empty or
    // missing folder returns here.
    const HANDLE search = FindFirstFileW((base + L"*.lnk").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // continue inside do-while still reaches FindNextFileW, so a directory named *.lnk is
        // skipped without ending the search.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        if (std::optional<StartEntry> entry = readShortcut(base + found.cFileName)) {
            entry->source = source;
            // StartupApproved lists shortcuts by file name with the extension, as found gives it.
            entry->switchedOff = switchedOff(source, found.cFileName);
            entries.push_back(*entry);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// `rootName` and `software` name the key the view opens, for people.
void addRunValues(HKEY root, REGSAM view, StartSource source, const char* rootName, const char* software,
                  std::vector<StartEntry>& entries)
{
    // runKey is the relative path that is opened, while keyName is only the full name shown to
    // people. Widening char by char below works because the path is ASCII.
    const std::string runKey = std::string("Software\\") + kRunKey;
    const std::string keyName = std::string(rootName) + "\\" + software + "\\" + kRunKey;
    HKEY key = nullptr;
    // view picks the 64-bit or 32-bit registry view; 0 for the user's key keeps the default view.
    if (RegOpenKeyExW(root, std::wstring(runKey.begin(), runKey.end()).c_str(), 0, KEY_QUERY_VALUE | view, &key)
        != ERROR_SUCCESS)
        return;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, &longestData,
                         nullptr, nullptr)
        == ERROR_SUCCESS) {
        // Sized from the key's longest name (in characters) and longest data (in bytes), as in
        // forEachTextValue. The sizes are reset on each pass, and failed or non-text values are
        // skipped.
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
            if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
                continue;
            // The command ends at its first NUL within the stored length. REG_EXPAND_SZ commands
            // are expanded before their program is taken out.
            std::wstring command(data.c_str(), wcsnlen(data.c_str(), dataSize / sizeof(wchar_t)));
            if (type == REG_EXPAND_SZ)
                command = expanded(command);
            StartEntry entry;
            entry.source = source;
            // The location is the shown key name plus the value name, for example
            // HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\NAME.
            entry.location = keyName + "\\" + utf8FromWide(std::wstring(name.c_str(), nameSize).c_str());
            entry.program = commandProgram(utf8FromWide(command.c_str()));
            entry.switchedOff = switchedOff(source, std::wstring(name.c_str(), nameSize));
            entries.push_back(entry);
        }
    }
    // The key is closed whether or not the query succeeded.
    RegCloseKey(key);
}

} // namespace

std::vector<StartEntry> startEntries(const std::string& folder)
{
    std::vector<StartEntry> all;
    // The two Startup folders come first, then the user's Run key and the machine's 64-bit and
    // 32-bit views. The result keeps that order.
    addShortcuts(CSIDL_STARTUP, StartSource::StartupFolder, all);
    addShortcuts(CSIDL_COMMON_STARTUP, StartSource::AllUsersStartupFolder, all);
    addRunValues(HKEY_CURRENT_USER, 0, StartSource::RunUser, "HKEY_CURRENT_USER", "Software", all);
    addRunValues(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, StartSource::RunMachine64, "HKEY_LOCAL_MACHINE", "Software", all);
    addRunValues(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, StartSource::RunMachine32, "HKEY_LOCAL_MACHINE",
                 "Software\\WOW6432Node", all);
    std::vector<StartEntry> halvesta;
    for (StartEntry& entry : all)
        if (namesProgram(entry.program)) {
            entry.thisCopy = sameFolder(folderOf(entry.program), folder);
            halvesta.push_back(entry);
        }
    return halvesta;
}
