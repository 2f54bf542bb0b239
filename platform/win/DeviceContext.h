#pragma once
// A device context and the drawable behind it.
#include <memory>

#include "DrawableImage.h"
#include "GLBackend.h"
#include "GdiDrawObjects.h"
#include "HandleTable.h"
#include "WinTypes.h"

struct DeviceContext {
    int width = 0;
    int height = 0;
    int pixelFormat = 0;                       // 0 until SetPixelFormat
    std::unique_ptr<GLBackendSurface> surface; // exists from SetPixelFormat on
    HFONT font = nullptr;                      // selected font
    GdiDrawState gdi;                          // selected pen, brush, palette; pen position
    DrawableImage presented;
    HGLRC lastContext = nullptr;               // lets SwapBuffers present when none is current
    HWND window = nullptr;                     // the window whose own DC this is; null offscreen
};

HandleTable<HDC, DeviceContext>& DeviceContexts();
