/*
 * Keeps the life of a device context: creation, resizing, the choice of a pixel format, presenting
 * and deletion. A DC starts with a size but no GL surface; SetPixelFormat creates the surface, and
 * SwapBuffers needs it to fill the presented image. Formats come from the active GL back end and
 * are numbered from 1, so each use as an index subtracts one.
 */
#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "DeviceContext.h"
#include "GdiFont.h"
#include "NoThrow.h"
#include "RenderContext.h"
#include "WinBackend.h"

namespace {

// Logical inches of a screen at the standard density; a window's DC scales them by the density
// of the screen the window is on, a memory DC keeps them.
constexpr int kPixelsPerInch = 96;
// A format short of a requested bit counts far more than one with bits to spare.
constexpr int kMissingBitWeight = 1000;

// Cost of one bit count. Wanting 24 bits costs 8000 when 16 are offered, 8 when 32 are offered and
// 0 for an exact match, so one missing bit outweighs many spare ones.
int Shortfall(int wanted, int offered)
{
    return offered < wanted ? (wanted - offered) * kMissingBitWeight : offered - wanted;
}

DWORD RequiredFlags(const PIXELFORMATDESCRIPTOR& wanted)
{
    // Only these flags can rule a format out; others in the request are ignored. A DONTCARE flag
    // wins over its own requirement: DOUBLEBUFFER together with DOUBLEBUFFER_DONTCARE also accepts
    // single-buffered formats.
    DWORD required = wanted.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI |
                                       PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_STEREO);
    if (wanted.dwFlags & PFD_DOUBLEBUFFER_DONTCARE)
        required &= ~PFD_DOUBLEBUFFER;
    if (wanted.dwFlags & PFD_STEREO_DONTCARE)
        required &= ~PFD_STEREO;
    return required;
}

// Lower is better; -1 when the format cannot serve the request at all.
int MatchScore(const PIXELFORMATDESCRIPTOR& wanted, const PIXELFORMATDESCRIPTOR& offered)
{
    // One required flag that is not offered, or another pixel type, excludes the format however
    // well its bit counts fit.
    if ((RequiredFlags(wanted) & ~offered.dwFlags) != 0 || wanted.iPixelType != offered.iPixelType)
        return -1;
    const int depth = (wanted.dwFlags & PFD_DEPTH_DONTCARE) ? 0 : Shortfall(wanted.cDepthBits, offered.cDepthBits);
    return Shortfall(wanted.cColorBits, offered.cColorBits) + Shortfall(wanted.cAlphaBits, offered.cAlphaBits) +
           Shortfall(wanted.cStencilBits, offered.cStencilBits) + depth;
}

int PixelsPerInch(const DeviceContext& dc)
{
    if (dc.window == nullptr)
        return kPixelsPerInch;
    // A ratio of 1.5 gives 144; rounding keeps fractional ratios from being cut down to the
    // integer below.
    return static_cast<int>(std::lround(kPixelsPerInch * win::GetWindowBackend().DevicePixelRatio(dc.window)));
}

bool ValidFormat(int format)
{
    // The lower bound is tested first because a negative number cast to size_t would become huge.
    return format >= 1 && static_cast<std::size_t>(format) <= ActiveGLBackend().PixelFormats().size();
}

}  // namespace

HDC CreateOffscreenDC(int width, int height)
{
    if (width < 0 || height < 0)
        return nullptr;
    return NoThrow<HDC>(nullptr, [&] {
        auto dc = std::make_unique<DeviceContext>();
        dc->width = width;
        dc->height = height;
        // Font and drawing state are set before the DC gets a handle, so callers never see one
        // without its defaults.
        dc->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        dc->gdi = InitialDrawState();
        return DeviceContexts().Add(std::move(dc));
    });
}

BOOL ResizeDrawable(HDC hdc, int width, int height)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || width < 0 || height < 0)
        return FALSE;
    // The surface is resized first; if it refuses, the recorded size still describes the old
    // drawable. Before SetPixelFormat there is no surface and just the numbers change.
    if (dc->surface && !dc->surface->Resize(width, height))
        return FALSE;
    dc->width = width;
    dc->height = height;
    return TRUE;
}

BOOL GetDrawableSize(HDC hdc, SIZE* size)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || size == nullptr)
        return FALSE;
    *size = {dc->width, dc->height};
    return TRUE;
}

BOOL DeleteDC(HDC hdc)
{
    if (DeviceContexts().Find(hdc) == nullptr)
        return FALSE;
    // The order matters: the binding is dropped while the DC is still in the table, then every
    // context that names this DC forgets it, and only then is the DC removed. Removing it earlier
    // would leave contexts pointing at a dead handle.
    if (ThreadBinding().dc == hdc)
        BindContext(nullptr, nullptr);
    RenderContexts().ForEach([&](HGLRC, RenderContext& rc) {
        if (rc.dc == hdc)
            rc.dc = nullptr;
    });
    DeviceContexts().Remove(hdc);
    return TRUE;
}

BOOL GetPresentedImage(HDC hdc, DrawableImage* image)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || image == nullptr)
        return FALSE;
    return NoThrow<BOOL>(FALSE, [&] {
        *image = dc->presented;
        return TRUE;
    });
}

int GetDeviceCaps(HDC hdc, int index)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr)
        return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return PixelsPerInch(*dc);
    case HORZRES:
        return dc->width;
    case VERTRES:
        return dc->height;
    default:
        return 0;
    }
}

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    if (DeviceContexts().Find(hdc) == nullptr || ppfd == nullptr)
        return 0;
    const auto& formats = ActiveGLBackend().PixelFormats();
    int best = 0;
    int bestScore = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const int score = MatchScore(*ppfd, formats[i]);
        // The strict comparison keeps the earlier format on a tie. If none qualifies, best stays
        // 0, the number for no format.
        if (score >= 0 && score < bestScore) {
            best = static_cast<int>(i) + 1;
            bestScore = score;
        }
    }
    return best;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || !ValidFormat(format))
        return FALSE;
    if (dc->pixelFormat != 0)
        return dc->pixelFormat == format;
    return NoThrow<BOOL>(FALSE, [&] {
        // The surface is built at the DC's current size; a DC that belongs to a window gets one
        // tied to that window.
        dc->surface = dc->window != nullptr
                          ? ActiveGLBackend().CreateWindowSurface(dc->window, format, dc->width, dc->height)
                          : ActiveGLBackend().CreateSurface(format, dc->width, dc->height);
        if (!dc->surface)
            return FALSE;
        // Set only once the surface exists, so a nonzero format implies a surface. SwapBuffers
        // relies on this when it uses dc->surface without a check.
        dc->pixelFormat = format;
        return TRUE;
    });
}

int GetPixelFormat(HDC hdc)
{
    const DeviceContext* dc = DeviceContexts().Find(hdc);
    return dc == nullptr ? 0 : dc->pixelFormat;
}

int DescribePixelFormat(HDC hdc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* ppfd)
{
    if (DeviceContexts().Find(hdc) == nullptr)
        return 0;
    const auto& formats = ActiveGLBackend().PixelFormats();
    // With a null descriptor the format number is not checked, so a caller can ask for the count
    // alone.
    if (ppfd != nullptr) {
        if (!ValidFormat(format))
            return 0;
        std::memcpy(ppfd, &formats[static_cast<std::size_t>(format - 1)],
                    std::min<std::size_t>(bytes, sizeof(PIXELFORMATDESCRIPTOR)));
    }
    return static_cast<int>(formats.size());
}

BOOL SwapBuffers(HDC hdc)
{
    DeviceContext* dc = DeviceContexts().Find(hdc);
    if (dc == nullptr || dc->pixelFormat == 0)
        return FALSE;
    return NoThrow<BOOL>(FALSE, [&] {
        // When this DC is already bound, its surface can be presented as it is. Otherwise the
        // context that last drew here is bound first, by a local object that lives until Present
        // has returned.
        if (ThreadBinding().dc == hdc)
            return dc->surface->Present(dc->presented) ? TRUE : FALSE;
        if (RenderContexts().Find(dc->lastContext) == nullptr) {
            // No context ever drew here: the drawable holds nothing yet.
            dc->presented.Reset(dc->width, dc->height);
            return TRUE;
        }
        const ScopedBinding binding(hdc, dc->lastContext);
        return binding.Bound() && dc->surface->Present(dc->presented) ? TRUE : FALSE;
    });
}
