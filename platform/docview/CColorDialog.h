#pragma once
// The colour chooser, through the installed user interface services.
#include "UiServices.h"

class CWnd;

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;

class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr)
        : m_initial(initial), m_color(initial), m_dwFlags(flags), m_pParentWnd(parent)
    {
    }
    virtual ~CColorDialog() = default;
    // IDOK with the chosen colour in GetColor, or IDCANCEL leaving it at the initial one.
    virtual int DoModal();
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_initial;
    COLORREF m_color;
    DWORD m_dwFlags;
    CWnd* m_pParentWnd;
};
