// The strip's pixel format, GL context and atlas upload tried on a hidden window.
#include "check/doctor/graphics_windows.h"

#include "render/atlas_geometry.h"
#include "render/bitmap_font.h"
#include "render/display_window.h"
#include "render/gl_context.h"
#include "render/opengl.h"
#include "render/strip_geometry.h"

namespace {

// Not the strip's class: nothing may take this window for a running copy.
const char kGraphicsClassName[] = "HalvestaCheckGraphics";

// glGetString gives null on failure, and empty text is returned then.
std::string glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Loads the font as the strip would, for scale and from folder. Status 0 means the atlas was
// uploaded, padded or as it is.
void uploadAtlas(const std::string& folder, DisplayScale scale, GraphicsFacts& facts)
{
    BitmapFont font;
    const int status = font.loadForScale(scale, folder);
    if (status == 0) {
        facts.upload = font.padded ? AtlasUpload::Padded : AtlasUpload::AsItIs;
        facts.atlasCell = font.cellWidth;
        facts.atlasSmoothed = font.filter == AtlasFilter::Linear;
        // Released at once: only the facts are kept, and the context is deleted right after.
        font.release();
        return;
    }
    // Any failing status other than kRefused counts as NotTried.
    facts.upload = status == BitmapFont::kRefused ? AtlasUpload::Refused : AtlasUpload::NotTried;
}

} // namespace

GraphicsFacts graphicsFacts(const std::string& folder, DisplayScale scale)
{
    GraphicsFacts facts;
    // The strip's size and style, never shown.
    const HWND window =
        createDisplayWindow(kGraphicsClassName, DefWindowProcA, WS_EX_TOOLWINDOW, "", scaledStripSize(scale));
    // Without a window, every fact keeps its default value.
    if (!window)
        return facts;
    {
        GlContext context;
        const int status = context.init(window);
        // init's status tells the two failures apart: kNoPixelFormat means no format was set, and
        // any other non-zero status means a format but no context.
        facts.pixelFormat = status != GlContext::kNoPixelFormat;
        facts.context = status == 0;
        // The strings and the upload need a current context, so they are tried only after init
        // succeeds.
        if (facts.context) {
            facts.vendor = glText(GL_VENDOR);
            facts.renderer = glText(GL_RENDERER);
            facts.version = glText(GL_VERSION);
            uploadAtlas(folder, scale, facts);
        }
        // Deleted inside the block, before the window it was made for is destroyed.
        context.deleteRenderingContext();
    }
    DestroyWindow(window);
    // A class cannot be unregistered while a window of it exists, so this comes after
    // DestroyWindow.
    UnregisterClassA(kGraphicsClassName, GetModuleHandleA(nullptr));
    return facts;
}
