#pragma once
// Whether Caps Lock, Num Lock or Scroll Lock is on, as the keyboard's lights show it. Off where
// the display cannot tell (no X server, Qt's offscreen platform).
#include "WinTypes.h"

// id: ID_INDICATOR_CAPS, ID_INDICATOR_NUM or ID_INDICATOR_SCRL; any other is off.
bool IsLockIndicatorOn(UINT id);
