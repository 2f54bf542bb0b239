#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "FlatMeshCheck.h"
#include "FlatMesher.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"
#include "NumericConstants.h"

namespace {

using flat_mesh::Load;
using flat_mesh::Mesh2D;
using flat_mesh::Pt;

const std::vector<Pt> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

bool HasCorner(const MeshTriangle& t, double x, double y)
{
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(t.GetNode(k)->x - x) < 1e-12 && std::fabs(t.GetNode(k)->y - y) < 1e-12) return true;
    }
    return false;
}

TEST(MeshEdge2D, SquareWiderThanTheStepIsClosedAtItsCorners)
{
    // Every diagonal (sqrt 2) is shorter than the step: two triangles on the square's corners.
    Mesh2D m(kUnitSquare, true, 2.0);
    EXPECT_TRUE(m.mesher.Mesh());
    ASSERT_EQ(m.triangles.GetCount(), 2);
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, kUnitSquare, true, 1.0));
    EXPECT_TRUE(m.mesher.GetFront().empty());
}

TEST(MeshEdge2D, SquareOfOneStepGetsItsCentre)
{
    // The first corner advances; with four nodes its new point is where the bisector meets the
    // chord: the centre, shared by four triangles.
    Mesh2D m(kUnitSquare, true, 1.0);
    m.mesher.Mesh();
    ASSERT_EQ(m.triangles.GetCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(HasCorner(*m.triangles.GetTriangle(i), 0.5, 0.5)) << "triangle " << i;
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, kUnitSquare, true, 1.0));
}

TEST(MeshEdge2D, TriangleLoopIsOneTriangle)
{
    const std::vector<Pt> loop = {{0, 0}, {3, 0}, {0, 2}};
    for (double step : {0.5, 5.0}) {
        Mesh2D m(loop, true, step);
        m.mesher.Mesh();
        ASSERT_EQ(m.triangles.GetCount(), 1) << "step " << step;
        EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, true, 1.0));
    }
}

TEST(MeshEdge2D, EquilateralLoopWiderThanTheStepIsOneTriangle)
{
    // Every angle is exactly 60 degrees, which the close test leaves open, and no chord is
    // shorter than the step.
    const double h = std::sqrt(3.0) / 2;
    for (bool ccw : {true, false}) {
        const std::vector<Pt> loop =
            ccw ? std::vector<Pt>{{0, 0}, {1, 0}, {0.5, h}} : std::vector<Pt>{{0, 0}, {0.5, h}, {1, 0}};
        Mesh2D m(loop, ccw, 0.5);
        m.mesher.Mesh();
        ASSERT_EQ(m.triangles.GetCount(), 1) << (ccw ? "counterclockwise" : "clockwise");
        EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, ccw, 1.0));
        EXPECT_TRUE(m.mesher.GetFront().empty());
    }
}

class MeshEdge2DStep : public ::testing::TestWithParam<double> {};

TEST_P(MeshEdge2DStep, WithoutAPositiveLengthIsRefused)
{
    Mesh2D m(kUnitSquare, true, GetParam());
    try {
        m.mesher.Mesh();
        FAIL() << "meshed with step " << GetParam();
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid mesh step");
    }
    EXPECT_EQ(m.triangles.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, MeshEdge2DStep,
                         ::testing::Values(0.0, -1.0, std::nan(""), HUGE_VAL));

TEST(MeshEdge2D, FrontThatNeverClosesStopsWithAFailure)
{
    // A corner at infinity turns every new point and angle into infinities and NaNs: no
    // step closes anything and none fails on its own.
    const std::vector<Pt> loop = {{0, 0}, {1, 0}, {1, HUGE_VAL}, {0, 1}};
    Mesh2D m(loop, true, 0.3);
    try {
        m.mesher.Mesh();
        FAIL() << "meshed a loop through infinity";
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "Front does not close");
        EXPECT_EQ(e.m_className, "MeshEdge2D");
    }
}

struct WrongWayCase {
    const char* name;
    bool reverseLoop;  // the square runs clockwise
    bool ccwFlag;
};

class MeshEdge2DWrongWay : public ::testing::TestWithParam<WrongWayCase> {};

TEST_P(MeshEdge2DWrongWay, IsAnInvalidLoopAtTheFirstStep)
{
    const WrongWayCase& c = GetParam();
    Mesh2D m(c.reverseLoop ? flat_mesh::Reversed(kUnitSquare) : kUnitSquare, c.ccwFlag, 1.0);
    ASSERT_TRUE(m.mesher.InitFront());
    // Every corner of a loop that runs the other way is reflex: 3 pi / 2.
    for (MeshFrontNode2D* node : m.mesher.GetFront()) EXPECT_NEAR(node->GetAngle(), 1.5 * num::kPi, 1e-12);
    try {
        m.mesher.MakeStep();
        FAIL() << "a loop that runs the wrong way was meshed";
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid loop");
        EXPECT_EQ(e.m_className, "MeshEdge2D");
        EXPECT_EQ(e.m_methodName, "MakeStep()");
    }
    EXPECT_EQ(m.triangles.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Senses, MeshEdge2DWrongWay,
                         ::testing::Values(WrongWayCase{"ClockwiseLoopCounterclockwiseFlag", true, true},
                                           WrongWayCase{"CounterclockwiseLoopClockwiseFlag", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A simple loop said to run the other way round than it does is refused before the first step.
struct MisstatedSenseCase {
    const char* name;
    std::vector<Pt> loop;  // counterclockwise
};

class MeshEdge2DMisstatedSense : public ::testing::TestWithParam<std::tuple<MisstatedSenseCase, bool>> {};

TEST_P(MeshEdge2DMisstatedSense, IsAnInvalidLoopBeforeAnyStep)
{
    const auto& [c, ccw] = GetParam();
    ASSERT_GT(flat_mesh::LoopArea(c.loop), 0.0) << "the case's sense";
    // The loop runs one way, the flag says the other.
    const std::vector<Pt> loop = ccw ? flat_mesh::Reversed(c.loop) : c.loop;
    Mesh2D m(loop, ccw, 0.25);
    try {
        m.mesher.Mesh();
        FAIL() << "a loop said to run the wrong way was meshed";
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "Invalid loop");
        EXPECT_EQ(e.m_methodName, "Mesh()");
    }
    EXPECT_EQ(m.triangles.GetCount(), 0);
    // No step was taken: the front is the loop as it was handed over.
    EXPECT_EQ(m.mesher.GetFront().size(), loop.size());
    EXPECT_EQ(m.mesher.GetFinishedCount(), 0);
}

const MisstatedSenseCase kMisstatedSenses[] = {
    {"Triangle", {{0, 0}, {3, 0}, {0, 2}}},
    {"Square", kUnitSquare},
    {"LShape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}},
    {"DividedComb", flat_mesh::Divide({{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {4, 1}, {4, 4}, {3, 4}, {3, 1}, {1, 1},
                                       {1, 4}, {0, 4}},
                                      0.5)},
    // Seven points with sides of up to 86 steps, far from the origin.
    {"LongSidesFarAway",
     {{1e6 + 0.765625, -1.94140625}, {1e6 + 62.6484375, 3.32421875}, {1e6 + 83.32421875, -2.67578125},
      {1e6 + 83.32421875, 83.32421875}, {1e6 + 13.99609375, 83.32421875}, {1e6 - 9.51171875, -0.00390625}}},
};

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DMisstatedSense,
                         ::testing::Combine(::testing::ValuesIn(kMisstatedSenses), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "SaidCounterclockwise" : "SaidClockwise");
                         });

TEST(MeshEdge2D, InitialAnglesAreTheInteriorAngles)
{
    // An L: five right angles inside and one reflex corner at (1, 1).
    const std::vector<Pt> loop = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool ccw : {true, false}) {
        Mesh2D m(ccw ? loop : flat_mesh::Reversed(loop), ccw, 1.0);
        ASSERT_TRUE(m.mesher.InitFront());
        int reflex = 0;
        for (MeshFrontNode2D* node : m.mesher.GetFront()) {
            const bool atReflex = node->x == 1.0 && node->y == 1.0;
            reflex += atReflex ? 1 : 0;
            EXPECT_NEAR(node->GetAngle(), atReflex ? 1.5 * num::kPi : 0.5 * num::kPi, 1e-12) << node->x << ", " << node->y;
        }
        EXPECT_EQ(reflex, 1);
        // The head of the angle list is the first right angle in loop order.
        const MeshFrontNode2D* head = *m.mesher.GetAngleList().front();
        EXPECT_EQ(head, m.mesher.GetFront().front());
    }
}

TEST(MeshEdge2D, TooFewPointsMakeNoTriangles)
{
    Mesh2D m({{0, 0}, {1, 0}}, true, 1.0);
    EXPECT_FALSE(m.mesher.InitFront());
    EXPECT_FALSE(m.mesher.Mesh());
    EXPECT_EQ(m.triangles.GetCount(), 0);
}

TEST(MeshEdge2D, WithoutTriangleListNothingIsMeshed)
{
    MeshEdge2D mesher;
    mesher.SetStep(1.0);
    Load(mesher, kUnitSquare);
    EXPECT_FALSE(mesher.Mesh());
    EXPECT_EQ(mesher.GetFront().size(), 4u);
}

TEST(MeshEdge2D, RepeatedPointIsAZeroVector)
{
    Mesh2D m({{0, 0}, {1, 0}, {1, 0}, {0, 1}}, true, 1.0);
    try {
        m.mesher.Mesh();
        FAIL() << "a zero-length loop edge was meshed";
    } catch (const CGeometryException& e) {
        EXPECT_STREQ(e.GetMessage(), "zero vector for Angle()");
    }
}

TEST(MeshEdge2D, RemeshReplacesTheTriangles)
{
    Mesh2D m(kUnitSquare, true, 1.0);
    m.mesher.Mesh();
    m.mesher.ClearLoop();
    EXPECT_TRUE(m.mesher.GetFront().empty());
    Load(m.mesher, kUnitSquare);
    m.mesher.SetStep(2.0);
    m.mesher.Mesh();
    EXPECT_EQ(m.triangles.GetCount(), 2);
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, kUnitSquare, true, 1.0));
    // Only the four corners of this mesh are kept: the first mesh's nodes, its centre among
    // them, went with its triangles.
    EXPECT_EQ(m.mesher.GetFinishedCount(), 4);
}

TEST(MeshEdge2D, LoopClearedAfterAFailureCanBeMeshed)
{
    Mesh2D m(flat_mesh::Reversed(kUnitSquare), true, 2.0);
    EXPECT_THROW(m.mesher.Mesh(), CGeometryException);
    m.mesher.ClearLoop();
    Load(m.mesher, kUnitSquare);
    m.mesher.Mesh();
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, kUnitSquare, true, 1.0));
}

// ---- closed loops covered ----

std::vector<Pt> Circle(int n, double r)
{
    std::vector<Pt> out;
    for (int k = 0; k < n; ++k) out.push_back({r * std::cos(2 * num::kPi * k / n), r * std::sin(2 * num::kPi * k / n)});
    return out;
}

std::vector<Pt> Star(int points, double outer, double inner)
{
    std::vector<Pt> out;
    for (int k = 0; k < 2 * points; ++k) {
        const double r = k % 2 == 0 ? outer : inner;
        const double a = num::kPi / 2 + num::kPi * k / points;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A back of width 7 and height 1 with three teeth of width 1 and height 3 standing on it.
std::vector<Pt> Comb()
{
    return {{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {4, 1}, {4, 4}, {3, 4},
            {3, 1}, {1, 1}, {1, 4}, {0, 4}};
}

std::vector<Pt> Scaled(std::vector<Pt> loop, double factor)
{
    for (Pt& p : loop) p = {factor * p.x, factor * p.y};
    return loop;
}

// A strip whose bottom is divided finely and whose other three sides are one piece each.
std::vector<Pt> ShortAndLongSides()
{
    std::vector<Pt> out;
    for (int k = 0; k < 60; ++k) out.push_back({0.1 * k, 0.0});
    out.push_back({6.0, 0.0});
    out.push_back({6.0, 2.0});
    out.push_back({0.0, 2.0});
    return out;
}

struct CoverCase {
    const char* name;
    std::vector<Pt> loop;  // counterclockwise
    double step;
    double minAngleDeg;
    double maxEdge;  // in steps
};

class MeshEdge2DCover : public ::testing::TestWithParam<std::tuple<CoverCase, bool>> {};

TEST_P(MeshEdge2DCover, FillsTheLoop)
{
    const auto& [c, ccw] = GetParam();
    const std::vector<Pt> loop = ccw ? c.loop : flat_mesh::Reversed(c.loop);
    Mesh2D m(loop, ccw, c.step);
    EXPECT_TRUE(m.mesher.Mesh());
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, ccw, c.minAngleDeg));
    EXPECT_TRUE(flat_mesh::EdgesAtMost(m.triangles, c.maxEdge * c.step));
    EXPECT_TRUE(m.mesher.GetFront().empty());
    Mesh2D again(loop, ccw, c.step);
    again.mesher.Mesh();
    EXPECT_EQ(flat_mesh::Coordinates(again.triangles), flat_mesh::Coordinates(m.triangles));
}

// Loops divided at the step keep every angle above 5 degrees. Where the loop itself is out of
// proportion with the step (sides of 6 steps next to sides of 0.1 step, or a loop much finer
// than the step, whose corners are closed one by one as slivers of half its turn per point),
// thin triangles are unavoidable and only a degenerate one (under 0.1 degree) fails.
const CoverCase kCovers[] = {
    {"Square", flat_mesh::Divide({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1.0), 1.0, 5.0, 1.5},
    {"Hexagon", flat_mesh::Divide(Circle(6, 3.0), 0.5), 0.5, 5.0, 1.5},
    {"LShape", flat_mesh::Divide({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 0.5), 0.5, 5.0, 1.5},
    {"Comb", flat_mesh::Divide(Comb(), 0.5), 0.5, 5.0, 1.5},
    // Far from the origin, where products of whole coordinates lose the area of a loop this
    // small (they sum to nothing).
    {"CombFarFromTheOrigin", flat_mesh::Moved(flat_mesh::Divide(Scaled(Comb(), 0.09), 0.05), 3e7, 3e7), 0.05, 5.0,
     1.5},
    {"Star", flat_mesh::Divide(Star(5, 4.0, 1.6), 0.5), 0.5, 5.0, 1.5},
    {"ShortAndLongSides", ShortAndLongSides(), 1.0, 0.1, 6.0},
    {"Circle200", Circle(200, 5.0), 0.16, 5.0, 1.5},
    {"Circle200CoarseStep", Circle(200, 5.0), 0.5, 0.1, 1.5},
};

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DCover, ::testing::Combine(::testing::ValuesIn(kCovers), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Counterclockwise" : "Clockwise");
                         });


// Where two parts of the front come within a step of each other, a new point placed by the
// rules alone lands on or across the other part and the front runs over itself. Circles of any
// size and concave stars must close all the same.
struct ClosingCase {
    std::string name;
    std::vector<Pt> loop;
    double step;
    bool ccw;  // the loop runs counterclockwise
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

// The same loop both ways round.
void BothWays(std::vector<ClosingCase>& out, const std::string& name, const std::vector<Pt>& ccwLoop, double step)
{
    out.push_back({name + "Counterclockwise", ccwLoop, step, true});
    out.push_back({name + "Clockwise", flat_mesh::Reversed(ccwLoop), step, false});
}

std::vector<ClosingCase> ClosingCases()
{
    std::vector<ClosingCase> out;
    // Circles of radius 10 divided into pieces no longer than the step; the finest two are
    // meshed one way only, being many times the others' size.
    for (const auto& [name, step] : std::vector<std::pair<const char*, double>>{
             {"CircleStep2", 2.0}, {"CircleStep0_5", 0.5}, {"CircleStep0_2", 0.2}, {"CircleStep0_1", 0.1},
             {"CircleStep0_05", 0.05}}) {
        const std::vector<Pt> loop = Circle(static_cast<int>(std::ceil(2 * num::kPi * 10.0 / step)), 10.0);
        if (step > 0.1) {
            BothWays(out, name, loop, step);
        } else {
            out.push_back({std::string(name) + "Counterclockwise", loop, step, true});
        }
    }
    // Circles meshed at the length of their own pieces, whose fronts ran over themselves.
    for (int n : {475, 737}) BothWays(out, "Circle" + std::to_string(n), Circle(n, 10.0), 20.0 * std::sin(num::kPi / n));
    BothWays(out, "StarStep0_5", flat_mesh::Divide(Star(5, 10.0, 4.0), 0.5), 0.5);
    BothWays(out, "StarStep0_1", flat_mesh::Divide(Star(5, 10.0, 4.0), 0.1), 0.1);
    BothWays(out, "SlenderStarStep0_1", flat_mesh::Divide(Star(7, 10.0, 2.0), 0.1), 0.1);
    return out;
}

class MeshEdge2DClosing : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(MeshEdge2DClosing, FrontClosesOverTheWholeLoop)
{
    const ClosingCase& c = GetParam();
    Mesh2D m(c.loop, c.ccw, c.step);
    ASSERT_NO_THROW(m.mesher.Mesh());
    EXPECT_TRUE(m.mesher.GetFront().empty());
    // Areas summing to the loop's, every triangle turned with the loop and not degenerate,
    // every inner edge shared by exactly two triangles.
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, c.loop, c.ccw, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DClosing, ::testing::ValuesIn(ClosingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
