#pragma once
// A numeric edit: one double within an optional range, shown with a fixed number of decimals.
// It holds the state of the edit window; the window (of whatever toolkit) shows Text() on
// BackgroundColour() and reports the user's text, focus changes and the slider's steps here.
// Messages to the linked slider and to the parent go through the parent callback and the
// slider link, so the class needs no toolkit.
#include <functional>
#include <string>

#include "Interval.h"
#include "ZNControls.h"

class CRangeSlider;

// True only when the whole text is one number: leading blanks and tabs, a number, trailing
// blanks and tabs. A zero read from text that does not start with "0" is a failure.
bool ParseStrictDouble(const char* text, double* value);
// "%.*f" of the value; a magnitude not above 10^-decimals prints as 0.
std::string FormatZNValue(double value, int decimals);

class CZNEdit {
public:
    enum class RangeMode { Clamp, Widen };
    // Messages to the parent window: message and the edit.
    using ParentSink = std::function<void(UINT msg, CZNEdit& edit)>;

    CZNEdit() = default;
    virtual ~CZNEdit() = default;

    void SetDecimals(int decimals);
    int GetDecimals() const { return m_decimals; }
    void SetRange(const Interval& range, RangeMode mode);
    void ClearRange() { m_hasRange = false; }
    bool HasRange() const { return m_hasRange; }
    const Interval& GetRange() const { return m_range; }
    void SetParentSink(ParentSink sink) { m_parent = std::move(sink); }
    void LinkSlider(CRangeSlider* slider) { m_slider = slider; }
    CRangeSlider* GetSlider() const { return m_slider; }

    double GetValue() const { return m_value; }
    void SetValue(double value);
    const std::string& Text() const { return m_text; }
    bool IsFlagged() const { return m_flagged; }
    COLORREF BackgroundColour() const { return m_flagged ? kFlaggedEditColour : kEditColour; }

    // The user's text: parsed, fitted to the range as the mode says, shown again. A text that
    // is not a number shows the standard prompt and changes nothing (false).
    bool Commit(const std::string& text);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // WM_ZN_SLIDER_STEP: the slider moved the value.
    void OnSliderStep();
    // The slider widened the range to follow its thumb.
    void TakeRange(const Interval& range);

private:
    void Show() { m_text = FormatZNValue(m_value, m_decimals); }
    void Notify(UINT msg);

    double m_value = 0.0;
    int m_decimals = 3;
    Interval m_range;
    bool m_hasRange = false;
    RangeMode m_mode = RangeMode::Clamp;
    bool m_flagged = false;
    std::string m_text = FormatZNValue(0.0, 3);
    ParentSink m_parent;
    CRangeSlider* m_slider = nullptr;
};

// The same edit, but losing the focus resets its value to 0.0.
class CZNEditTransient : public CZNEdit {
public:
    void OnKillFocus() override;
};
