#include "app/app.h"

#include "render/display_window.h"
#include "render/strip_scale.h"

int App::createWindow()
{
    // Drawn at the primary display's scale from the first frame on.
    display.scale = scaleForDpi(primaryDisplayDpi());
    display.font = &font;
    const StripSize size = scaledStripSize(display.scale);
    const HWND created = createDisplayWindow(kDisplayClassName, mainWindowProc, kDisplayExStyle, kDisplayTitle, size);
    if (!created)
        return -1;
    window = created;
    attachStripScale(window, &display);

    context.init(window);
    setupProjection(size.width, size.height);

    applyColorKey(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    // Shown without activation: the strip never takes the keyboard.
    ShowWindow(window, SW_SHOWNA);
    return 0;
}
