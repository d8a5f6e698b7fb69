#pragma once

#include "render/display_scale.h"

#include <windows.h>

constexpr char kDisplayClassName[] = "MAINWINDOW_CLASSNAME";
constexpr char kDisplayTitle[] = "Halvesta";
// Layered for the colour key, click-through, no taskbar button, above all
// other windows.
constexpr DWORD kDisplayExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;

// Registers `className` as the strip's class is registered (its own device
// context, nothing more) and makes a popup of `size` at the screen's
// corner, not yet shown; null on failure.
HWND createDisplayWindow(const char* className, WNDPROC procedure, DWORD extendedStyle, const char* title,
                         StripSize size);

// Makes pixels of the key colour holes in a window of that style; every
// other pixel is opaque.
void applyColorKey(HWND window);

// What Windows has told the strip about who can see it, each kept on its
// own: fast user switching sends a connect before the unlock.
struct SessionView {
    bool locked = false;
    bool disconnected = false;
    bool displayOff = false;
};

// The display settings whose changes the window accepts: the session's own
// display (Windows 8 and later) and the monitor's power.
extern const GUID kSessionDisplayStatus;
extern const GUID kMonitorPowerOn;

// The display window's notices so far, all false when the process starts.
SessionView& sessionView();

// Turns a close request into the end of the frame loop; the loop destroys
// the window once it has finished. Also keeps sessionView up to date, and
// follows a change of display scale on the StripScale attached to it.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
