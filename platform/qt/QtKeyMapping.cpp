/*
 * Turns Qt's keys, mouse buttons and modifiers into the numbers that window messages carry. The
 * functions keep no state and do not call each other: a key message takes its code from
 * VirtualKeyOf and its lParam from KeyMessageLParam, while MouseKeyState serves mouse messages.
 */
#include "QtKeyMapping.h"

#include <array>
#include <utility>

#include "VirtualKeys.h"

namespace {

// Return and Enter share one code. The signs * + - . / get the keypad's codes whichever block they
// were typed on, because Qt tells the two blocks apart by a modifier and not by the key.
constexpr std::array<std::pair<int, UINT>, 28> kNamedKeys = {{
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},        {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD},         {Qt::Key_Minus, VK_SUBTRACT},  {Qt::Key_Period, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},
}};

}  // namespace

UINT VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<UINT>(qtKey);  // Qt's codes for these are their upper-case ASCII codes too
    // Both sets number the function keys without gaps, so the distance from F1 carries over: F5 is
    // 4 past Key_F1 and becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const auto& [key, vk] : kNamedKeys)
        if (key == qtKey)
            return vk;
    return 0;
}

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM state = 0;
    if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
    if (buttons & Qt::RightButton) state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
    return state;
}

LPARAM KeyMessageLParam(bool release, bool autoRepeat)
{
    DWORD bits = 1;  // one repetition per message
    // A key that repeats or is released was already down. A first press therefore gives plain 1.
    if (release || autoRepeat) bits |= 1u << KEY_PREVIOUS_STATE_BIT;
    if (release) bits |= 1u << KEY_TRANSITION_BIT;
    return static_cast<LPARAM>(bits);
}
