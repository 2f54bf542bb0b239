#pragma once
// A symmetry a test holds as a section's symmetry array holds it: by one reference, released
// when the holder goes.
#include <memory>

#include "Symmetry.h"

struct SymmetryRelease {
    void operator()(Symmetry* s) const { s->Release(); }
};
using SymmetryPtr = std::unique_ptr<Symmetry, SymmetryRelease>;
