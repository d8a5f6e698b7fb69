// Shows a window made as the strip is made for a moment, and reads the
// screen behind it before and while it shows.
#include "check/doctor/color_key_windows.h"

#include "check/doctor/color_key.h"

#include "render/display_window.h"
#include "render/gl_context.h"
#include "render/opengl.h"
#include "render/strip_geometry.h"
#include "render/system_function.h"

namespace {

// Not the strip's class: nothing may take this window for a running copy.
const char kColorKeyClassName[] = "HalvestaCheckColorKey";
// Frames shown at most, waiting for the square to reach the screen.
constexpr int kMostFrames = 30;

// The screen as the user sees it, layered windows included.
RgbaPixels captureScreen(const RECT& area)
{
    RgbaPixels pixels;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (bitmap) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
            GdiFlush();
            const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            const unsigned char* bgra = static_cast<const unsigned char*>(bits);
            pixels = RgbaPixels{width, height, std::vector<unsigned char>(count * 4, 255)};
            for (std::size_t i = 0; i < count; ++i) {
                pixels.rgba[i * 4] = bgra[i * 4 + 2];
                pixels.rgba[i * 4 + 1] = bgra[i * 4 + 1];
                pixels.rgba[i * 4 + 2] = bgra[i * 4];
            }
        }
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    if (memory)
        DeleteDC(memory);
    if (screen)
        ReleaseDC(nullptr, screen);
    return pixels;
}

// Where the desktop is composed (Vista and later, unless Windows 7 runs
// its Basic theme), waits until the latest frames are on the screen.
// Whether it is.
bool waitForComposition()
{
    using IsEnabled = HRESULT(WINAPI*)(BOOL*);
    using Flush = HRESULT(WINAPI*)();
    // Looked up once: the check asks on every frame.
    static const HMODULE dwm = LoadLibraryA("dwmapi.dll");
    static const auto isEnabled = systemFunction<IsEnabled>(dwm, "DwmIsCompositionEnabled");
    static const auto flush = systemFunction<Flush>(dwm, "DwmFlush");
    BOOL composed = FALSE;
    if (isEnabled && flush && SUCCEEDED(isEnabled(&composed)) && composed)
        flush();
    return composed != FALSE;
}

// Key black, as every frame of the strip starts, and the square.
void presentFrame(GlContext& context, const KeySquare& square)
{
    const ColorBytes key = colorBytes(kColorKey);
    glClearColor(key.red / 255.0f, key.green / 255.0f, key.blue / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor3ub(static_cast<GLubyte>(square.color.red), static_cast<GLubyte>(square.color.green),
               static_cast<GLubyte>(square.color.blue));
    glRecti(square.left, square.top, square.left + square.size, square.top + square.size);
    context.swapBuffers();
}

ColorKeyFacts showAndCompare(HWND window, GlContext& context, DisplayScale scale)
{
    // In the window's physical pixels, as the strip draws at this scale.
    const StripSize size = scaledStripSize(scale);
    const KeySquare square{scaledPixels(scale, kKeySquare.left), scaledPixels(scale, kKeySquare.top),
                           scaledPixels(scale, kKeySquare.size), kKeySquare.color};
    setupProjection(size.width, size.height);
    applyColorKey(window);
    presentFrame(context, square);
    RECT area = {};
    GetWindowRect(window, &area);
    const bool composed = waitForComposition();
    const RgbaPixels before = captureScreen(area);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ColorKeyFacts facts;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        MSG message;
        while (PeekMessageA(&message, window, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        presentFrame(context, square);
        Sleep(16);
        if (frame < 2)
            continue;
        waitForComposition();
        facts = colorKeyVerdict(before, captureScreen(area), square);
        if (facts.doubt != ColorKeyDoubt::SquareNotSeen)
            break;
    }
    facts.composed = composed;
    return facts;
}

} // namespace

ColorKeyFacts measureColorKey(DisplayScale scale)
{
    const HWND window =
        createDisplayWindow(kColorKeyClassName, DefWindowProcA, kDisplayExStyle, "", scaledStripSize(scale));
    ColorKeyFacts facts{ColorKeyState::Unknown, ColorKeyDoubt::NoWindow};
    if (window) {
        GlContext context;
        if (context.init(window) == 0)
            facts = showAndCompare(window, context, scale);
        context.deleteRenderingContext();
        DestroyWindow(window);
    }
    UnregisterClassA(kColorKeyClassName, GetModuleHandleA(nullptr));
    return facts;
}
