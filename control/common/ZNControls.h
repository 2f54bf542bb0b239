#pragma once
// The messages and constants of the numeric-edit toolkit (edits bound to a range, the range
// slider linked to them and the dialogs that link the two).
#include "WinMessages.h"

constexpr UINT WM_ZN_EDIT_COMMITTED = WM_USER + 150;   // edit -> slider: move the thumb to the value
constexpr UINT WM_ZN_SLIDER_STEP = WM_USER + 152;      // slider -> edit after a timer step
constexpr UINT WM_ZN_RANGE_CHANGED = WM_USER + 153;    // edit -> slider: take the new range
constexpr UINT WM_ZN_EDIT_DONE = WM_USER + 154;        // edit -> parent: focus lost or stepped
constexpr UINT WM_ZN_EDIT_FOCUSED = WM_USER + 155;     // edit -> dialog: link me to the slider
constexpr UINT WM_ZN_OWNER_HOOK = WM_USER + 156;       // owner -> dialog: run the dialog's hook

constexpr UINT kRangeSliderTimerId = 5;
constexpr int IDC_RANGE_SLIDER = 1006;
constexpr COLORREF kFlaggedEditColour = 0xC8FFC8;
constexpr COLORREF kEditColour = 0xFFFFFF;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
// Range labels show bounds beyond this as "inf" and "-inf".
constexpr double kRangeLabelLimit = 100000.0;

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// Scroll codes of the scroll messages' low word.
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_LEFT = 6;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;
