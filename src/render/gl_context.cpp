/*
 * Binds an OpenGL rendering context to a window's device context and sets the fixed 2D state that
 * frames draw with. init takes the window's DC, sets a double-buffered 32-bit RGBA format with
 * depth and stencil, then creates the context and makes it current. swapBuffers presents, and
 * deleteRenderingContext removes the context early, while the destructor only hands back the DC.
 * setupProjection acts on whatever context is current, so it needs a successful init on the
 * calling thread.
 */
#include "render/gl_context.h"

#include "render/opengl.h"

GlContext::~GlContext()
{
    // The rendering context dies with the process.
    if (deviceContext)
        ReleaseDC(window, deviceContext);
}

int GlContext::init(HWND targetWindow)
{
    window = targetWindow;
    deviceContext = GetDC(window);

    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 24;
    format.cStencilBits = 8;

    // A failed GetDC leaves index at 0, so SetPixelFormat is never called on a null DC.
    const int index = deviceContext ? ChoosePixelFormat(deviceContext, &format) : 0;
    if (index == 0 || !SetPixelFormat(deviceContext, index, &format))
        return kNoPixelFormat;

    glContext = wglCreateContext(deviceContext);
    if (!glContext || !wglMakeCurrent(deviceContext, glContext))
        return kNoContext;
    return 0;
}

void GlContext::swapBuffers()
{
    SwapBuffers(deviceContext);
}

void GlContext::deleteRenderingContext()
{
    if (!glContext)
        return;
    // Unbinding first means the thread is never left with a deleted context current.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(glContext);
    glContext = nullptr;
}

void setupProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, so y grows downwards: at 600 x 100, (0,0) is the top-left
    // pixel and (600,100) the bottom-right.
    gluOrtho2D(0.0, width, height, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_TEXTURE_2D);
    // Modulate multiplies each texel by the current glColor, so the atlas acts as a mask that
    // glColor3f tints.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
