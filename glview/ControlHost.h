#pragma once
// What the view engine asks of a control that hosts it. A windowless control has no client area
// to measure and no window DC to draw on: only the control knows where its container put it and
// which DC the container lends it.
#include "WinTypes.h"

class IControlHost {
public:
    virtual void GetHostSize(int* cx, int* cy) const = 0;
    // The DC the container lends the control at the moment, null when it lends none.
    virtual HDC GetHostDC() = 0;

protected:
    ~IControlHost() = default;
};
