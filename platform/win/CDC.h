#pragma once
// The class library's device-context object: a wrapper of an HDC that drawing code receives.
// It never owns its handle: device contexts belong to the window or to whoever made them, so
// destroying a CDC that is still attached leaves the drawable alone.
#include "CObject.h"
#include "WinDraw.h"
#include "WinTypes.h"

class CFont;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override = default;

    // Fails for a null handle and while another handle is attached.
    BOOL Attach(HDC hdc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Returns the font that was selected before, null on failure or when that font has no
    // font object (see CFont::FromHandle).
    CFont* SelectObject(CFont* font);
    int GetDeviceCaps(int index) const;

    // GDI drawing (WinDraw.h) on the attached DC.
    void FillSolidRect(const RECT* rect, COLORREF color);
    // Returns the previous current position.
    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Polyline(const POINT* points, int count);
    HPALETTE SelectPalette(HPALETTE palette, BOOL forceBackground);
    UINT RealizePalette();

    HDC m_hDC = nullptr;
};
