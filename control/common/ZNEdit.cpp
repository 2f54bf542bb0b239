/*
 * Parses, fits and formats the value of a numeric edit and tells its slider and parent. User text
 * enters through Commit, which moves the slider's thumb; the slider enters through TakeRange and
 * SetValue, which do not call it back, so the two cannot call each other endlessly.
 */
#include "ZNEdit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "RangeSlider.h"
#include "UiServices.h"

namespace {
// The class library's standard prompt for a real number.
constexpr const char* kEnterNumberPrompt = "Please enter a number.";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool ParseStrictDouble(const char* text, double* value)
{
    if (text == nullptr || value == nullptr) return false;
    while (IsBlank(*text)) ++text;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text) return false;
    // Zeros written as "-0" or ".0" fail here, while "0.0" and ".5" pass.
    if (read == 0.0 && *text != '0') return false;
    while (IsBlank(*end)) ++end;
    if (*end != '\0') return false;
    *value = read;
    return true;
}

std::string FormatZNValue(double value, int decimals)
{
    // With 3 decimals, -0.0004 shows as 0.000 rather than -0.000, and 0.0009 as 0.000 rather than
    // 0.001.
    if (std::fabs(value) <= std::pow(10.0, -decimals)) value = 0.0;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void CZNEdit::SetDecimals(int decimals)
{
    m_decimals = decimals < 0 ? 0 : decimals;
    Show();
}

void CZNEdit::SetRange(const Interval& range, RangeMode mode)
{
    m_range = range;
    m_hasRange = true;
    m_mode = mode;
    m_flagged = false;
    if (m_slider != nullptr) m_slider->TakeRange(m_range);
}

void CZNEdit::SetValue(double value)
{
    m_value = value;
    Show();
}

bool CZNEdit::Commit(const std::string& text)
{
    double value = 0.0;
    if (!ParseStrictDouble(text.c_str(), &value)) {
        AfxMessageBox(kEnterNumberPrompt, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A valid number clears the flag, and only one that widens the range sets it again.
    m_flagged = false;
    if (m_hasRange && !m_range.Contains(value)) {
        if (m_mode == RangeMode::Clamp) {
            value = m_range.GetNearest(value);
        } else {
            m_range.Unite(Interval(value, value));
            m_flagged = true;
            // m_value is still the old value here, so the slider first places its thumb by that;
            // OnEditCommitted below moves it to the new one.
            if (m_slider != nullptr) m_slider->TakeRange(m_range);
        }
    }
    m_value = value;
    Show();
    if (m_slider != nullptr) m_slider->OnEditCommitted();
    return true;
}

void CZNEdit::OnSetFocus() { Notify(WM_ZN_EDIT_FOCUSED); }

void CZNEdit::OnKillFocus() { Notify(WM_ZN_EDIT_DONE); }

void CZNEdit::OnSliderStep() { Notify(WM_ZN_EDIT_DONE); }

void CZNEdit::TakeRange(const Interval& range)
{
    m_range = range;
    m_hasRange = true;
}

void CZNEdit::Notify(UINT msg)
{
    if (m_parent) m_parent(msg, *this);
}

void CZNEditTransient::OnKillFocus()
{
    // Reset before the notification, so the parent already reads 0.0 when it handles
    // WM_ZN_EDIT_DONE.
    SetValue(0.0);
    CZNEdit::OnKillFocus();
}
