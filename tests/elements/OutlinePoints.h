#pragma once
// Outline points by their plane coordinates, for the strip tests of both kinds, and the square
// outline several of them build.
#include <vector>

struct Pt {
    double x;
    double y;
};

inline const std::vector<Pt> kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
