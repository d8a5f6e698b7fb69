// The primary display's DPI and the strip's response to a new scale.
#include "render/strip_scale.h"

#include "render/bitmap_font.h"
#include "render/gl_context.h"
#include "render/system_function.h"

namespace {

// MDT_EFFECTIVE_DPI, from a header older SDKs lack.
constexpr int kEffectiveDpi = 0;

using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Looked up once, at run time: Vista, 7 and 8 have no shcore.
DpiForMonitor dpiForMonitor()
{
    // The static lookup runs on the first call only; without shcore, LoadLibraryA gives null,
    // systemFunction then gives null, and every later call returns that null.
    static const DpiForMonitor found = systemFunction<DpiForMonitor>(LoadLibraryA("shcore.dll"), "GetDpiForMonitor");
    return found;
}

HMONITOR primaryMonitor()
{
    // The primary monitor's top-left is the screen origin, so (0,0) lies on it.
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

} // namespace

int primaryDisplayDpi()
{
    if (const DpiForMonitor query = dpiForMonitor()) {
        UINT x = 0;
        UINT y = 0;
        // A failed call or a zero answer falls through to the screen DC's LOGPIXELSX.
        if (SUCCEEDED(query(primaryMonitor(), kEffectiveDpi, &x, &y)) && x > 0)
            return static_cast<int>(x);
    }
    int dpi = 0;
    if (const HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

void placeStrip(HWND window, DisplayScale scale)
{
    const StripSize size = scaledStripSize(scale);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, size.width, size.height, SWP_NOACTIVATE);
}

void rescaleStrip(HWND window, StripScale& strip, DisplayScale scale)
{
    // Compared before strip.scale is overwritten, so the font is reloaded only for a scale that
    // differs.
    const bool changed = scale != strip.scale;
    strip.scale = scale;
    placeStrip(window, scale);
    RECT client = {};
    GetClientRect(window, &client);
    // The client area is read after SetWindowPos, so the viewport matches the window's new size.
    setupProjection(client.right, client.bottom);
    if (changed && strip.font)
        strip.font->loadForScale(scale);
}

void attachStripScale(HWND window, StripScale* strip)
{
    // Stores the pointer itself, not a copy. Until this is called, GWLP_USERDATA holds 0 and
    // attachedStripScale returns null.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(strip));
}

StripScale* attachedStripScale(HWND window)
{
    return reinterpret_cast<StripScale*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}
