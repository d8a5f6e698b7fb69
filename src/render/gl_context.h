#pragma once

#include <windows.h>

// The display window's device context with an OpenGL rendering context
// made current on the calling thread.
class GlContext {
public:
    static constexpr int kNoPixelFormat = -1;
    static constexpr int kNoContext = -2;

    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // 0 with the context current; kNoPixelFormat or kNoContext when the
    // window's device context cannot be given one.
    int init(HWND targetWindow);
    void swapBuffers();
    // Unbinds and deletes the rendering context, for a window that ends
    // before the process does; the strip's lives as long as the process.
    void deleteRenderingContext();

    HWND window = nullptr;
    HGLRC glContext = nullptr;
    HDC deviceContext = nullptr;
};

// Pixel-space projection over the whole client area, width x height
// physical pixels, y downwards, and the fixed texturing and blending state
// every frame relies on.
void setupProjection(int width, int height);
