#pragma once
// How near an angle computed from exact inputs comes to the expected one: a few additions and a
// normalisation, far inside the kernel's own tolerance.

inline constexpr double kAngleTolerance = 1e-12;
