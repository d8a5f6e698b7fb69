#include "app/app.h"

#include "render/display_window.h"

int App::createWindow()
{
    const HWND created = createDisplayWindow(kDisplayClassName, mainWindowProc, kDisplayExStyle, kDisplayTitle);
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
