/*
 * Filters a dialog's messages ahead of the base hook, consuming slider scrolls and Escape.
 */
#include "AIMsgHook.h"

#include "VirtualKeys.h"
#include "ZNControls.h"

void CAIMsgHook::SetSliderPos(int pos)
{
    if (m_slider != nullptr) m_slider->SetPos(pos);
}

LRESULT CAIMsgHook::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HSCROLL && m_slider != nullptr) {
        // The position is signed: a high word of 0xFFFF arrives as -1, not 65535.
        m_slider->OnScroll(static_cast<int>(LOWORD(wParam)), static_cast<int>(static_cast<short>(HIWORD(wParam))));
        return 0;
    }
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) return 0;
    return CMsgHook::WindowProc(msg, wParam, lParam);
}
