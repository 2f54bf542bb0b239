/*
 * Holds one device-context handle and forwards drawing to the GDI functions. The leading :: is
 * needed wherever a member has the same name, since the member would otherwise hide the GDI
 * function.
 */
#include "CDC.h"

#include "CFont.h"
#include "WinFont.h"
#include "WinGdi.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

BOOL CDC::Attach(HDC hdc)
{
    if (hdc == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hdc;
    return TRUE;
}

HDC CDC::Detach()
{
    const HDC hdc = m_hDC;
    m_hDC = nullptr;
    return hdc;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (font == nullptr)
        return nullptr;
    // GDI hands back the font it replaced; its object form lets the caller select it again
    // afterwards.
    const HGDIOBJ previous = ::SelectObject(m_hDC, font->GetSafeHandle());
    return CFont::FromHandle(static_cast<HFONT>(previous));
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // The brush serves this one fill; without the deletion below, each call would leak one.
    const HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

POINT CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}

HPALETTE CDC::SelectPalette(HPALETTE palette, BOOL forceBackground)
{
    return ::SelectPalette(m_hDC, palette, forceBackground);
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}
