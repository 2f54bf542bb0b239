#pragma once
// Clip planes for the clip-plane tests: placing them.
#include "ClipPlane.h"

namespace clip_test {

inline void Place(ClipPlane& plane, double px, double py, double pz, double nx, double ny, double nz)
{
    plane.point.Set(px, py, pz);
    plane.direction.Set(nx, ny, nz);
}

}  // namespace clip_test
