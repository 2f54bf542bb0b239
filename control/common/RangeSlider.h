#pragma once
// A trackbar whose positions 0..n map linearly onto the range of the linked edit. A tenth of n
// at each end is an end zone: holding the thumb there runs a repeating timer (identifier 5)
// whose every tick widens the range in that direction and moves the value with it. Like the
// edit it is the state of the window; the window reports the thumb and the timer here.
#include <functional>
#include <string>

#include "Interval.h"
#include "ZNControls.h"

class CZNEdit;

class CRangeSlider {
public:
    // Scroll messages passed on to the edit's parent: message (WM_VSCROLL), code, position.
    using ScrollSink = std::function<void(UINT msg, int code, int position)>;

    explicit CRangeSlider(int positions = 100);

    // Links the edit (null unlinks): takes its range and value and relabels.
    void Link(CZNEdit* edit);
    CZNEdit* GetLinkedEdit() const { return m_edit; }
    void SetScrollSink(ScrollSink sink) { m_scroll = std::move(sink); }

    int GetPositions() const { return m_positions; }
    int GetPos() const { return m_pos; }
    void SetPos(int pos);
    double ValueAt(int pos) const;
    int PositionOf(double value) const;
    // -1 in the lower end zone, 1 in the upper one, else 0.
    int EndZoneOf(int pos) const;
    const Interval& GetRange() const { return m_range; }

    const std::string& LowLabel() const { return m_lowLabel; }
    const std::string& HighLabel() const { return m_highLabel; }
    // A bound as its label shows it.
    static std::string FormatBound(double bound, int decimals);

    // WM_ZN_EDIT_COMMITTED: move the thumb to the edit's value.
    void OnEditCommitted();
    // WM_ZN_RANGE_CHANGED: take the new range and relabel.
    void TakeRange(const Interval& range);
    // A scroll message of the trackbar (code and thumb position as WM_HSCROLL gives them).
    void OnScroll(int code, int thumbPos);
    bool IsTimerRunning() const { return m_timerRunning; }
    // One tick of timer 5.
    void OnTimer(UINT id);

private:
    void MoveTo(int pos);
    void Relabel();

    int m_positions;
    int m_pos = 0;
    Interval m_range{0.0, 1.0};
    CZNEdit* m_edit = nullptr;
    bool m_timerRunning = false;
    int m_zone = 0;
    std::string m_lowLabel;
    std::string m_highLabel;
    ScrollSink m_scroll;
};

// The slider's companion edit: a value typed into it goes straight to the slider, clamped to
// its range; losing the focus shows the slider's value again.
class CRangeSliderEdit {
public:
    explicit CRangeSliderEdit(CRangeSlider& slider) : m_slider(slider) {}
    void OnTextChanged(const std::string& text);
    void OnKillFocus();
    const std::string& Text() const { return m_text; }

private:
    CRangeSlider& m_slider;
    std::string m_text;
};
