/*
 * Keeps a thumb position, a range and two bound labels in step with a linked numeric edit. Scroll
 * codes move the thumb and write the value under it to the edit; the edit's commits and range
 * changes come back through OnEditCommitted and TakeRange, which move the thumb without writing to
 * the edit. Tracking the thumb into an end zone arms the timer, whose ticks widen the range while
 * the position stays.
 */
#include "RangeSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZNEdit.h"

namespace {
// The end zones, and the widening of one timer tick, are this part of the track.
constexpr int kEndZoneDivisor = 10;
}

// With at least 10 positions, an end zone and a page step are at least one position wide.
CRangeSlider::CRangeSlider(int positions) : m_positions(std::max(positions, kEndZoneDivisor)) { Relabel(); }

void CRangeSlider::Link(CZNEdit* edit)
{
    m_edit = edit;
    m_timerRunning = false;
    if (edit == nullptr) return;
    edit->LinkSlider(this);
    // An edit without a range leaves the slider's earlier range and labels in place.
    if (edit->HasRange()) TakeRange(edit->GetRange());
    OnEditCommitted();
}

void CRangeSlider::SetPos(int pos) { m_pos = std::clamp(pos, 0, m_positions); }

double CRangeSlider::ValueAt(int pos) const
{
    return m_range.min + (m_range.max - m_range.min) * static_cast<double>(pos) / m_positions;
}

int CRangeSlider::PositionOf(double value) const
{
    const double length = m_range.max - m_range.min;
    // An empty or reversed range has no usable scale, so every value maps to position 0.
    if (!(length > 0.0)) return 0;
    const double pos = std::round((value - m_range.min) / length * m_positions);
    // Clamped while still a double, as converting one beyond int's limits is undefined. On 0..1
    // with 100 positions, 0.256 gives 26 and 7.0 gives 100.
    return static_cast<int>(std::clamp(pos, 0.0, static_cast<double>(m_positions)));
}

int CRangeSlider::EndZoneOf(int pos) const
{
    const int zone = m_positions / kEndZoneDivisor;
    if (pos <= zone) return -1;
    if (pos >= m_positions - zone) return 1;
    return 0;
}

std::string CRangeSlider::FormatBound(double bound, int decimals)
{
    if (bound > kRangeLabelLimit) return "inf";
    if (bound < -kRangeLabelLimit) return "-inf";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, bound);
    return text;
}

void CRangeSlider::OnEditCommitted()
{
    if (m_edit != nullptr) SetPos(PositionOf(m_edit->GetValue()));
}

void CRangeSlider::TakeRange(const Interval& range)
{
    m_range = range;
    Relabel();
    OnEditCommitted();
}

void CRangeSlider::OnScroll(int code, int thumbPos)
{
    const int page = m_positions / kEndZoneDivisor;
    switch (code) {
    case SB_LINELEFT: MoveTo(m_pos - 1); break;
    case SB_LINERIGHT: MoveTo(m_pos + 1); break;
    case SB_PAGELEFT: MoveTo(m_pos - page); break;
    case SB_PAGERIGHT: MoveTo(m_pos + page); break;
    case SB_LEFT: MoveTo(0); break;
    case SB_RIGHT: MoveTo(m_positions); break;
    case SB_THUMBTRACK:
        MoveTo(thumbPos);
        // The zone comes from the clamped position, and each tracking message sets it anew, so
        // dragging back to the middle stops the timer.
        m_zone = EndZoneOf(m_pos);
        m_timerRunning = m_zone != 0;
        break;
    case SB_THUMBPOSITION: MoveTo(thumbPos); [[fallthrough]];
    case SB_ENDSCROLL: m_timerRunning = false; break;
    default: break;
    }
    if (m_scroll) m_scroll(WM_VSCROLL, code, m_pos);
}

void CRangeSlider::OnTimer(UINT id)
{
    if (id != kRangeSliderTimerId || !m_timerRunning || m_edit == nullptr) return;
    // A tenth of the current length, so the growth compounds: 0..1 becomes 0..1.1, then 0..1.21. A
    // thumb at 95 of 100 moves the value from 0.95 to 1.045 in the first tick.
    const double step = (m_range.max - m_range.min) / kEndZoneDivisor;
    Interval widened = m_range;
    if (m_zone < 0) {
        widened.min -= step;
    } else {
        widened.max += step;
    }
    m_range = widened;
    Relabel();
    // Range and value must be in the edit before OnSliderStep, which notifies the parent.
    m_edit->TakeRange(m_range);
    m_edit->SetValue(ValueAt(m_pos));
    m_edit->OnSliderStep();
}

void CRangeSlider::MoveTo(int pos)
{
    SetPos(pos);
    if (m_edit != nullptr) m_edit->SetValue(ValueAt(m_pos));
}

void CRangeSlider::Relabel()
{
    const int decimals = m_edit != nullptr ? m_edit->GetDecimals() : 3;
    m_lowLabel = FormatBound(m_range.min, decimals);
    m_highLabel = FormatBound(m_range.max, decimals);
}

void CRangeSliderEdit::OnTextChanged(const std::string& text)
{
    m_text = text;
    double value = 0.0;
    // Text that starts with no number leaves the thumb alone, but "2abc" reads as 2, unlike in
    // ParseStrictDouble.
    if (std::sscanf(text.c_str(), "%lf", &value) != 1) return;
    const Interval& range = m_slider.GetRange();
    value = std::clamp(value, range.min, range.max);
    m_slider.SetPos(m_slider.PositionOf(value));
}

void CRangeSliderEdit::OnKillFocus()
{
    const CZNEdit* edit = m_slider.GetLinkedEdit();
    const int decimals = edit != nullptr ? edit->GetDecimals() : 3;
    // The value is that of a whole position, so 0.256 typed on 0..1 with 100 positions comes back
    // as 0.260.
    m_text = FormatZNValue(m_slider.ValueAt(m_slider.GetPos()), decimals);
}
