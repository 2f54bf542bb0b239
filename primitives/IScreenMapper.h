#pragma once
// What the render DC needs of the view engine that holds it: the map from window pixels to
// world coordinates of the current view volume. The engine implements it.
#include "WinTypes.h"

class IScreenMapper {
public:
    // Nonzero when the point was converted. Window y grows downwards, world y upwards.
    virtual BOOL ScreenToWorld(const POINT& pt, double* x, double* y) = 0;

protected:
    ~IScreenMapper() = default;
};
