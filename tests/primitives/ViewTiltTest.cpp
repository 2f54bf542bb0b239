// The tilt that widens a 3D view's volume.
#include "ViewTilt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Ten degrees in radians, about 0.17453.
constexpr double kTilt = 10.0 * 0.017453292519943278;

// Computes the expected point independently of the code under test. For (0, 0, 1), x1 is -sin and
// z1 is cos, which gives about (-0.1736, -0.1710, 0.9698).
std::array<double, 3> Turned(double x, double y, double z) {
    const double c = std::cos(kTilt);
    const double s = std::sin(kTilt);
    // about y by minus the tilt, then about x by the tilt: Rx(tilt) Ry(-tilt) p
    const double x1 = c * x - s * z;
    const double z1 = s * x + c * z;
    return {x1, c * y - s * z1, s * y + c * z1};
}

struct TiltCase {
    double x, y, z;
};

// A point box turns into the turned point.
TEST(ViewTiltTest, PointBoxIsTurnedAboutXThenY) {
    // The three unit points each expose one column of the rotation, so a wrong sign or order shows
    // up directly; the last point mixes all three.
    const TiltCase cases[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {2, -3, 5}};
    for (const TiltCase& p : cases) {
        const auto e = Turned(p.x, p.y, p.z);
        CViewVolume model;
        model.SetRanges(std::array<double, 6>{p.x, p.x, p.y, p.y, p.z, p.z}.data());
        CViewVolume view;
        // A new volume is the box at the origin, not an empty one. Without this call the origin
        // would be united into the result.
        view.SetEmpty();
        UniteTiltedVolume(model, view);
        double r[6];
        view.GetRanges(r);
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(r[2 * axis], e[static_cast<std::size_t>(axis)], 1e-12) << axis;
            EXPECT_NEAR(r[2 * axis + 1], e[static_cast<std::size_t>(axis)], 1e-12) << axis;
        }
    }
}

// The bounds of the turned corners are united into the view's volume, which keeps what it had;
// the model's own volume is not turned.
TEST(ViewTiltTest, TurnedBoxIsUnitedIntoTheVolume) {
    CViewVolume model;
    model.SetRanges(std::array<double, 6>{-1, 2, 0, 1, -0.5, 0.5}.data());
    // Starts as the view's old ranges and grows by the eight turned corners. In x the old -5
    // survives as minimum, while the maximum rises from -4 to about 2.056, from the corner with x
    // = 2 and z = -0.5 or 0.5, whichever turns furthest.
    double expected[6] = {-5, -4, 0, 0.5, 0, 0.5};
    for (double x : {-1.0, 2.0})
        for (double y : {0.0, 1.0})
            for (double z : {-0.5, 0.5}) {
                const auto t = Turned(x, y, z);
                for (int axis = 0; axis < 3; ++axis) {
                    expected[2 * axis] = std::min(expected[2 * axis], t[static_cast<std::size_t>(axis)]);
                    expected[2 * axis + 1] = std::max(expected[2 * axis + 1], t[static_cast<std::size_t>(axis)]);
                }
            }
    CViewVolume view;
    view.SetRanges(std::array<double, 6>{-5, -4, 0, 0.5, 0, 0.5}.data());
    UniteTiltedVolume(model, view);
    double r[6];
    view.GetRanges(r);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(r[i], expected[i], 1e-12) << i;
    }
    double m[6];
    model.GetRanges(m);
    EXPECT_EQ((std::array<double, 6>{m[0], m[1], m[2], m[3], m[4], m[5]}), (std::array<double, 6>{-1, 2, 0, 1, -0.5, 0.5}));
}

TEST(ViewTiltTest, EmptyModelVolumeAddsNothing) {
    CViewVolume model;
    model.SetEmpty();
    CViewVolume view;
    view.SetRanges(std::array<double, 6>{-1, 1, -2, 2, -3, 3}.data());
    UniteTiltedVolume(model, view);
    double r[6];
    view.GetRanges(r);
    // Compared exactly, because a union with nothing must not even round the old ranges.
    EXPECT_EQ((std::array<double, 6>{r[0], r[1], r[2], r[3], r[4], r[5]}), (std::array<double, 6>{-1, 1, -2, 2, -3, 3}));
}

// kTilt above is written out separately, so this ties the expected values to the tilt that the
// code uses.
TEST(ViewTiltTest, TiltIsTenDegrees) {
    EXPECT_EQ(g_viewTiltDegrees, 10.0);
}

}  // namespace
