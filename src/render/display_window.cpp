#include "render/display_window.h"

#include "render/strip_geometry.h"
#include "render/strip_scale.h"

#include <cstring>

// Where the definitions are not in older headers.
#ifndef WM_WTSSESSION_CHANGE
#define WM_WTSSESSION_CHANGE 0x02B1
#endif
#ifndef PBT_POWERSETTINGCHANGE
#define PBT_POWERSETTINGCHANGE 0x8013
#endif
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

const GUID kSessionDisplayStatus = {0x2B84C20E, 0xAD23, 0x4DDF, {0x93, 0xDB, 0x05, 0xFF, 0xBD, 0x7E, 0xFC, 0xA5}};
const GUID kMonitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};

namespace {

SessionView view;

enum SessionChange : WPARAM {
    ConsoleConnect = 0x1,
    ConsoleDisconnect = 0x2,
    RemoteConnect = 0x3,
    RemoteDisconnect = 0x4,
    SessionLock = 0x7,
    SessionUnlock = 0x8,
};

void onSessionChange(WPARAM change)
{
    switch (change) {
    case SessionLock:
        view.locked = true;
        break;
    case SessionUnlock:
        view.locked = false;
        break;
    case ConsoleDisconnect:
    case RemoteDisconnect:
        view.disconnected = true;
        break;
    case ConsoleConnect:
    case RemoteConnect:
        view.disconnected = false;
        break;
    default:
        break;
    }
}

// Either display setting the loop may have asked for: 0 is off; 1 on and 2
// dimmed are both seen.
void onPowerSetting(const POWERBROADCAST_SETTING* setting)
{
    if (!setting || setting->DataLength < sizeof(DWORD))
        return;
    if (!IsEqualGUID(setting->PowerSetting, kSessionDisplayStatus)
        && !IsEqualGUID(setting->PowerSetting, kMonitorPowerOn))
        return;
    DWORD state = 0;
    std::memcpy(&state, setting->Data, sizeof state);
    view.displayOff = state == 0;
}

// Back to the primary screen's corner at the primary's scale: the message
// carries that scale while the strip is on it; on another monitor it is
// that monitor's, and the suggested rectangle is that monitor's too.
void onDpiChanged(HWND window, int messageDpi)
{
    StripScale* strip = attachedStripScale(window);
    if (!strip)
        return;
    const bool onPrimary =
        MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) == MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    rescaleStrip(window, *strip, scaleForDpi(onPrimary ? messageDpi : primaryDisplayDpi()));
}

// A hidden strip may have missed a change of scale.
void onShown(HWND window)
{
    StripScale* strip = attachedStripScale(window);
    if (!strip)
        return;
    const DisplayScale now = scaleForDpi(primaryDisplayDpi());
    if (now != strip->scale)
        rescaleStrip(window, *strip, now);
}

} // namespace

HWND createDisplayWindow(const char* className, WNDPROC procedure, DWORD extendedStyle, const char* title,
                         StripSize size)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    if (!RegisterClassA(&windowClass))
        return nullptr;
    return CreateWindowExA(extendedStyle, className, title, WS_POPUP, 0, 0, size.width, size.height, nullptr, nullptr,
                           instance, nullptr);
}

void applyColorKey(HWND window)
{
    const ColorBytes key = colorBytes(kColorKey);
    SetLayeredWindowAttributes(window, RGB(key.red, key.green, key.blue), 0, LWA_COLORKEY);
}

SessionView& sessionView()
{
    return view;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    // Alt+F4 meant for another window must not end the program; the menu's
    // Close and a WM_CLOSE from elsewhere still do.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        return 0;
    if (message == WM_WTSSESSION_CHANGE) {
        onSessionChange(wParam);
        return 0;
    }
    if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE) {
        onPowerSetting(reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
        return TRUE;
    }
    if (message == WM_DPICHANGED) {
        onDpiChanged(window, LOWORD(wParam));
        return 0;
    }
    if (message == WM_SHOWWINDOW && wParam)
        onShown(window);
    return DefWindowProcA(window, message, wParam, lParam);
}
