#pragma once
// A hook on a dialog of the numeric-edit toolkit: its horizontal scroll messages go to the
// range slider, and Escape is swallowed so that a key meant for an edit does not close the
// dialog.
#include "CMsgHook.h"
#include "RangeSlider.h"

class CAIMsgHook : public CMsgHook {
public:
    explicit CAIMsgHook(CRangeSlider* slider = nullptr) : m_slider(slider) {}

    void SetSlider(CRangeSlider* slider) { m_slider = slider; }
    // The trackbar position of the dialog's slider (item IDC_RANGE_SLIDER).
    void SetSliderPos(int pos);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CRangeSlider* m_slider;
};
