/*
 * Keeps at most one GDI palette: creation refuses to replace a held handle, which would otherwise
 * leak, and the destructor releases it through DeleteObject.
 */
#include "CPalette.h"

#include "WinFont.h"

IMPLEMENT_DYNAMIC(CPalette, CObject)

CPalette::~CPalette()
{
    DeleteObject();
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    if (m_hObject != nullptr)
        return FALSE;
    m_hObject = ::CreatePalette(palette);
    return m_hObject != nullptr;
}

BOOL CPalette::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Cleared before GDI answers, so the object can be reused even if deletion fails.
    const HPALETTE palette = m_hObject;
    m_hObject = nullptr;
    return ::DeleteObject(palette);
}

UINT CPalette::GetEntryCount() const
{
    return ::GetPaletteEntries(m_hObject, 0, 0, nullptr);
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return ::GetPaletteEntries(m_hObject, start, count, entries);
}
