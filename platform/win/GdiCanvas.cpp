#include "GdiCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

constexpr BYTE kOpaque = 255;
constexpr LONG kCoordinateLimit = (1 << 27) - 1;

// Steps k in [0, count) for which start + step * k lies in [0, extent).
void StepsInside(long long start, int step, long long extent, long long count, long long& first, long long& last)
{
    if (step > 0) {
        first = std::max(0LL, -start);
        last = std::min(count, extent - start);
    } else {
        first = std::max(0LL, start - extent + 1);
        last = std::min(count, start + 1);
    }
}

}  // namespace

GdiCanvas::GdiCanvas(DeviceContext& dc) : m_image(dc.presented)
{
    if (m_image.width != dc.width || m_image.height != dc.height)
        m_image.Reset(dc.width, dc.height);
}

void GdiCanvas::Fill(const RECT& rect, COLORREF color)
{
    const long long left = std::max<long long>(rect.left, 0);
    const long long top = std::max<long long>(rect.top, 0);
    const long long right = std::min<long long>(rect.right, m_image.width);
    const long long bottom = std::min<long long>(rect.bottom, m_image.height);
    for (long long y = top; y < bottom; ++y)
        for (long long x = left; x < right; ++x)
            Plot(x, y, color);
}

bool GdiCanvas::Addressable(POINT p)
{
    return p.x >= -kCoordinateLimit && p.x <= kCoordinateLimit && p.y >= -kCoordinateLimit &&
           p.y <= kCoordinateLimit;
}

// Bresenham's line in closed form: pixel k along the major axis is offset along the minor
// axis by k * minor / major rounded half up. That lets the loop visit only the steps whose
// major coordinate lies in the drawable, however far outside the end points are.
void GdiCanvas::Line(POINT from, POINT to, COLORREF color)
{
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0 || !Addressable(from) || !Addressable(to))
        return;
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const long long majorStart = xMajor ? from.x : from.y;
    const long long minorStart = xMajor ? from.y : from.x;
    long long first = 0;
    long long last = 0;
    StepsInside(majorStart, majorStep, xMajor ? m_image.width : m_image.height, major, first, last);
    for (long long k = first; k < last; ++k) {
        const long long a = majorStart + majorStep * k;
        const long long b = minorStart + minorStep * ((2 * k * minor + major) / (2 * major));
        if (xMajor)
            Plot(a, b, color);
        else
            Plot(b, a, color);
    }
}

void GdiCanvas::Plot(long long x, long long y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height)
        return;
    const long long row = m_image.height - 1 - y;
    const std::size_t at = static_cast<std::size_t>((row * m_image.width + x) * DrawableImage::kBytesPerPixel);
    m_image.rgba[at] = GetRValue(color);
    m_image.rgba[at + 1] = GetGValue(color);
    m_image.rgba[at + 2] = GetBValue(color);
    m_image.rgba[at + 3] = kOpaque;
}
