#pragma once
// The class library's font object: owns one GDI font handle and deletes it when destroyed.
#include "CObject.h"
#include "WinFont.h"

class CDC;

class CFont : public CObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // pointSize in tenths of a point, converted to pixels with the DC's vertical resolution
    // (the screen's when dc is null).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc = nullptr);
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    BOOL DeleteObject();

    HFONT GetSafeHandle() const { return m_hObject; }
    operator HFONT() const { return m_hObject; }

    // The font object that owns the handle, a lasting wrapper for a stock font, or null.
    static CFont* FromHandle(HFONT font);

    HFONT m_hObject = nullptr;

private:
    BOOL Attach(HFONT font);
};
