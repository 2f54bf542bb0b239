#pragma once
// The class library's palette object: owns one GDI palette handle and deletes it when
// destroyed.
#include "CObject.h"
#include "WinDraw.h"

class CPalette : public CObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    ~CPalette() override;
    CPalette(const CPalette&) = delete;
    CPalette& operator=(const CPalette&) = delete;

    // Fails while the object already holds a palette.
    BOOL CreatePalette(const LOGPALETTE* palette);
    // A palette still selected into a DC outlives its object: GDI refuses to delete it.
    BOOL DeleteObject();
    UINT GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;

    HPALETTE GetSafeHandle() const { return m_hObject; }
    operator HPALETTE() const { return m_hObject; }

    HPALETTE m_hObject = nullptr;
};
