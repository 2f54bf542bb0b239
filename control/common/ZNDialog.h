#pragma once
// The dialog side of the numeric-edit toolkit: a dialog holds one range slider and links it
// to whichever of its numeric edits takes the focus. The element editor base links the same
// way. The dialog's window routes the toolkit's messages to HandleZNMessage.
#include "RangeSlider.h"
#include "ZNEdit.h"

class CZNDialog {
public:
    CZNDialog() = default;
    virtual ~CZNDialog() = default;

    CRangeSlider& GetSlider() { return m_slider; }
    // Makes the edit report to this dialog.
    void AddEdit(CZNEdit& edit);
    // The toolkit's messages (WM_ZN_...): WM_ZN_EDIT_FOCUSED links that edit (lParam) to the
    // slider, WM_ZN_SLIDER_STEP answers 1, WM_ZN_OWNER_HOOK runs OnOwnerHook and answers 1.
    // Other messages answer 0.
    LRESULT HandleZNMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    int GetOwnerHookCount() const { return m_ownerHooks; }

protected:
    virtual void OnOwnerHook() { ++m_ownerHooks; }

private:
    CRangeSlider m_slider;
    int m_ownerHooks = 0;
};

// The element editor base: links a focused edit as the dialog does.
class CElemEditor : public CZNDialog {};
