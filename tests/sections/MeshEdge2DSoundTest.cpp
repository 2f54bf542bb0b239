// The planar mesher never answers success with a wrong mesh: loops where a step's triangles
// would be turned, flat or across the front are either meshed properly or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "ExceptMeshing.h"
#include "FlatMeshCheck.h"
#include "FlatMesher.h"
#include "MeshEdge2D.h"
#include "MeshTriangle.h"

namespace {

using flat_mesh::Mesh2D;
using flat_mesh::Pt;

struct TrapCase {
    const char* name;
    std::vector<Pt> loop;
    bool ccw;
    double step;
};

// Loops on which the angle rules alone fold the mesh: a new point in a slot outside the loop, a
// sharp corner whose close swallows a reflex corner, corners closed across a notch.
const TrapCase kTraps[] = {
    {"PointInSlot",
     {{0, 0.837462},        {0, 1.674923},        {0, 2.512385},        {0, 3.349846},        {0, 4.187308},
      {0.728735, 4.187308}, {1.457471, 4.187308}, {1.457471, 3.429283}, {1.457471, 2.671259}, {1.457471, 1.913235},
      {1.457471, 1.155211}, {1.457471, 0.397186}, {1.924978, 0.397186}, {1.924978, 1.155211}, {1.924978, 1.913235},
      {1.924978, 2.671259}, {1.924978, 3.429283}, {1.924978, 4.187308}, {2.706193, 4.187308}, {3.487408, 4.187308},
      {3.487408, 3.349846}, {3.487408, 2.512385}, {3.487408, 1.674923}, {3.487408, 0.837462}, {3.487408, 0},
      {2.615556, 0},        {1.743704, 0},        {0.871852, 0},        {0, 0}},
     false,
     0.8894},
    {"SharpCornerOverReflexCorner", {{20, 4}, {4, 4}, {0, 0}, {-128, 24}}, false, 2.34},
    {"LWiderThanTheStep", {{0, 0}, {12, 0}, {12, 6}, {6, 6}, {6, 12}, {0, 12}}, true, 20.0},
    {"LWiderThanTheStepClockwise", flat_mesh::Reversed({{0, 0}, {12, 0}, {12, 6}, {6, 6}, {6, 12}, {0, 12}}), false,
     20.0},
    {"NotchAcrossTheLoop", {{0.086, 0}, {0, 0}, {0, 4}, {8, 0}, {0, -128}}, false, 33.0},
};

std::string TrapName(const ::testing::TestParamInfo<TrapCase>& info) { return info.param.name; }

void ExpectCoveredWithoutSpecksOrRefused(const TrapCase& c)
{
    ASSERT_EQ(flat_mesh::LoopArea(c.loop) > 0.0, c.ccw) << "the case's sense";
    Mesh2D m(c.loop, c.ccw, c.step);
    try {
        m.mesher.Mesh();
    } catch (const ExceptMeshing&) {
        return;  // refused: nothing claims to be a mesh
    }
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, c.loop, c.ccw, 0.0));
    EXPECT_TRUE(flat_mesh::HasNoSpecks(m.triangles, c.loop, c.step));
}

class MeshEdge2DTrap : public ::testing::TestWithParam<TrapCase> {};

TEST_P(MeshEdge2DTrap, IsCoveredWithoutSpecksOrRefused) { ExpectCoveredWithoutSpecksOrRefused(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DTrap, ::testing::ValuesIn(kTraps), TrapName);

// The loops above can all be meshed: the fallbacks find a proper mesh for each.
TEST_P(MeshEdge2DTrap, IsMeshed)
{
    const TrapCase& c = GetParam();
    Mesh2D m(c.loop, c.ccw, c.step);
    ASSERT_NO_THROW(m.mesher.Mesh());
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, c.loop, c.ccw, 0.0));
}

// A comb: a base strip with teeth standing on it, the teeth and the gaps between them from
// 0.15 to 2.3 steps wide, counterclockwise, its sides divided at the step.
std::vector<Pt> CombLoop(std::mt19937& random, double step)
{
    std::uniform_real_distribution<double> width(0.15 * step, 2.3 * step);
    std::uniform_real_distribution<double> base(0.3 * step, 1.5 * step);
    std::uniform_real_distribution<double> height(2.0 * step, 6.0 * step);
    std::uniform_int_distribution<int> teeth(2, 4);
    const double bottom = base(random);
    const double top = bottom + height(random);
    std::vector<double> xs = {0.0};
    const int count = teeth(random);
    for (int i = 0; i < 2 * count - 1; ++i) xs.push_back(xs.back() + width(random));
    std::vector<Pt> corners = {{0, 0}, {xs.back(), 0}};
    // From the right: the top of a tooth, then the bottom of the gap to its left.
    for (int i = static_cast<int>(xs.size()) - 1; i > 0; --i) {
        const bool tooth = (i - 1) % 2 == 0;
        const double y = tooth ? top : bottom;
        corners.push_back({xs[i], y});
        corners.push_back({xs[i - 1], y});
    }
    return flat_mesh::Divide(corners, step);
}

// Random combs at the origin and far from it, where the check's sums must keep their sign.
class MeshEdge2DComb : public ::testing::TestWithParam<double> {};

TEST_P(MeshEdge2DComb, EveryMeshOfARandomCombIsProper)
{
    constexpr int kLoops = 200;
    constexpr double kStep = 0.8894;
    const double offset = GetParam();
    std::mt19937 random(20240611);
    int meshed = 0;
    int tried = 0;
    for (int i = 0; i < kLoops; ++i) {
        const std::vector<Pt> comb = flat_mesh::Moved(CombLoop(random, kStep), offset, offset);
        for (bool ccw : {true, false}) {
            const std::vector<Pt> loop = ccw ? comb : flat_mesh::Reversed(comb);
            Mesh2D m(loop, ccw, kStep);
            ++tried;
            try {
                m.mesher.Mesh();
            } catch (const ExceptMeshing&) {
                continue;
            }
            ++meshed;
            ASSERT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, ccw, 0.0)) << "comb " << i << (ccw ? " ccw" : " cw");
        }
    }
    // Refusing is for loops the rules cannot mesh, not a way out for every comb.
    EXPECT_GE(meshed, tried * 95 / 100);
}

INSTANTIATE_TEST_SUITE_P(Offsets, MeshEdge2DComb, ::testing::Values(0.0, 1e5, 1e7), [](const auto& info) {
    return info.param == 0.0 ? std::string("AtTheOrigin") : "Offset" + std::to_string(std::lround(std::log10(info.param)));
});

// Loops on which three nodes once came within a ten-thousandth of a step of each other and
// made a speck of a triangle, turned the right way, in a mesh reported as made.
const TrapCase kSpeckTraps[] = {
    {"SpeckBesideALongSide",
     {{0.765625, -1.94140625},
      {-9.51171875, -0.00390625},
      {13.99609375, 83.32421875},
      {83.32421875, 83.32421875},
      {83.32421875, -2.67578125},
      {62.6484375, 3.32421875},
      {0.01171875, 0}},
     false,
     1.97732},
    {"SpeckInASpikyStar",
     {{0.8671875, 1.80078125},
      {0.00390625, 6.234375},
      {-9.05078125, -1.5625},
      {-1.12109375, -9.75},
      {-2.2265625, -1.94921875},
      {0.4453125, -7.81640625},
      {6.234375, -0.8671875},
      {1.80078125, 0}},
     true,
     0.345569},
    // A needle whose tip, some 3.5e-5 radians wide, the front can still close with proper
    // triangles: a thin loop is meshed as long as its corners can be measured.
    {"ThinNeedle", flat_mesh::Divide({{0, -0.5}, {-0.5, -0.5}, {84, 0}}, 1.3125), false, 1.3125},
    // A slit out of a box that ends as sharply as the needles below: the front meets its two
    // sides from either side and never across.
    {"SlitNarrowerThanTheFrontMeasures",
     flat_mesh::Divide({{-8, -0.00390625},
                        {-0.00390625, -0.00390625},
                        {83.99609375, 0},
                        {0, -0.00390625},
                        {100, -0.00390625},
                        {100, 8},
                        {-8, 8}},
                       1.3125),
     true,
     1.3125},
};

INSTANTIATE_TEST_SUITE_P(Specks, MeshEdge2DTrap, ::testing::ValuesIn(kSpeckTraps), TrapName);

// Loops with a corner of some 2.2e-9 radians, their sides divided at the step: every triangle
// that can close the corner is a speck, and once one was made in a mesh reported as made. The
// needle is some 1.8e-7 wide; its base, a side 1/256 long, lies nearly along the side beside it.
const std::vector<Pt> kNeedle = {{0, -0.00390625}, {-0.00390625, -0.00390625}, {83.99609375, 0}};

const TrapCase kSpikeTraps[] = {
    {"SpeckAtTheTipOfANeedle", flat_mesh::Divide(kNeedle, 1.3125), false, 1.3125},
    {"SpeckAtTheTipOfANeedleCounterclockwise", flat_mesh::Reversed(flat_mesh::Divide(kNeedle, 1.3125)), true,
     1.3125},
};

class MeshEdge2DSpike : public ::testing::TestWithParam<TrapCase> {};

TEST_P(MeshEdge2DSpike, IsCoveredWithoutSpecksOrRefused) { ExpectCoveredWithoutSpecksOrRefused(GetParam()); }

// The refusal comes before the first step, with its reason: no triangle, the front as it was.
TEST_P(MeshEdge2DSpike, IsRefusedBeforeAnyStep)
{
    const TrapCase& c = GetParam();
    Mesh2D m(c.loop, c.ccw, c.step);
    try {
        m.mesher.Mesh();
        FAIL() << "a loop turning back sharper than the front measures was meshed";
    } catch (const ExceptMeshing& e) {
        EXPECT_STREQ(e.GetMessage(), "Corner too sharp to mesh");
    }
    EXPECT_EQ(m.triangles.GetCount(), 0);
    EXPECT_EQ(m.mesher.GetFront().size(), c.loop.size());
    EXPECT_EQ(m.mesher.GetFinishedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Loops, MeshEdge2DSpike, ::testing::ValuesIn(kSpikeTraps), TrapName);

// A needle 64 steps long with its tip at the origin, the given angle wide, divided at the step:
// meshed without specks down to a few tenths of a millionth of a radian, refused below a tenth.
// The step is long enough that the edge closing the tip is longer than the shortest side the
// plane's angles take (1e-5).
struct NeedleCase {
    double angle;
    bool meshed;
};

class MeshEdge2DNeedle : public ::testing::TestWithParam<NeedleCase> {};

TEST_P(MeshEdge2DNeedle, IsMeshedWithoutSpecksOrRefusedByItsAngle)
{
    constexpr double kStep = 1000.0;
    constexpr double kLength = 64 * kStep;
    const double half = kLength * std::tan(GetParam().angle / 2);
    const std::vector<Pt> loop = flat_mesh::Divide({{0, 0}, {kLength, -half}, {kLength, half}}, kStep);
    Mesh2D m(loop, true, kStep);
    if (!GetParam().meshed) {
        EXPECT_THROW(m.mesher.Mesh(), ExceptMeshing);
        EXPECT_EQ(m.triangles.GetCount(), 0);
        return;
    }
    ASSERT_NO_THROW(m.mesher.Mesh());
    EXPECT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, true, 0.0));
    EXPECT_TRUE(flat_mesh::HasNoSpecks(m.triangles, loop, kStep));
}

INSTANTIATE_TEST_SUITE_P(Angles, MeshEdge2DNeedle,
                         ::testing::Values(NeedleCase{1e-3, true}, NeedleCase{1e-6, true}, NeedleCase{3e-7, true},
                                           NeedleCase{5e-8, false}, NeedleCase{1e-9, false}),
                         [](const auto& info) {
                             std::ostringstream s;
                             s << "Radians" << std::scientific << std::setprecision(0) << info.param.angle;
                             std::string name = s.str();
                             for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A loop of a few points round the origin at random angles and distances, on a grid of 1/256
// (spikes, slivers, nearly straight corners and sides far longer than the step), with a step
// that gives it from a few to some twenty thousand triangles.
struct RandomLoop {
    std::vector<Pt> loop;
    bool ccw;
    double step;
};

// The loop's sense from its area, half the loops turned round, and a step that gives between
// about ten and ten thousand steps squared in the loop's box.
void SenseAndStep(std::mt19937& random, RandomLoop& out)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    out.ccw = flat_mesh::LoopArea(out.loop) > 0.0;
    if (unit(random) < 0.5) {
        out.loop = flat_mesh::Reversed(out.loop);
        out.ccw = !out.ccw;
    }
    double x0 = out.loop[0].x, x1 = x0, y0 = out.loop[0].y, y1 = y0;
    for (const Pt& p : out.loop) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    out.step = std::hypot(x1 - x0, y1 - y0) * std::pow(10.0, -0.5 - 1.5 * unit(random));
}

RandomLoop MakeRandomLoop(std::mt19937& random)
{
    std::uniform_int_distribution<int> points(3, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = points(random);
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) angles.push_back(2 * 3.14159265358979 * unit(random));
    std::sort(angles.begin(), angles.end());
    RandomLoop out;
    for (double a : angles) {
        const double r = 0.01 + 100.0 * std::pow(unit(random), 3.0);
        const double x = std::round(r * std::cos(a) * 256) / 256;
        const double y = std::round(r * std::sin(a) * 256) / 256;
        // A point rounded onto its predecessor would be a side of no length.
        if (!out.loop.empty() && x == out.loop.back().x && y == out.loop.back().y) continue;
        out.loop.push_back({x, y});
    }
    // Points in order of angle run counterclockwise unless a gap wider than pi leaves the
    // origin outside.
    SenseAndStep(random, out);
    return out;
}

// A point on the grid of 1/256 at a random angle, at a distance from the origin as the random
// loops have.
Pt RandomGridPoint(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double a = 2 * 3.14159265358979 * unit(random);
    const double r = 0.01 + 100.0 * std::pow(unit(random), 3.0);
    return {std::round(r * std::cos(a) * 256) / 256, std::round(r * std::sin(a) * 256) / 256};
}

// A needle: a side from a to c and back by way of a point b near a, on the grid next to the
// line through them on either side of a (now and then a few grid steps off it), with sometimes
// a fourth point beside c. Its corners are the sharpest the grid makes, down to a
// few billionths of a radian. The step is as for the random loops, on the grid as well.
RandomLoop MakeRandomNeedle(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> offset(-4, 4);
    const Pt a = RandomGridPoint(random);
    const Pt c = RandomGridPoint(random);
    const double t = std::pow(10.0, -4 * unit(random)) * (unit(random) < 0.5 ? 1.0 : -1.0);
    const double off = unit(random) < 0.3 ? offset(random) / 256.0 : 0.0;
    RandomLoop out;
    const Pt b = {std::round((a.x + t * (c.x - a.x)) * 256) / 256 + off,
                  std::round((a.y + t * (c.y - a.y)) * 256) / 256};
    out.loop = {a, b, c};
    if (unit(random) < 0.3) out.loop.push_back({c.x + offset(random) / 256.0, c.y + offset(random) / 256.0});
    SenseAndStep(random, out);
    return out;
}

double Orientation(const Pt& a, const Pt& b, const Pt& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool OnSegment(const Pt& a, const Pt& b, const Pt& p)
{
    return Orientation(a, b, p) == 0.0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Sides a-b and c-d meet, touching included (exact on the grid's coordinates).
bool SidesMeet(const Pt& a, const Pt& b, const Pt& c, const Pt& d)
{
    const double o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const double o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return OnSegment(a, b, c) || OnSegment(a, b, d) || OnSegment(c, d, a) || OnSegment(c, d, b);
}

// No two sides meet but neighbours at their shared point, and no neighbours fold back onto
// each other.
bool IsSimple(const std::vector<Pt>& loop)
{
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = loop[i];
        const Pt& b = loop[(i + 1) % n];
        const Pt& next = loop[(i + 2) % n];
        if (a.x == b.x && a.y == b.y) return false;
        // A side that doubles back along its predecessor.
        if (Orientation(a, b, next) == 0.0 && (next.x - b.x) * (b.x - a.x) + (next.y - b.y) * (b.y - a.y) < 0) {
            return false;
        }
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (SidesMeet(a, b, loop[j], loop[(j + 1) % n])) return false;
        }
    }
    return true;
}

// The loop as a row of a table of cases, for a failure's message.
std::string Describe(const RandomLoop& r)
{
    std::ostringstream s;
    s.precision(17);
    s << (r.ccw ? "counterclockwise" : "clockwise") << ", step " << r.step << ":";
    for (const Pt& p : r.loop) s << " {" << p.x << ", " << p.y << "}";
    return s.str();
}

// The seed and the count of a run of random loops: those given, unless VISTREL_LOOP_SEED and
// VISTREL_LOOP_COUNT ask for others, for a long search on several seeds side by side.
struct RandomRun {
    unsigned seed;
    int loops;
};

RandomRun RunOf(RandomRun run)
{
    if (const char* seed = std::getenv("VISTREL_LOOP_SEED")) run.seed = static_cast<unsigned>(std::stoul(seed));
    if (const char* loops = std::getenv("VISTREL_LOOP_COUNT")) run.loops = std::stoi(loops);
    return run;
}

// Meshes the loops make draws, each divided at its step when divided asks, and checks every
// mesh reported as made. A divided loop may also be refused by the plane's angles, which take
// no front edge shorter than 1e-5, such as one closing the tip of a needle.
template <class Make>
void ExpectProperMeshes(Make make, bool divided, RandomRun run)
{
    std::mt19937 random(run.seed);
    int meshed = 0;
    int tried = 0;
    for (int i = 0; i < run.loops; ++i) {
        const RandomLoop r = make(random);
        // Points in order round the origin make a simple loop unless a gap wider than pi or the
        // grid folds it.
        if (r.loop.size() < 3 || !IsSimple(r.loop) || flat_mesh::LoopArea(r.loop) == 0.0) continue;
        const std::vector<Pt> loop = divided ? flat_mesh::Divide(r.loop, r.step) : r.loop;
        ++tried;
        Mesh2D m(loop, r.ccw, r.step);
        try {
            m.mesher.Mesh();
        } catch (const ExceptMeshing&) {
            continue;
        } catch (const CGeometryException& e) {
            if (divided && std::string(e.GetMessage()) == "zero vector in Angle()") continue;
            FAIL() << e.GetMessage() << ": loop " << i << ", " << Describe(r);
        }
        ++meshed;
        const std::string what = "loop " + std::to_string(i) + (divided ? ", divided, " : ", ") + Describe(r);
        ASSERT_TRUE(flat_mesh::CoversLoop(m.triangles, loop, r.ccw, 0.0)) << what;
        ASSERT_TRUE(flat_mesh::HasNoSpecks(m.triangles, loop, r.step)) << what;
    }
    // Refusing is for loops the rules cannot mesh, not a way out for every loop.
    EXPECT_GE(meshed, tried * 99 / 100);
}

TEST(MeshEdge2DRandom, EveryMeshOfARandomLoopIsProperWithoutSpecks)
{
    ExpectProperMeshes(MakeRandomLoop, false, RunOf({20261216, 20000}));
}

TEST(MeshEdge2DRandom, EveryMeshOfARandomLoopDividedAtTheStepIsProperWithoutSpecks)
{
    ExpectProperMeshes(MakeRandomLoop, true, RunOf({20270114, 2000}));
}

TEST(MeshEdge2DRandom, EveryMeshOfARandomNeedleDividedAtTheStepIsProperWithoutSpecks)
{
    ExpectProperMeshes(MakeRandomNeedle, true, RunOf({26, 10000}));
}

}  // namespace

namespace {

TEST(MeshEdge2DLoop, OfFewerThanThreePointsLeavesNoTrianglesOfTheLastLoop)
{
    Mesh2D m({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1.0);
    m.mesher.Mesh();
    ASSERT_GT(m.triangles.GetCount(), 0);
    m.mesher.ClearLoop();
    m.mesher.AddPoint(C2DPoint(0, 0));
    m.mesher.AddPoint(C2DPoint(1, 0));
    EXPECT_FALSE(m.mesher.Mesh());
    EXPECT_EQ(m.triangles.GetCount(), 0);
}

// A five-pointed star drawn in one stroke crosses itself: no front closes over it.
std::vector<Pt> Pentagram(double radius)
{
    std::vector<Pt> corners;
    for (int k = 0; k < 5; ++k) {
        const double a = 2 * k * 2 * 3.14159265358979 / 5;
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return corners;
}

TEST(MeshEdge2DLoop, ThatCrossesItselfIsRefusedAfterWhatItsAreaHolds)
{
    constexpr double kStep = 0.25;
    const std::vector<Pt> loop = flat_mesh::Divide(Pentagram(10.0), kStep);
    ASSERT_GT(loop.size(), 360u);
    for (bool ccw : {true, false}) {
        Mesh2D m(ccw ? loop : flat_mesh::Reversed(loop), ccw, kStep);
        EXPECT_THROW(m.mesher.Mesh(), CGeometryException);
        // Twenty triangles of the step's size per step squared of the star's box, at most.
        const double box = 20.0 * 20.0 / (kStep * kStep);
        EXPECT_LT(m.triangles.GetCount(), 20 * box) << (ccw ? "ccw" : "cw");
    }
}

}  // namespace
