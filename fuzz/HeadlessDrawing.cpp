#include "HeadlessDrawing.h"

#include <GL/gl.h>

#include "DrawParams.h"
#include "EnginePixelFormat.h"
#include "Model.h"
#include "Wgl.h"
#include "WinFont.h"
#include "WinGdi.h"

namespace headless_drawing {

namespace {

constexpr int kSide = 32;

bool MakeContextCurrent()
{
    HDC dc = CreateOffscreenDC(kSide, kSide);
    if (dc == nullptr) return false;
    const PIXELFORMATDESCRIPTOR pfd = offscreen_gl::EnginePixelFormat();
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd)) return false;
    HGLRC context = wglCreateContext(dc);
    return context != nullptr && wglMakeCurrent(dc, context);
}

// The stock fonts are made on first use, and making the first starts the font library, which
// seeds its tables from the clock and from the system's random source and allocates as it goes.
// Made here, that happens once before any input: inside the first draw it would move every later
// allocation to another address from run to run.
void MakeStockFonts()
{
    GetStockObject(SYSTEM_FONT);
    GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace

bool Prepare()
{
    static const bool ready = [] {
        MakeStockFonts();
        return MakeContextCurrent();
    }();
    return ready;
}

bool DrawOnce(CModel& model)
{
    if (!Prepare()) return false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CDrawParams params;
    model.Draw(nullptr, &params);
    glFinish();
    return true;
}

}  // namespace headless_drawing
