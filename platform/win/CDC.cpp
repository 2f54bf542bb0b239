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
    const HGDIOBJ previous = ::SelectObject(m_hDC, font->GetSafeHandle());
    return CFont::FromHandle(static_cast<HFONT>(previous));
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}
