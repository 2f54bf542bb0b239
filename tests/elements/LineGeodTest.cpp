#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "LineGeod.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

// The plane through origin spanned by su (along s) and tu (across, along t).
class PlanePatch : public CLnLine {
public:
    PlanePatch(const SMat& origin, const SMat& su, const SMat& tu) : origin(origin), su(su), tu(tu) {}
    void GetPoint(double s, double t, SMat& out) override
    {
        out.Set(origin(1) + s * su(1) + t * tu(1), origin(2) + s * su(2) + t * tu(2),
                origin(3) + s * su(3) + t * tu(3));
    }

private:
    SMat origin;
    SMat su;
    SMat tu;
};

// A cylinder of the given radius about the z axis: s runs up it over height, t around it over
// sweep radians.
class CylinderPatch : public CLnLine {
public:
    CylinderPatch(double radius, double height, double sweep) : radius(radius), height(height), sweep(sweep) {}
    void GetPoint(double s, double t, SMat& out) override
    {
        out.Set(radius * std::cos(sweep * t), radius * std::sin(sweep * t), height * s);
    }

    double radius;
    double height;
    double sweep;
};

// The unit segment of the x axis, run through with speed rising as s^3: equal parameter steps
// give ever longer chords towards s = 1.
class QuarticPatch : public CLnLine {
public:
    void GetPoint(double s, double, SMat& out) override { out.Set(s * s * s * s, 0.0, 0.0); }
};

// A straight segment of the given length along x, from the origin.
struct StraightGeod {
    explicit StraightGeod(double length) : plane(SMat(0, 0, 0), SMat(length, 0, 0), SMat(0, 1, 0))
    {
        geod.SetSurface(&plane);
        geod.SetEnds(C2DPoint(0.0, 0.0), C2DPoint(1.0, 0.0));
    }
    PlanePatch plane;
    LineGeod geod;
};

struct GeodTest : ::testing::Test {
    void SetUp() override { savedResolution = g_currentResolution; }
    void TearDown() override { g_currentResolution = savedResolution; }
    int savedResolution = 0;
};

double Distance(const SMat& a, const SMat& b) { return std::sqrt(a.SquaredDistance(b)); }

}  // namespace

TEST_F(GeodTest, UnitSegmentWithQuarterStepTakesFourSteps)
{
    StraightGeod g(1.0);
    EXPECT_EQ(g.geod.BuildArcLengthTable(0.25), 4);
    // ceil(pi/2 / 0.25) = 7 intervals, none refined.
    EXPECT_EQ(g.geod.GetTableCount(), 8);
    const CParamTable* t = g.geod.GetParamTable();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->valid);
    EXPECT_TRUE(t->uniform);
    EXPECT_NEAR(g.geod.GetTotalLength(), 1.0, 1e-12);
}

TEST_F(GeodTest, OneStepOnlyBeyondTheExcessThreshold)
{
    struct Case {
        double length;
        int steps;
    };
    const Case cases[] = {{0.27, 1}, {0.26, 0}, {0.5, 2}, {0.0, 0}};
    for (const Case& c : cases) {
        StraightGeod g(c.length);
        EXPECT_EQ(g.geod.BuildArcLengthTable(0.25), c.steps) << c.length;
    }
    StraightGeod g(1.0);
    for (const double step : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(g.geod.BuildArcLengthTable(step), 0);
    }
}

TEST_F(GeodTest, TinyStepOverALongSegmentSizesTheTableToItsSamples)
{
    StraightGeod g(10.0);
    EXPECT_EQ(g.geod.BuildArcLengthTable(1e-3), 10000);
    // ceil(10 pi/2 / 1e-3) intervals: far more than any fixed resampling buffer would hold.
    EXPECT_EQ(g.geod.GetTableCount(), 15709);
    C2DPoint p;
    g.geod.GetPointAtArcLength(7.5, &p);
    EXPECT_NEAR(p.x, 0.75, 1e-9);
}

// A segment that needs more steps than its caller allows is told so before its samples are laid
// out: one whose length cannot even be measured (its distance overflows) as well.
TEST_F(GeodTest, SegmentNeedingMoreStepsThanAllowedIsRefusedUnsampled)
{
    struct Case {
        double length;
        double step;
        double maxSteps;
        int steps;
    };
    const Case cases[] = {
        {1.0, 0.25, 4.0, 4},
        {1.0, 0.25, 3.0, LineGeod::kTooManySteps},
        {1e9, 1e-3, 1e6, LineGeod::kTooManySteps},
        {1e200, 1e198, INT_MAX, LineGeod::kTooManySteps},
        {1.0, 0.25, std::nan(""), LineGeod::kTooManySteps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        StraightGeod g(c.length);
        EXPECT_EQ(g.geod.BuildArcLengthTable(c.step, c.maxSteps), c.steps);
        if (c.steps == LineGeod::kTooManySteps) {
            EXPECT_EQ(g.geod.GetParamTable(), nullptr) << "laid out";
        }
    }
}

// A segment a whole number of steps long, measured a few roundings short or long (as two cells
// measure the side they share, each on its own patch), takes that number of steps either way:
// near the origin and far out along an axis, where a coordinate's last bit outgrows the
// kernel's tolerance.
TEST_F(GeodTest, LengthWithinARoundingOfWholeStepsTakesThemFromEitherSide)
{
    struct Case {
        const char* name;
        double from;  // where the segment starts along z
        double length;
        int steps;
    };
    const Case cases[] = {
        {"near the origin", 0.0, 10.0, 8},
        {"a tube 2.752e6 long", 0.0, 2752000.0000076294, 8},
        {"a tenth of it, far out", 2.4e6, 275200.00000076294, 8},
        {"far out at 1e9", 1e9, 8e8, 8},
    };
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    for (const Case& c : cases) {
        const double step = c.length / c.steps;
        for (const double roundings : {-16.0, -4.0, -1.0, 0.0, 1.0, 4.0, 16.0}) {
            SCOPED_TRACE(std::string(c.name) + ", roundings " + std::to_string(roundings));
            const double length = c.length * (1.0 + roundings * kEpsilon);
            PlanePatch patch(SMat(0, 0, c.from), SMat(0, 0, length), SMat(0, 1, 0));
            LineGeod g;
            g.SetSurface(&patch);
            g.SetEnds(C2DPoint(0.0, 0.0), C2DPoint(1.0, 0.0));
            EXPECT_EQ(g.BuildArcLengthTable(step), c.steps);
        }
    }
}

// On curved patches the points at whole steps of arc length lie one step apart (as chords of a
// gently curved path) and the table's length is the path's.
TEST_F(GeodTest, PointsAtWholeStepsAreOneStepApart)
{
    struct Case {
        double radius, height, sweep;
        C2DPoint a, b;
        double step;
    };
    const Case cases[] = {
        {2.0, 3.0, 1.5, C2DPoint(0.0, 0.0), C2DPoint(1.0, 1.0), 0.1},
        {1.0, 1.0, 3.0, C2DPoint(0.2, 0.9), C2DPoint(0.7, 0.1), 0.05},
        {5.0, 0.5, 0.5, C2DPoint(0.0, 0.5), C2DPoint(1.0, 0.5), 0.02},
        {0.5, 4.0, 6.0, C2DPoint(0.0, 0.0), C2DPoint(0.3, 1.0), 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CylinderPatch patch(c.radius, c.height, c.sweep);
        LineGeod g;
        g.SetSurface(&patch);
        g.SetEnds(c.a, c.b);
        const int steps = g.BuildArcLengthTable(c.step);
        // A helix, whose length the sampled chords approach from below.
        const double helix = std::hypot(c.radius * c.sweep * (c.b.y - c.a.y), c.height * (c.b.x - c.a.x));
        EXPECT_NEAR(g.GetTotalLength(), helix, 5e-3 * helix);
        EXPECT_LE(g.GetTotalLength(), helix);
        EXPECT_EQ(steps, static_cast<int>((g.GetTotalLength() + 1e-10) / c.step));
        SMat previous;
        g.GetPoint(0.0, previous);
        for (int k = 1; k <= steps; ++k) {
            C2DPoint p;
            g.GetPointAtArcLength(k * c.step, &p);
            SMat x;
            patch.EvalSurfPoint(p, x);
            EXPECT_NEAR(Distance(x, previous), c.step, 0.01 * c.step) << k;
            previous = x;
        }
    }
}

TEST_F(GeodTest, LongChordsAreHalvedBeforeTheTableIsResampled)
{
    QuarticPatch patch;
    LineGeod g;
    g.SetSurface(&patch);
    g.SetEnds(C2DPoint(0.0, 0.0), C2DPoint(1.0, 0.0));
    EXPECT_EQ(g.BuildArcLengthTable(0.25), 4);
    // Seven equal parameter steps, and midpoints where a chord was longer than K * 0.25.
    EXPECT_GT(g.GetTableCount(), 8);
    EXPECT_NEAR(g.GetTotalLength(), 1.0, 1e-12);
    for (int k = 1; k <= 4; ++k) {
        C2DPoint p;
        g.GetPointAtArcLength(0.25 * k, &p);
        SMat x;
        patch.EvalSurfPoint(p, x);
        EXPECT_NEAR(x(1), 0.25 * k, 0.02) << k;
    }
}

TEST_F(GeodTest, PointAtArcLengthWithoutTableIsLinearInTheChord)
{
    StraightGeod g(2.0);
    C2DPoint p;
    g.geod.GetPointAtArcLength(1.0, &p);
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
}

TEST_F(GeodTest, PointAtDistanceIsTheLastSampleInsideBothLimits)
{
    struct Case {
        int resolution;
        double maxChord, radius, t;
    };
    const Case cases[] = {
        {4, 10.0, 0.55, 0.5},   // m = 10, the circle binds
        {4, 0.33, 100.0, 0.3},  // the chord binds
        {4, 0.05, 100.0, 0.05},   // 0.1 too far: m = 20, whose first sample is just within reach
        {-1, 10.0, 0.3, 0.25},  // no resolution yet: one sample, halved twice
        {0, 0.6, 100.0, 0.5},
    };
    for (const Case& c : cases) {
        g_currentResolution = c.resolution;
        StraightGeod g(1.0);
        C2DPoint p;
        const SMat centre(0, 0, 0);
        EXPECT_NEAR(g.geod.GetPointAtDist(c.maxChord, 0.2 * c.maxChord, 0.1, centre, c.radius, &p), c.t, 1e-12)
            << c.resolution;
        EXPECT_NEAR(p.x, c.t, 1e-12);
    }
}

// The whole segment within reach: the failure carries the chord, so that a request shortened
// below it (the mesher's single retry, to 0.8 of the value) finds a point.
TEST_F(GeodTest, PointAtDistanceBeyondTheSegmentReportsItsChord)
{
    // Retried at 0.8 of the chord: one sample halved once (no resolution), or the last of
    // ceil(2.5 x 3) = 8 samples within 0.8 of the length.
    struct Case {
        int resolution;
        double t;
    };
    for (const Case& c : {Case{-1, 0.5}, Case{3, 0.75}}) {
        g_currentResolution = c.resolution;
        for (const double length : {1.0, 2.5}) {
            SCOPED_TRACE(length);
            StraightGeod g(length);
            const SMat centre(length, 0, 0);
            double target = 2.0 * length;
            C2DPoint p;
            try {
                g.geod.GetPointAtDist(target, 0.2 * target, 0.1, centre, 3.0 * length, &p);
                ADD_FAILURE() << "no exception";
            } catch (const CGeometryException& e) {
                EXPECT_EQ(e.GetCode(), CGeometryException::codePointOutsideGeodesic);
                EXPECT_STREQ(e.GetMessage(), "Requested point is outside the segment");
                EXPECT_STREQ(static_cast<LPCSTR>(e.m_className), "LineGeod");
                EXPECT_STREQ(static_cast<LPCSTR>(e.m_methodName), "GetPointAtDist");
                ASSERT_EQ(e.m_valueKind, CGeometryException::hasValue);
                EXPECT_DOUBLE_EQ(e.m_value, length);
                target = std::min(target, 0.8 * e.m_value);
            }
            EXPECT_NEAR(g.geod.GetPointAtDist(target, 0.2 * target, 0.1, centre, 3.0 * length, &p), c.t, 1e-12);
            EXPECT_NEAR(p.x, c.t, 1e-12);
        }
    }
}

// A start outside the circle, or no chord at all: no shorter request could succeed, so the
// failure carries no value and the mesher lets it pass on instead of retrying.
TEST_F(GeodTest, PointAtDistanceWithNothingWithinReachCarriesNoValue)
{
    struct Case {
        const char* name;
        double maxChord;
        SMat centre;
        double radius;
    };
    const Case cases[] = {
        {"start outside the circle", 10.0, SMat(5, 5, 0), 1.0},
        {"start just outside the circle", 0.5, SMat(-1, 0, 0), 1.0 - 1e-6},
        {"no chord allowed", 0.0, SMat(0, 0, 0), 10.0},
    };
    for (const int resolution : {-1, 3}) {
        g_currentResolution = resolution;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            StraightGeod g(1.0);
            C2DPoint p;
            try {
                g.geod.GetPointAtDist(c.maxChord, 0.2 * c.maxChord, 0.1, c.centre, c.radius, &p);
                ADD_FAILURE() << "no exception";
            } catch (const CGeometryException& e) {
                EXPECT_EQ(e.m_valueKind, CGeometryException::noValue);
                EXPECT_STREQ(static_cast<LPCSTR>(e.m_className), "LineGeod");
                EXPECT_STREQ(static_cast<LPCSTR>(e.m_methodName), "GetPointAtDist");
            }
        }
    }
}
