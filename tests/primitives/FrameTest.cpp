/*
 * Checks a frame made of an origin and three unit axes at right angles, given in global
 * coordinates. The tests go from its state stack through moving, axis access, conversions, repair,
 * matrices and rotations to the mirror map. Many start from a quarter turn, whose entries of 0 and
 * 1 let results be worked out by hand; a general frame serves the round trips. Some operations
 * repair skewed axes as they go and so change the frame they are given or called on.
 */
#include "Frame.h"
#include "NumericConstants.h"
#include "Vec3Expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Origin (1, 2, 3), turned a quarter about z: X = (0, 1, 0), Y = (-1, 0, 0), Z = (0, 0, 1).
Frame QuarterTurnFrame() {
    // Z can stay at its default, because X x Y = (0, 1, 0) x (-1, 0, 0) is already (0, 0, 1).
    Frame f;
    f.SetOrigin(1, 2, 3);
    f.axes[0].Set(0, 1, 0);
    f.axes[1].Set(-1, 0, 0);
    return f;
}

// A frame with no special alignment, for round trips.
Frame GeneralFrame() {
    Frame f;
    f.SetOrigin(-4, 0.5, 2);
    // 1 + 4 + 9 = 14, so dividing by the root of 14 makes the rotation axis a unit vector.
    f.RotateAxes(SMat(1 / std::sqrt(14.0) * SMat(1, 2, 3)), 0.7);
    return f;
}

// Comparing X x Y with Z itself also catches a left-handed set, where the product would be -Z.
void ExpectRightHandedUnit(const Frame& f) {
    EXPECT_TRUE(f.IsValid());
    SMat z;
    z.CrossProduct(f.axes[0], f.axes[1]);
    EXPECT_TRUE(IsVec3Near(z, {f.axes[2](1), f.axes[2](2), f.axes[2](3)}, 1e-12));
}

// --- state stack -------------------------------------------------------------------------------

TEST(FrameStateTest, FreshFrameIsIdentityWithUnallocatedStack) {
    const Frame f;
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 0, 0}));
    EXPECT_TRUE(IsVec3Near(f.axes[0], {1, 0, 0}));
    EXPECT_TRUE(IsVec3Near(f.axes[1], {0, 1, 0}));
    EXPECT_TRUE(IsVec3Near(f.axes[2], {0, 0, 1}));
    EXPECT_EQ(f.GetStateCount(), 0);
    EXPECT_EQ(f.GetStateCapacity(), -1);
}

TEST(FrameStateTest, PushAllocatesOneSlotThenDoubles) {
    Frame f;
    // A full stack doubles: the third push goes from 2 slots to 4, the fourth still fits, and the
    // fifth goes to 8.
    const std::vector<int> expected = {1, 2, 4, 4, 8};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        f.PushState();
        EXPECT_EQ(f.GetStateCapacity(), expected[i]) << "push " << i + 1;
        EXPECT_EQ(f.GetStateCount(), static_cast<int>(i + 1));
    }
}

TEST(FrameStateTest, RestoreIfChangedRestoresOnlyAChange) {
    Frame f = QuarterTurnFrame();
    f.PushState();
    // With nothing changed the saved copy stays on the stack, and the second call below relies on
    // it.
    EXPECT_FALSE(f.RestoreIfChanged());
    EXPECT_EQ(f.GetStateCount(), 1);

    f.SetOrigin(9, 9, 9);
    f.RotateAboutOwnAxis(0.3, 0);
    EXPECT_TRUE(f.RestoreIfChanged());
    EXPECT_EQ(f.GetStateCount(), 0);
    EXPECT_TRUE(f == QuarterTurnFrame());
}

TEST(FrameStateTest, DropKeepsTheChange) {
    Frame f;
    EXPECT_FALSE(f.DropState());
    f.PushState();
    f.SetOrigin(1, 0, 0);
    // The result tells whether the frame differed from the saved copy; the copy is removed either
    // way.
    EXPECT_TRUE(f.DropState());
    EXPECT_TRUE(IsVec3Near(f.origin, {1, 0, 0}));
    EXPECT_EQ(f.GetStateCount(), 0);
    f.PushState();
    EXPECT_FALSE(f.DropState());
}

TEST(FrameStateTest, PopOnEmptyStackLeavesFrame) {
    Frame f = QuarterTurnFrame();
    f.PopState();
    EXPECT_TRUE(f == QuarterTurnFrame());
    EXPECT_EQ(f.GetStateCount(), 0);
}

TEST(FrameStateTest, StackSizeOperations) {
    Frame f;
    EXPECT_EQ(f.SetDefaultStackSize(3), 3);
    f.PushState();
    EXPECT_EQ(f.GetStateCapacity(), 3);
    f.SetOrigin(5, 0, 0);
    // The two saved copies differ on purpose: the first has its origin at 0, this one at x = 5.
    f.PushState();
    f.InitStateStack(1);  // re-initialising keeps what fits and never leaks
    EXPECT_EQ(f.GetStateCapacity(), 1);
    EXPECT_EQ(f.GetStateCount(), 1);
    f.GrowStateStack(6);
    EXPECT_EQ(f.GetStateCapacity(), 6);
    // The copy that survived the cut to one slot is the oldest, so the pop brings back origin 0
    // and not 5. Growing to 6 slots must keep it too.
    f.PopState();
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 0, 0}));
}

TEST(FrameStateTest, CopyHasNoHistoryAndAssignmentKeepsOwnStack) {
    Frame source = QuarterTurnFrame();
    source.PushState();
    source.PushState();
    const Frame copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.GetStateCount(), 0);
    EXPECT_EQ(copy.GetStateCapacity(), -1);

    Frame target;
    // The target saves its identity before the assignment, which replaces the values but leaves
    // this copy in place for the pop below.
    target.PushState();
    target = source;
    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.GetStateCount(), 1);
    target.PopState();  // restores target's own saved identity
    EXPECT_TRUE(target == Frame());
}

TEST(FrameStateTest, LocalFrameSavesOriginAndAxes) {
    LocalFrame f;
    EXPECT_EQ(f.displaySize, 6.0);
    EXPECT_EQ(f.displayParam1, 0.3);
    EXPECT_EQ(f.displayParam2, 3.0);
    EXPECT_EQ(f.displayParam3, 0);
    f.PushState();
    f.SetOrigin(1, 1, 1);
    f.displaySize = 2.0;
    EXPECT_TRUE(f.RestoreIfChanged());
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 0, 0}));
    // displaySize is not part of the saved state, so the restore leaves it at 2.0, whereas copy
    // construction below does carry it over.
    EXPECT_EQ(f.displaySize, 2.0);

    f.PushState();
    const LocalFrame copy(f);
    EXPECT_EQ(copy.displaySize, 2.0);
    EXPECT_EQ(copy.GetStateCount(), 0);
}

// --- copy, compare, origin ---------------------------------------------------------------------

TEST(FrameTest, EqualityWithinTolerance) {
    struct Case {
        Vec3 originShift;
        int axis;
        double axisShift;
        bool equal;
    };
    // Shifts of 5e-11 still count as equal and 2e-10 do not. Each unequal row shifts either the
    // origin or an axis, so both comparisons are tested alone.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, true},
        {{5e-11, 0, 0}, 1, 5e-11, true},
        {{2e-10, 0, 0}, 0, 0, false},
        {{0, 0, 0}, 2, 2e-10, false},
    };
    const Frame base = QuarterTurnFrame();
    for (const Case& c : cases) {
        Frame f = base;
        f.Translate(ToSMat(c.originShift));
        // Elements are numbered from 1, so this is the y component, while the axes themselves are
        // numbered from 0.
        f.axes[c.axis](2) += c.axisShift;
        EXPECT_EQ(f == base, c.equal);
    }
}

TEST(FrameTest, CopyValuesAndReset) {
    Frame f;
    f.CopyValues(QuarterTurnFrame());
    EXPECT_TRUE(f == QuarterTurnFrame());
    f.Reset();
    EXPECT_TRUE(f == Frame());
}

TEST(FrameTest, MovingTheOrigin) {
    Frame f = QuarterTurnFrame();
    f.Translate(SMat(1, 1, 1));
    EXPECT_TRUE(IsVec3Near(f.origin, {2, 3, 4}));
    f.MoveLocal(1, 0, 0);  // along X = (0, 1, 0)
    EXPECT_TRUE(IsVec3Near(f.origin, {2, 4, 4}));
    // 2 Y + Z is (-2, 0, 1), which takes (2, 4, 4) to (0, 4, 5).
    f.MoveLocal(SMat(0, 2, 1));  // 2 Y + Z
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 4, 5}));
    // The distance comes first and the axis index second: this goes 3 back along Z, from z = 5 to
    // 2.
    f.MoveAlongAxis(-3, 2);
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 4, 2}));
    f.MoveAlongAxis(1, 3);  // no such axis
    f.Translate(Mat(2, 1));  // too short to be an offset
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 4, 2}));
}

// --- axes --------------------------------------------------------------------------------------

TEST(FrameTest, AxisReadersIgnoreBadIndex) {
    const Frame f = QuarterTurnFrame();
    double x = 7, y = 7, z = 7;
    f.GetAxis(1, x, y, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 0);
    // A bad index writes nothing, so x still holds the -1 read from axis 1.
    f.GetAxis(-1, x, y, z);
    EXPECT_EQ(x, -1);
    StraightLine line;
    f.GetAxisLine(0, line);
    EXPECT_TRUE(IsVec3Near(line.point, {1, 2, 3}));
    EXPECT_TRUE(IsVec3Near(line.direction, {0, 1, 0}));
    // One past the last axis: the line keeps the X axis read before.
    f.GetAxisLine(3, line);
    EXPECT_TRUE(IsVec3Near(line.direction, {0, 1, 0}));
}

TEST(FrameTest, SetAxisFromCross) {
    struct Case {
        int k;
        bool positive;
        Vec3 expected;
    };
    // Axis k is the product of the two that follow it in cyclic order, and false reverses the
    // sign. For k = 0 that is Y x Z = (-1, 0, 0) x (0, 0, 1) = (0, 1, 0).
    const Case cases[] = {
        {2, true, {0, 0, 1}},  // X x Y
        {2, false, {0, 0, -1}},
        {0, true, {0, 1, 0}},   // Y x Z
        {1, true, {-1, 0, 0}},  // Z x X
    };
    for (const Case& c : cases) {
        Frame f = QuarterTurnFrame();
        // Cleared first, so the expected value can only come from the other two axes.
        f.axes[c.k].Set(0, 0, 0);
        f.SetAxisFromCross(c.k, c.positive);
        EXPECT_TRUE(IsVec3Near(f.axes[c.k], c.expected)) << c.k << c.positive;
    }
}

TEST(FrameTest, SetFromLineGivesRightHandedFrame) {
    StraightLine zLine(0, 0, 1);
    zLine.SetPoint(0, 0, 5);
    Frame f;
    // The line gives the chosen axis its direction and the frame its origin; the other two axes
    // are made to fit.
    f.SetFromLine(2, zLine);
    EXPECT_TRUE(IsVec3Near(f.axes[2], {0, 0, 1}));
    EXPECT_TRUE(IsVec3Near(f.origin, {0, 0, 5}));
    ExpectRightHandedUnit(f);

    const StraightLine tilted(1, 2, 3);
    for (int k = 0; k < 3; ++k) {
        Frame g;
        g.SetFromLine(k, tilted);
        // Compared with the line's own direction and not with (1, 2, 3), because the axis has to
        // be of unit length.
        EXPECT_TRUE(IsVec3Near(g.axes[k], {tilted.direction(1), tilted.direction(2), tilted.direction(3)}));
        ExpectRightHandedUnit(g);
    }
}

// --- conversions -------------------------------------------------------------------------------

TEST(FrameTest, PointAndVectorConversions) {
    struct Case {
        Vec3 local;
        Vec3 globalPoint;
        Vec3 globalVector;
    };
    // A point becomes origin + x X + y Y + z Z, and a vector leaves the origin out. For (1, 1,
    // -1), X + Y - Z = (-1, 1, -1), and adding (1, 2, 3) gives the point (0, 3, 2).
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}},
        {{1, 0, 0}, {1, 3, 3}, {0, 1, 0}},
        {{0, 2, 0}, {-1, 2, 3}, {-2, 0, 0}},
        {{1, 1, -1}, {0, 3, 2}, {-1, 1, -1}},
    };
    const Frame f = QuarterTurnFrame();
    for (const Case& c : cases) {
        SMat p = ToSMat(c.local);
        f.PointToGlobal(p);
        EXPECT_TRUE(IsVec3Near(p, c.globalPoint));
        // Conversions work in place, so p now holds the global point and must come back to the
        // local one.
        f.PointToLocal(p);
        EXPECT_TRUE(IsVec3Near(p, c.local));
        SMat v = ToSMat(c.local);
        f.VectorToGlobal(v);
        EXPECT_TRUE(IsVec3Near(v, c.globalVector));
        f.VectorToLocal(v);
        EXPECT_TRUE(IsVec3Near(v, c.local));
    }
}

TEST(FrameTest, ConversionsLeaveShortVectorsAlone) {
    const Frame f = QuarterTurnFrame();
    // Conversions need three elements. A shorter vector must come back with its values unchanged,
    // and an empty one must not gain storage.
    Mat shortVector(2, 1);
    shortVector(1) = 4;
    Mat empty;
    f.PointToGlobal(shortVector);
    f.VectorToLocal(shortVector);
    f.PointToLocal(empty);
    EXPECT_EQ(shortVector(1), 4);
    EXPECT_EQ(shortVector(2), 0);
    EXPECT_FALSE(empty.HasStorage());
}

TEST(FrameTest, LineAndFrameRoundTrips) {
    const Frame f = GeneralFrame();
    StraightLine line(1, -1, 2);
    line.SetPoint(3, 4, 5);
    const StraightLine original = line;
    f.LineToLocal(line);
    f.LineToGlobal(line);
    EXPECT_TRUE(line.point.IsEqual(original.point));
    EXPECT_TRUE(line.direction.IsEqual(original.direction));

    Frame g = QuarterTurnFrame();
    f.FrameToLocal(g);
    // Seen from another frame the axes must still be unit length, at right angles and
    // right-handed.
    ExpectRightHandedUnit(g);
    f.FrameToGlobal(g);
    EXPECT_TRUE(g == QuarterTurnFrame());
}

TEST(FrameTest, FrameToGlobalRepairsSkewedAxes) {
    const Frame f = QuarterTurnFrame();
    Frame g;
    // X has length 2 and Y leans towards it. Repair keeps the direction of X and makes Y
    // perpendicular, giving (1, 0, 0) and (0, 1, 0), which f carries to its own X and Y.
    g.axes[0].Set(2, 0, 0);
    g.axes[1].Set(1, 3, 0);
    f.FrameToGlobal(g);
    EXPECT_TRUE(IsVec3Near(g.axes[0], {0, 1, 0}));
    EXPECT_TRUE(IsVec3Near(g.axes[1], {-1, 0, 0}));
    EXPECT_TRUE(IsVec3Near(g.axes[2], {0, 0, 1}));
}

// --- validity and orthonormalisation -----------------------------------------------------------

TEST(FrameTest, IsValidTolerances) {
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 x;
        Vec3 y;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A length off by 5e-7 passes and one off by 1e-5 fails. The skewed Y is longer than 1 by only
    // about 2e-12, so that row fails on the angle alone. NaN needs its own row because ordered
    // comparisons with it are false, so a check that only asks whether a value is too large would
    // accept it.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        {"short axis", {0, 0, 0}, {0.5, 0, 0}, {0, 1, 0}, false},
        {"long axis", {0, 0, 0}, {1.00001, 0, 0}, {0, 1, 0}, false},
        {"nearly unit", {0, 0, 0}, {1 + 5e-7, 0, 0}, {0, 1, 0}, true},
        {"skewed", {0, 0, 0}, {1, 0, 0}, {2e-6, 1, 0}, false},
        {"far origin", {2e100, 0, 0}, {1, 0, 0}, {0, 1, 0}, false},
        {"nan origin", {nan, 0, 0}, {1, 0, 0}, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        Frame f;
        f.origin = ToSMat(c.origin);
        f.axes[0] = ToSMat(c.x);
        f.axes[1] = ToSMat(c.y);
        EXPECT_EQ(f.IsValid(), c.valid) << c.name;
    }
}

TEST(FrameTest, OrthonormalizeRebuildsSkewedAxes) {
    struct Case {
        const char* name;
        Vec3 x;
        Vec3 y;
        Vec3 z;
        bool result;
    };
    // The result is true only when a direction had to change. Scaling lengths of 3, 0.5 and 2 back
    // to 1 gives false, just like a frame that needed nothing.
    const Case cases[] = {
        {"skewed Y", {1, 0, 0}, {0.1, 1, 0}, {0, 0, 1}, true},
        {"skewed Z", {1, 0, 0}, {0, 1, 0}, {0.5, 0, 1}, true},
        {"rescale only", {3, 0, 0}, {0, 0.5, 0}, {0, 0, 2}, false},
        {"already orthonormal", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        Frame f;
        f.axes[0] = ToSMat(c.x);
        f.axes[1] = ToSMat(c.y);
        f.axes[2] = ToSMat(c.z);
        EXPECT_EQ(f.Orthonormalize(), c.result) << c.name;
        EXPECT_NEAR(f.axes[0].Dot(f.axes[1]), 0.0, 1e-12) << c.name;
        ExpectRightHandedUnit(f);
    }
}

TEST(FrameTest, OrthonormalizeRefusesDegenerateAxes) {
    struct Case {
        const char* name;
        Vec3 x;
        Vec3 y;
        Vec3 z;
    };
    // In each row a direction cannot be recovered: an axis has no usable length, or Y is parallel
    // to X and their cross product is zero.
    const Case cases[] = {
        {"zero X", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"zero Z", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"tiny Y", {1, 0, 0}, {0, 1e-12, 0}, {0, 0, 1}},
        {"Y along X", {1, 0, 0}, {2, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Frame f;
        f.axes[0] = ToSMat(c.x);
        f.axes[1] = ToSMat(c.y);
        f.axes[2] = ToSMat(c.z);
        const Frame before = f;
        // False is also the answer for a frame that was already good, so a caller cannot tell
        // refusal from the result alone; IsValid can.
        EXPECT_FALSE(f.Orthonormalize()) << c.name;
        EXPECT_TRUE(f == before) << c.name;
        // Dividing by a zero length would leave NaN or infinity in an axis.
        for (const SMat& axis : f.axes) {
            EXPECT_TRUE(std::isfinite(axis.Norm())) << c.name;
        }
    }
}

// --- matrices ----------------------------------------------------------------------------------

TEST(FrameTest, GLMatrixIsColumnMajor) {
    Frame f;
    f.SetOrigin(1, 2, 3);
    double m[16];
    f.GetGLMatrix(m);
    // Four columns of four, in the order X, Y, Z and origin. The axes end in 0 and the origin in
    // 1, so the origin sits at elements 12 to 14.
    const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
    Frame turned = QuarterTurnFrame();
    turned.GetGLMatrix(m);
    EXPECT_EQ(m[1], 1.0);   // X = (0, 1, 0) is the first column
    EXPECT_EQ(m[4], -1.0);  // Y = (-1, 0, 0) the second
}

TEST(FrameTest, GetMatrixShapes) {
    struct Case {
        int rows;
        int cols;
        int expectedRows;
        int expectedCols;
    };
    // The column count decides in these cases: three columns give 3 x 3, even with a single row,
    // while 0, 2 or 4 give 4 x 4.
    const Case cases[] = {{3, 3, 3, 3}, {4, 4, 4, 4}, {0, 0, 4, 4}, {2, 2, 4, 4}, {1, 3, 3, 3}};
    Frame f = QuarterTurnFrame();
    for (const Case& c : cases) {
        Mat m(c.rows, c.cols);
        f.GetMatrix(m);
        ASSERT_EQ(m.GetRows(), c.expectedRows);
        ASSERT_EQ(m.GetCols(), c.expectedCols);
        // Axes are columns: m(2, 1) is the y of X, and m(1, 2) the x of Y.
        EXPECT_EQ(m(2, 1), 1.0);
        EXPECT_EQ(m(1, 2), -1.0);
        EXPECT_EQ(m(3, 3), 1.0);
        if (c.expectedCols == 4) {
            EXPECT_EQ(m(1, 4), 1.0);
            EXPECT_EQ(m(3, 4), 3.0);
            EXPECT_EQ(m(4, 1), 0.0);
            EXPECT_EQ(m(4, 4), 1.0);
        }
    }
}

TEST(FrameTest, GetMatrixRepairsInvalidFrame) {
    Frame f;
    f.axes[1].Set(0.1, 1, 0);
    SquareMat m(3);
    // This call changes f as well as m: the skewed Y is repaired in the frame itself, as the
    // validity check after it shows.
    f.GetMatrix(m);
    EXPECT_TRUE(f.IsValid());
    EXPECT_NEAR(m(1, 2), 0.0, 1e-12);
}

TEST(FrameTest, SetMatrixRoundTrip) {
    Frame source = GeneralFrame();
    SquareMat m(4);
    source.GetMatrix(m);
    Frame f;
    EXPECT_TRUE(f.SetMatrix(m));
    EXPECT_TRUE(f == source);

    SquareMat r(3);
    QuarterTurnFrame().GetRotation(r);
    EXPECT_TRUE(f.SetMatrix(r));  // a 3 x 3 leaves the origin
    EXPECT_TRUE(f.origin.IsEqual(source.origin));
    EXPECT_TRUE(IsVec3Near(f.axes[0], {0, 1, 0}));

    const Frame before = f;
    // Neither a 2 x 2 nor an empty matrix can supply three axes, so both are refused and the frame
    // keeps its values.
    EXPECT_FALSE(f.SetMatrix(Mat(2, 2)));
    EXPECT_FALSE(f.SetMatrix(Mat()));
    EXPECT_TRUE(f == before);
}

TEST(FrameTest, GetRotationAndOrigin) {
    SquareMat r(3);
    SMat o;
    QuarterTurnFrame().GetRotationAndOrigin(r, o);
    EXPECT_TRUE(IsVec3Near(o, {1, 2, 3}));
    EXPECT_EQ(r(2, 1), 1.0);
    EXPECT_EQ(r(1, 2), -1.0);
    // GetMatrix turns an empty matrix into a 4 x 4, but a rotation has no origin to hold.
    Mat small;
    QuarterTurnFrame().GetRotation(small);  // too small for three columns: takes 3 x 3
    EXPECT_EQ(small.GetRows(), 3);
    EXPECT_EQ(small(1, 2), -1.0);
}

// --- rotations ---------------------------------------------------------------------------------

TEST(FrameTest, RotationsOfAxesAndOrigin) {
    Frame f;
    f.SetOrigin(2, 0, 0);
    EXPECT_TRUE(f.RotateAxes(SMat(0, 0, 1), num::kPi / 2));
    // Only the axes turn. Had the origin turned as well, it would be at (0, 2, 0).
    EXPECT_TRUE(IsVec3Near(f.origin, {2, 0, 0}));
    EXPECT_TRUE(IsVec3Near(f.axes[0], {0, 1, 0}, 1e-12));
    EXPECT_TRUE(IsVec3Near(f.axes[1], {-1, 0, 0}, 1e-12));

    Frame g;
    // The angle comes first, then the index of the axis, which itself stays fixed.
    g.RotateAboutOwnAxis(num::kPi / 2, 0);  // Y to Z, Z to -Y
    EXPECT_TRUE(IsVec3Near(g.axes[1], {0, 0, 1}, 1e-12));
    EXPECT_TRUE(IsVec3Near(g.axes[2], {0, -1, 0}, 1e-12));
    EXPECT_TRUE(IsVec3Near(g.axes[0], {1, 0, 0}));

    Frame h;
    StraightLine axis(0, 0, 1);
    axis.SetPoint(1, 0, 0);
    h.RotateAboutLine(axis, num::kPi / 2);
    // Seen from the line's point (1, 0, 0) the origin is at (-1, 0, 0). A quarter turn takes that
    // to (0, -1, 0), and adding the point back gives (1, -1, 0).
    EXPECT_TRUE(IsVec3Near(h.origin, {1, -1, 0}, 1e-12));
    EXPECT_TRUE(IsVec3Near(h.axes[0], {0, 1, 0}, 1e-12));
    ExpectRightHandedUnit(h);
}

// --- mirror map --------------------------------------------------------------------------------

TEST(FrameTest, MirrorMapReflectsInTheYZPlane) {
    struct Case {
        Frame frame;
        Vec3 p;
        Vec3 image;
    };
    Frame shifted;
    shifted.SetOrigin(2, 0, 0);
    Frame turned;
    turned.axes[0].Set(0, 1, 0);
    turned.axes[1].Set(-1, 0, 0);
    // The mirror is the plane through the frame's origin at right angles to its X. In the last row
    // that is the plane y = 2, so y = 5 goes to 2 * 2 - 5 = -1; in the shifted row x = 3 goes to 2
    // * 2 - 3 = 1.
    const Case cases[] = {
        {Frame(), {3, 5, 7}, {-3, 5, 7}},
        {shifted, {3, 5, 7}, {1, 5, 7}},
        {turned, {3, 5, 7}, {3, -5, 7}},
        {QuarterTurnFrame(), {3, 5, 7}, {3, -1, 7}},
    };
    for (const Case& c : cases) {
        AffineMap map(3);
        c.frame.GetMirrorMap(map);
        // The image is A p + b, where b accounts for a mirror plane that misses the global origin.
        SMat image(map.A * ToSMat(c.p));
        image += map.b;
        EXPECT_TRUE(IsVec3Near(image, c.image, 1e-12));
    }
    AffineMap identityMap(3);
    Frame().GetMirrorMap(identityMap);
    // For the identity frame only x changes sign, and the plane passes through the global origin,
    // so b must be exactly zero.
    const double diagonal[3] = {-1, 1, 1};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(identityMap.A(i, j), i == j ? diagonal[i - 1] : 0.0, 1e-15);
        }
        EXPECT_EQ(identityMap.b(i), 0.0);
    }
}

}  // namespace
