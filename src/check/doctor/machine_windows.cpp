// The doctor on Windows: the icon, the login entries, a running copy, the
// graphics, the display, the clock and the battery as Windows tells them.
#include "check/doctor/machine_platform.h"

#include "check/core/paths.h"
#include "check/core/utc_offset.h"
#include "check/doctor/color_key_windows.h"
#include "check/doctor/compatibility_windows.h"
#include "check/doctor/doctor.h"
#include "check/doctor/graphics_windows.h"
#include "check/doctor/start_entries_windows.h"
#include "check/preview/item_texts.h"
#include "config/wide_text.h"
#include "program_files.h"
#include "render/display_window.h"
#include "render/strip_scale.h"
#include "render/system_function.h"
#include "render/system_power.h"
#include "tray/tray_icon.h"

#include <windows.h>

#include <objbase.h>

#include <cstdlib>
#include <ctime>

namespace {

bool iconLoads(const std::string& path)
{
    // The icon is loaded with the tray's own loader only to learn whether it can be, and is
    // destroyed at once.
    const HICON icon = loadIconFile(path.c_str());
    if (icon)
        DestroyIcon(icon);
    return icon != nullptr;
}

void readRunningCopy(WindowsFacts& facts)
{
    // Opened, never created: the guard stays the running copy's alone.
    const HANDLE guard = OpenMutexA(SYNCHRONIZE, FALSE, kSingleInstanceMutex);
    // ERROR_ACCESS_DENIED means the mutex exists but this process may not open it, so a copy is
    // still running.
    facts.running = guard != nullptr || GetLastError() == ERROR_ACCESS_DENIED;
    if (guard)
        CloseHandle(guard);
    if (!facts.running)
        return;
    DWORD processId = 0;
    // The running copy's folder is found through its strip window's class name. Any failure from
    // here on leaves runningFolder untouched while running stays true.
    const HWND strip = FindWindowA(kDisplayClassName, nullptr);
    if (!strip || !GetWindowThreadProcessId(strip, &processId))
        return;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return;
    wchar_t image[MAX_PATH * 2];
    // Both the buffer and the size passed in and out are counted in wide characters.
    DWORD size = MAX_PATH * 2;
    if (QueryFullProcessImageNameW(process, 0, image, &size))
        facts.runningFolder = folderOf(utf8FromWide(image));
    CloseHandle(process);
}

// DPI-aware as the strip is by its manifest, so that the test windows
// and the captures are in the display's own pixels, as the strip's are:
// per-monitor (V2 from Windows 10 1703, V1 from 1607), else system aware.
void becomeDpiAware()
{
    using SetThreadContext = HANDLE(WINAPI*)(HANDLE);
    using SetProcessAware = BOOL(WINAPI*)();
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto setThread = systemFunction<SetThreadContext>(user32, "SetThreadDpiAwarenessContext");
    const auto setProcess = systemFunction<SetProcessAware>(user32, "SetProcessDPIAware");
    // These are the thread contexts -4 and -3, tried in that order, and the first one the thread
    // accepts ends the call. Only when neither is accepted does the process fall back to
    // SetProcessDPIAware.
    for (const INT_PTR context : {-4, -3})
        if (setThread && setThread(reinterpret_cast<HANDLE>(context)))
            return;
    if (setProcess)
        setProcess();
}

// The primary monitor's own pixels, and its scale as the strip reads it.
void readDisplay(DisplayFacts& display)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    // The primary monitor always has its origin at 0,0. If the query fails, width and height keep
    // their defaults, and a dpi of 0 leaves the old value too.
    if (GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
        display.width = info.rcMonitor.right - info.rcMonitor.left;
        display.height = info.rcMonitor.bottom - info.rcMonitor.top;
    }
    if (const int dpi = primaryDisplayDpi())
        display.dpi = dpi;
}

void readClock(ClockFacts& clock, ItemTexts& texts)
{
    DYNAMIC_TIME_ZONE_INFORMATION zone = {};
    const DWORD which = GetDynamicTimeZoneInformation(&zone);
    // The zone's key name is used when Windows gives one, else its standard name.
    clock.zone = utf8FromWide(zone.TimeZoneKeyName[0] ? zone.TimeZoneKeyName : zone.StandardName);
    // Bias is UTC minus local time in minutes, so the offset is its negation. For example, a Bias
    // of -60 in daylight time with a DaylightBias of -60 gives bias -120 and an offset of +120. A
    // zone without daylight time adds 0.
    const LONG bias = zone.Bias
        + (which == TIME_ZONE_ID_DAYLIGHT       ? zone.DaylightBias
               : which == TIME_ZONE_ID_STANDARD ? zone.StandardBias
                                                : 0);
    clock.windowsOffsetMinutes = -static_cast<int>(bias);

    // The items' own clock: the C runtime's local time, TZ first.
    const char* tz = std::getenv("TZ");
    // An empty TZ counts as unset.
    if (tz && *tz)
        clock.tz = tz;
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    std::tm utc = {};
    // localtime and gmtime return shared static storage, so each result is copied at once. A null
    // result leaves the zeroed tm.
    if (const std::tm* moment = std::localtime(&now))
        local = *moment;
    if (const std::tm* moment = std::gmtime(&now))
        utc = *moment;
    clock.offsetMinutes = utcOffsetMinutes(local, utc);
    texts = itemTextsAt(local, currentPowerReading());
}

std::string fullFolder(const std::string& folder)
{
    // An empty folder is read as the current one. When the call fails, or the full path does not
    // fit (a size at or over the buffer is the size needed), the folder is returned as given.
    const std::wstring given = wideFromUtf8(folder.empty() ? "." : folder);
    wchar_t full[MAX_PATH * 2];
    const DWORD size = GetFullPathNameW(given.c_str(), MAX_PATH * 2, full, nullptr);
    return size > 0 && size < MAX_PATH * 2 ? utf8FromWide(full) : folder;
}

} // namespace

std::string ownFolder()
{
    wchar_t path[MAX_PATH * 2];
    const DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    // A size equal to the buffer means the name was cut short, so "." is used instead.
    return size == 0 || size >= MAX_PATH * 2 ? std::string(".") : folderOf(utf8FromWide(path));
}

MachineFacts gatherMachineFacts(const std::string& folder, bool flash)
{
    MachineFacts facts = folderFacts(folder);
    // The icon is only test-loaded when folderFacts found the file present.
    if (facts.icon == IconState::Present)
        facts.icon = iconLoads(inFolder(folder, kTrayIconFile)) ? IconState::Loads : IconState::Unloadable;
    // From here on, the start entries and the compatibility lookup use the full path, so that they
    // compare against the absolute paths Windows stores.
    facts.folder = fullFolder(folder);

    WindowsFacts windows;
    // startEntries reads shortcuts through COM. Uninitialize only balances a call that succeeded
    // (S_FALSE included), never one that failed such as a changed apartment mode.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    windows.startEntries = startEntries(facts.folder);
    if (SUCCEEDED(com))
        CoUninitialize();
    readRunningCopy(windows);
    // Awareness must be set before the display is read, so that the size, the dpi and the scale
    // built from them are in the monitor's own pixels.
    becomeDpiAware();
    readDisplay(windows.display);
    const DisplayScale scale = scaleForDpi(windows.display.dpi);
    windows.graphics = graphicsFacts(inFolder(folder, ""), scale);
    // Measuring the colour key shows a window for a moment, so it runs only when flash is asked
    // for.
    if (flash)
        windows.colorKey = measureColorKey(scale);
    windows.compatibility = compatibilityLayers(inFolder(facts.folder, kProgramFile));
    ItemTexts texts;
    readClock(windows.clock, texts);
    windows.battery = texts.battery;
    facts.windows = windows;
    return facts;
}

bool sameFolder(const std::string& a, const std::string& b)
{
    const std::string first = folderForComparing(a);
    const std::string second = folderForComparing(b);
    const std::wstring wideFirst = wideFromUtf8(first);
    const std::wstring wideSecond = wideFromUtf8(second);
    // When either side gives no wide text, the bytes are compared exactly. Otherwise
    // CompareStringOrdinal, with TRUE and -1 lengths, compares the NUL-ended strings ignoring
    // case.
    if (wideFirst.empty() || wideSecond.empty())
        return first == second;
    return CompareStringOrdinal(wideFirst.c_str(), -1, wideSecond.c_str(), -1, TRUE) == CSTR_EQUAL;
}

char folderSeparator()
{
    return '\\';
}
