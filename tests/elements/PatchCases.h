#pragma once
// The table of patches and morphisms that the patch tests run through: straight-element
// patches over one interval, each with and without a morphism along a longer axis.
#include <optional>
#include <string>

#include "PatchTestSupport.h"

namespace patch_test {

struct PatchCase {
    const char* name;
    CurveShape start;
    CurveShape end;
    double z0;
    double z1;
};

inline const PatchCase kPatches[] = {
    {"flat strip", {{0, 0}, {0, 0}}, {{1, 1}, {0, 0}}, 0.0, 2.0},
    {"twisted", {{0, 1}, {0, 0}}, {{1, 1}, {0, 2}}, 1.0, 3.0},
    {"polar", {{1, 1}, {0, 0.5}, true}, {{2, 3}, {0.3, 0.8}, true}, 0.0, 4.0},
    {"widening", {{-1, -2}, {0.5, 0.5}}, {{1, 3}, {-0.5, 1.5}}, 2.0, 2.5},
};

struct MorphCase {
    const char* name;
    std::optional<MorphShape> shape;
};

inline const MorphCase kMorphs[] = {
    {"none", std::nullopt},
    {"translation", MorphShape{{0.5, -1.0}, {2.0, 2.5}, {1.0, 1.0}, {0.0, 0.0}}},
    {"scale", MorphShape{{0.0, 0.0}, {0.0, 0.0}, {0.5, 2.0}, {0.0, 0.0}}},
    {"rotation", MorphShape{{0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {-0.3, 0.9}}},
    {"all", MorphShape{{0.2, 0.4}, {-0.1, 0.3}, {1.5, 0.8}, {0.4, -0.2}}},
};

// The axis over which the morphism ramps run; every patch interval lies inside.
inline constexpr double kAxisFirst = -1.0;
inline constexpr double kAxisLast = 5.0;

inline BuiltPatch BuildCase(const PatchCase& c, const MorphCase& m)
{
    return BuildPatch(c.start, c.end, c.z0, c.z1, m.shape, kAxisFirst, kAxisLast);
}

inline std::string CaseName(const PatchCase& c, const MorphCase& m) { return std::string(c.name) + " / " + m.name; }

// Runs f(built) for every patch under every morphism.
template <class F>
void ForEachCase(F f)
{
    for (const PatchCase& c : kPatches) {
        for (const MorphCase& m : kMorphs) {
            SCOPED_TRACE(CaseName(c, m));
            BuiltPatch b = BuildCase(c, m);
            f(b);
        }
    }
}

inline void ExpectNear(const SMat& a, const SMat& b, double tol)
{
    EXPECT_NEAR(a(1), b(1), tol);
    EXPECT_NEAR(a(2), b(2), tol);
    EXPECT_NEAR(a(3), b(3), tol);
}

}  // namespace patch_test
