// The floor: the least any program pays for this design. Same window,
// pixel format, context and GL state, tray icon and menu, atlas, COM
// apartment, session and display notices, and per
// turn the same queries, formatting into fixed buffers, shadow and colour
// passes in immediate mode, present and 16 ms sleep; at the screen's DPI,
// the window, atlas, lines and shadow scaled as the program scales them.
// Written as plainly as possible so the benchmark's difference is what the
// real program adds.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>
#include <objbase.h>
#include <versionhelpers.h>
#include <wtsapi32.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "stb/png_files.h"

#include "app/frame_timing.h"
#include "program_files.h"
#include "render/display_window.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

// The atlas texture that drawLine binds for every line.
static GLuint texture;
static int atlasWidth, atlasHeight;
// The ratio of the screen's DPI to 96, set once in main.
static double scale = 1.0;
// The side of one atlas cell in pixels: 24 at 96 DPI, scaled in main.
static int cell = 24;

static LRESULT CALLBACK floorWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // Posting quit ends the frame loop; the window is destroyed after the loop.
    if (m == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

// Default handling only, so clicking the icon does nothing here.
static LRESULT CALLBACK floorTrayProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(w, m, wp, lp);
}

static void drawLine(const char* text, int x, int y)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    // Each glyph is a square 24 px on a side times scale (36 px at 144 DPI, where scale is 1.5),
    // and the pen advances by that same amount.
    const float size = static_cast<float>(24.0 * scale);
    float penX = static_cast<float>(x);
    const float top = static_cast<float>(y), bottom = top + size;
    for (const char* c = text; *c; ++c) {
        // Codes start at 32 and run 19 cells to a row: 'A' (65) gives index 33, which is column
        // 14, row 1.
        const int index = static_cast<signed char>(*c) - 32;
        const int col = index % 19, row = index / 19;
        // The texture coordinates are the cell's pixel edges divided by the atlas size.
        const float u0 = static_cast<float>(col * cell) / static_cast<float>(atlasWidth);
        const float u1 = static_cast<float>((col + 1) * cell) / static_cast<float>(atlasWidth);
        const float v0 = static_cast<float>(row * cell) / static_cast<float>(atlasHeight);
        const float v1 = static_cast<float>((row + 1) * cell) / static_cast<float>(atlasHeight);
        glTexCoord2f(u0, v0);
        glVertex2f(penX, top);
        glTexCoord2f(u1, v0);
        glVertex2f(penX + size, top);
        glTexCoord2f(u1, v1);
        glVertex2f(penX + size, bottom);
        glTexCoord2f(u0, v1);
        glVertex2f(penX, bottom);
        penX += size;
    }
    glEnd();
}

static int scaled(double length)
{
    // Rounded to nearest: at scale 1.25, 10 becomes 12.5 and then 13.
    return static_cast<int>(std::lround(length * scale));
}

static void drawItem(const char* text, int x, int y)
{
    // The shadow is near-black, not black, because pure black is the window's colour key and would
    // show as a hole.
    glColor3f(0.01f, 0.01f, 0.01f);
    // The shadow sits one scaled pixel right and down (2 at scale 1.5, since 1.5 rounds to 2) and
    // is drawn first, so the coloured text lies over it.
    drawLine(text, scaled(x) + scaled(1), scaled(y) + scaled(1));
    glColor3f(1.0f, 0.5f, 0.0f);
    drawLine(text, scaled(x), scaled(y));
}

int main()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    // CS_OWNDC keeps one DC for the window, so the DC taken once after creation stays valid for
    // the context and for SwapBuffers.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = floorWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "MAINWINDOW_CLASSNAME";
    RegisterClassA(&wc);
    // The screen's DPI, as Wine and Windows before 8.1 give it; a preset
    // scale's own atlas.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // 96 DPI is 100 %, so 120 DPI gives 1.25.
    scale = dpi / 96.0;
    cell = scaled(24);
    // 600 x 100 at 96 DPI, and 750 x 125 at 120 DPI.
    const int width = scaled(600), height = scaled(100);
    // The atlas file is named for the scale's percentage, 125 at 120 DPI.
    const std::string atlas = scaledAtlasFile(scaled(100));
    HWND window =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, "MAINWINDOW_CLASSNAME",
                        "Halvesta", WS_POPUP, 0, 0, width, height, nullptr, nullptr, instance, nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    wglMakeCurrent(dc, wglCreateContext(dc));
    // The same projection and blend state as setupProjection.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Black pixels become holes; the clear colour is black, so any pixel no text covers is
    // see-through.
    SetLayeredWindowAttributes(window, RGB(0, 0, 0), 0, LWA_COLORKEY);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    // SW_SHOWNA shows the window without taking activation.
    ShowWindow(window, SW_SHOWNA);
    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    // On Windows 8 and later the session display notice, otherwise the monitor power notice, as
    // the program registers them.
    const HPOWERNOTIFY displayNotice = RegisterPowerSettingNotification(
        window, IsWindows8OrGreater() ? &kSessionDisplayStatus : &kMonitorPowerOn, DEVICE_NOTIFY_WINDOW_HANDLE);

    unsigned char* pixels = loadPngRgba(atlas.c_str(), atlasWidth, atlasHeight);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest filtering keeps glyph edges sharp when cells map to whole pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasWidth, atlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // glTexImage2D has copied the pixels by the time it returns, so stb's buffer can go.
    freePngPixels(pixels);

    WNDCLASSA tc = {};
    tc.lpfnWndProc = floorTrayProc;
    tc.hInstance = instance;
    tc.lpszClassName = "FLOOR_TRAY_CLASSNAME";
    RegisterClassA(&tc);
    HWND trayWindow = CreateWindowExA(0, "FLOOR_TRAY_CLASSNAME", "", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    NOTIFYICONDATAA nid = {};
    nid.cbSize = sizeof nid;
    nid.hWnd = trayWindow;
    nid.uID = 1;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_USER + 1;
    // LR_LOADFROMFILE resolves the name against the working directory.
    nid.hIcon = static_cast<HICON>(LoadImageA(instance, "icon.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    std::strcpy(nid.szTip, "Halvesta is Running...");
    Shell_NotifyIconA(NIM_ADD, &nid);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10001, "About Halvesta");
    AppendMenuA(menu, MF_STRING, 10002, "Check For Updates");
    AppendMenuA(menu, MF_SEPARATOR, 1, "");
    AppendMenuA(menu, MF_STRING, 10003, "Hide Halvesta");
    AppendMenuA(menu, MF_STRING, 10004, "Close");

    // "Time HH:MM:SS" is 13 characters plus the terminator, hence 14.
    char date[32], clock[14], battery[48];
    MSG msg = {};
    bool running = true;
    while (running) {
        // Drains every waiting message first; on WM_QUIT, one more frame is still drawn before the
        // loop ends.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                running = false;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Top-most and full size are asserted again on every turn.
        SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOACTIVATE);

        FRAME_PART_BEGIN(Update);
        SYSTEM_POWER_STATUS power;
        if (!GetSystemPowerStatus(&power)) {
            std::strcpy(battery, "Battery N/A");
        } else {
            // ACLineStatus is 0 on battery and 1 on mains; any other value, 255 included, is
            // "Unknown".
            const char* mains = power.ACLineStatus == 0 ? "On Battery"
                : power.ACLineStatus == 1               ? "Plugged In"
                                                        : "Unknown";
            // A percentage of 255 (unknown) or anything above 100 prints N/A.
            if (power.BatteryLifePercent > 100)
                std::snprintf(battery, sizeof battery, "Battery N/A (%s)", mains);
            else
                std::snprintf(battery, sizeof battery, "Battery %d%% (%s)", power.BatteryLifePercent, mains);
        }
        // The clock is read separately for the date and for the time, matching the per-line
        // queries.
        std::time_t now = std::time(nullptr);
        std::strftime(date, sizeof date, "Date %Y-%m-%d", std::localtime(&now));
        now = std::time(nullptr);
        std::strftime(clock, sizeof clock, "Time %H:%M:%S", std::localtime(&now));
        FRAME_PART_END(Update);

        FRAME_PART_BEGIN(Render);
        // Clearing to the key colour makes the whole strip transparent before the lines are drawn.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Unscaled rows 10, 32 and 54, 22 px apart; at scale 1.5 they fall at 15, 48 and 81.
        drawItem(battery, 10, 54);
        drawItem(date, 10, 10);
        drawItem(clock, 10, 32);
        FRAME_PART_END(Render);

        FRAME_PART_BEGIN(Present);
        SwapBuffers(dc);
        FRAME_PART_END(Present);
        FRAME_PRESENTED();
        FRAME_TURN_ENDED(window);
        // The sleep caps the loop at about 60 turns a second.
        Sleep(16);
    }
    // The rendering context is left to die with the process.
    glDeleteTextures(1, &texture);
    WTSUnRegisterSessionNotification(window);
    UnregisterPowerSettingNotification(displayNotice);
    DestroyWindow(window);
    FRAME_TIMING_REPORT();
    Shell_NotifyIconA(NIM_DELETE, &nid);
    DestroyMenu(menu);
    CoUninitialize();
    return 0;
}
