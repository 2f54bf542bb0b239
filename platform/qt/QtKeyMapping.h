#pragma once
// Translation of Qt's input vocabulary into the window messages' parameters.
#include <Qt>

#include "WinMessages.h"

// The virtual-key code of a Qt key; 0 for keys that have none.
UINT VirtualKeyOf(int qtKey);
// MK_ bits of wParam in mouse messages: the buttons held and Shift and Ctrl.
WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// lParam of a key message: repeat count 1, previous-state and transition bits.
LPARAM KeyMessageLParam(bool release, bool autoRepeat);
