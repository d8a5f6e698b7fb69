#include "app/app.h"

#include "render/display_window.h"
#include "render/strip_geometry.h"

int App::createWindow()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);

    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kDisplayClassName;
    if (!RegisterClassA(&windowClass))
        return -1;

    const HWND created = CreateWindowExA(kDisplayExStyle, kDisplayClassName, kDisplayTitle, WS_POPUP, 0, 0, kStripWidth,
                                         kStripHeight, nullptr, nullptr, instance, nullptr);
    if (!created)
        return -1;
    window = created;

    context.init(window);
    setupProjection();

    applyColorKey(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    // Shown without activation: the strip never takes the keyboard.
    ShowWindow(window, SW_SHOWNA);
    return 0;
}
