#pragma once
// How far apart two results of a few operations on values of order one to ten may be that are
// equal but for rounding.
inline constexpr double kRounding = 1e-12;
