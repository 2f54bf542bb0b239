// Axial points: real and angle values, periodic arithmetic, modified state through the knots,
// state stacks and the 2D pair.
#include <gtest/gtest.h>

#include <memory>

#include "AxialTestSupport.h"
#include "AxiPoint3D.h"
#include "C2DPoint.h"
#include "NumericConstants.h"

using axial_test::MakeBase;
using num::kPi;

namespace {

std::unique_ptr<CAxiPointBase> Point(int kind, double v, int knot = 0)
{
    std::unique_ptr<CAxiPointBase> p(CreateAxiPoint(kind));
    p->SetValue(v, false);
    p->SetKnotIndex(knot);
    // Clearing comes last because setting a value marks the point. Passing false above keeps the
    // state stack empty, so a test starts from a clean point with nothing to undo.
    p->SetModified(false);
    return p;
}

}  // namespace

TEST(CAxiPointTest, KindsAndTheirVocabulary)
{
    struct Case {
        int kind;
        const CRuntimeClass* rtc;
        int elemType;
        bool periodic;
        bool hasValuePtr;
    };
    // An angle point gives no pointer to its value, so code that writes through GetValuePtr has to
    // handle null and use SetValue instead.
    const Case cases[] = {
        {0, RUNTIME_CLASS(CAxiPoint), 6, false, true},
        {1, RUNTIME_CLASS(CAxiPointS1), 7, true, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CAxiPointBase> p(CreateAxiPoint(c.kind));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetRuntimeClass(), c.rtc);
        EXPECT_EQ(p->GetElemType(), c.elemType);
        EXPECT_EQ(p->IsPeriodic(), c.periodic);
        EXPECT_EQ(p->GetValuePtr() != nullptr, c.hasValuePtr);
        EXPECT_STREQ(static_cast<LPCSTR>(p->GetTypeName()), "Axial point");
        EXPECT_EQ(p->GetKnotIndex(), 0);
        EXPECT_EQ(p->GetValue(), 0.0);
        std::unique_ptr<CElem> fresh(p->CreateNew());
        EXPECT_EQ(fresh->GetRuntimeClass(), c.rtc);
    }
    EXPECT_EQ(CreateAxiPoint(2), nullptr);
    EXPECT_EQ(CreateAxiPoint(-1), nullptr);
    // The base class itself holds no usable value: setting and adding are refused, and
    // interpolation gives 0.0.
    CAxiPointBase plain;
    EXPECT_EQ(plain.GetElemType(), 5);
    EXPECT_FALSE(plain.SetValue(3.0, true));
    EXPECT_FALSE(plain.AddValue(3.0, true));
    EXPECT_EQ(plain.GetInterpolated(plain, 0.5), 0.0);
}

TEST(CAxiPointTest, SetAndAddValueTables)
{
    enum Op { Set, Add };
    struct Case {
        int kind;
        double start;
        Op op;
        double arg;
        bool changed;
        double value;
    };
    // Angles are kept above -pi and up to and including pi, so setting -pi stores pi. The sum 3 pi
    // / 4 + pi / 2 = 5 pi / 4 wraps to -3 pi / 4, and -3 - 1 = -4 wraps to 2 pi - 4. Change is
    // judged on the circle, so adding a full turn to 0.5 counts as no change.
    const Case cases[] = {
        {0, 1.0, Set, 1.00000000005, false, 1.0},
        {0, 1.0, Set, 4.0, true, 4.0},
        {0, 1.0, Add, 5e-11, false, 1.0},
        {0, 1.0, Add, -3.0, true, -2.0},
        {1, kPi, Set, 3 * kPi, false, kPi},
        {1, kPi, Set, -kPi, false, kPi},
        {1, 0.0, Set, -kPi, true, kPi},
        {1, 0.0, Set, 2 * kPi + 1.0, true, 1.0},
        {1, 0.5, Add, 2 * kPi, false, 0.5},
        {1, 3 * kPi / 4, Add, kPi / 2, true, -3 * kPi / 4},
        {1, -3.0, Add, -1.0, true, 2 * kPi - 4.0},
    };
    for (const Case& c : cases) {
        auto p = Point(c.kind, c.start);
        const bool changed = c.op == Set ? p->SetValue(c.arg, true) : p->AddValue(c.arg, true);
        EXPECT_EQ(changed, c.changed) << c.kind << " " << c.start << " " << c.arg;
        EXPECT_NEAR(p->GetValue(), c.value, 1e-12);
        EXPECT_EQ(p->IsModified(), c.changed);
        EXPECT_EQ(p->GetStateCount(), c.changed ? 1 : 0);  // a refused change pushes nothing
    }
}

TEST(CAxiPointTest, InterpolationTakesTheShortWayOnlyForAngles)
{
    struct Case {
        int kind;
        double a;
        double b;
        double t;
        double expected;
    };
    // Real values are averaged as they stand, so 3 pi / 4 and -3 pi / 4 meet at 0. For angles the
    // step becomes pi / 2 across the seam: a quarter of it added to 3 pi / 4 gives 7 pi / 8. In
    // the reverse direction three quarters of the step lead from -3 pi / 4 to -9 pi / 8, which
    // wraps to the same angle.
    const Case cases[] = {
        {0, 3 * kPi / 4, -3 * kPi / 4, 0.5, 0.0},
        {1, 3 * kPi / 4, -3 * kPi / 4, 0.5, kPi},
        {1, 3 * kPi / 4, -3 * kPi / 4, 0.25, 7 * kPi / 8},
        {1, -3 * kPi / 4, 3 * kPi / 4, 0.75, 7 * kPi / 8},
        {1, 0.5, 1.5, 0.5, 1.0},
        {0, 2.0, 4.0, 0.25, 2.5},
    };
    for (const Case& c : cases) {
        auto a = Point(c.kind, c.a);
        auto b = Point(c.kind, c.b);
        EXPECT_NEAR(a->GetInterpolated(*b, c.t), c.expected, 1e-12) << c.kind << " t " << c.t;
    }
}

TEST(CAxiPointTest, AssignEqualityAndClone)
{
    auto a = Point(0, 2.0, 3);
    auto b = Point(0, 2.00000000005, 3);
    EXPECT_TRUE(a->IsEqual(*b));
    EXPECT_FALSE(a->Assign(*b, true));
    b->SetKnotIndex(4);
    EXPECT_FALSE(a->IsEqual(*b));
    // The knot index is taken, but the answer is the value's: unchanged, so false.
    EXPECT_FALSE(a->Assign(*b, true));
    // A new knot index is taken without pushing a state, so when the value is unchanged the stack
    // offers no way back to the old index.
    EXPECT_EQ(a->GetKnotIndex(), 4);
    EXPECT_EQ(a->GetStateCount(), 0);
    b->SetValue(7.0, false);
    EXPECT_TRUE(a->Assign(*b, true));
    EXPECT_EQ(a->GetValue(), 7.0);
    EXPECT_EQ(a->GetStateCount(), 1);

    auto s1 = Point(1, 1.0, 2);
    std::unique_ptr<CAxiPointBase> copy(s1->Clone());
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CAxiPointS1));
    EXPECT_TRUE(copy->IsEqual(*s1));
    // The kinds need not match for CopyFrom: a real point takes the value and knot index of an
    // angle point. A source that is no axial point is ignored.
    auto target = Point(0, 0.0);
    target->CopyFrom(s1.get());
    EXPECT_EQ(target->GetValue(), 1.0);
    EXPECT_EQ(target->GetKnotIndex(), 2);
    C2DPoint notAPoint;
    target->CopyFrom(&notAPoint);
    EXPECT_EQ(target->GetValue(), 1.0);
}

TEST(CAxiPointTest, StateStackRestoresValueAndKnot)
{
    for (int kind : {0, 1}) {
        auto p = Point(kind, 1.0, 2);
        EXPECT_EQ(p->GetStateCount(), 0);
        // The first change stores 1.0 and the second stores 2.0, so popping goes back through 2.0
        // to 1.0. The knot index is part of the stored state.
        p->SetValue(2.0, true);
        p->SetValue(2.5, true);  // the capacity doubles from 1
        EXPECT_EQ(p->GetStateCount(), 2);
        p->PopState();
        EXPECT_EQ(p->GetValue(), 2.0);
        EXPECT_TRUE(p->RestoreIfChanged());
        EXPECT_EQ(p->GetValue(), 1.0);
        EXPECT_EQ(p->GetKnotIndex(), 2);
        p->PopState();  // empty: nothing happens
        EXPECT_EQ(p->GetValue(), 1.0);

        p->SetModified(false);
        p->SetValue(3.0, true);
        // Reverting brings the old value back and here also clears the modified flag, while
        // AcceptChanges below keeps the new value and drops the stored states.
        p->RevertChanges(true);
        EXPECT_EQ(p->GetValue(), 1.0) << kind;
        EXPECT_FALSE(p->IsModified());
        p->SetValue(3.0, true);
        p->AcceptChanges();
        EXPECT_EQ(p->GetValue(), 3.0);
        EXPECT_EQ(p->GetStateCount(), 0);
    }
}

TEST(CAxiPointTest, MovingAKnotMarksThePointsOnItWhileTheBaseIsCurrent)
{
    auto base = MakeBase({0.0, 5.0, 10.0});
    // A new base reports itself as modified, and points read the flags of their knots, so without
    // this reset the moved knot could not be told from the others.
    base->SetModified(false);
    auto onKnot = Point(0, 1.0, 1);
    auto elsewhere = Point(0, 1.0, 2);
    auto outside = Point(0, 1.0, 7);
    AxiBaseScope scope(base.get());
    EXPECT_FALSE(onKnot->IsModified());
    EXPECT_EQ(base->SetKnot(1, 6.0), 1);
    // The point itself was not touched: it reads as modified because the current base has a
    // modified flag on its knot 1.
    EXPECT_TRUE(onKnot->IsModified());
    EXPECT_FALSE(elsewhere->IsModified());
    EXPECT_FALSE(outside->IsModified());  // a knot the base does not have is never moved
    {
        // While this inner scope hides the base the point can report just its own state. Leaving
        // the block makes the outer base current again, and the knot's flag shows once more.
        AxiBaseScope none(nullptr);
        EXPECT_FALSE(onKnot->IsModified());
    }
    EXPECT_TRUE(onKnot->IsModified());
}

TEST(CAxiPointTest, UpdatePointWritesOnlyWhatDiffers)
{
    auto base = MakeBase({0.0, 5.0, 10.0});
    auto p = Point(0, 3.0, 1);
    C2DPoint q(0.0, 0.0);
    EXPECT_FALSE(p->UpdatePoint(q));  // no current base
    AxiBaseScope scope(base.get());
    EXPECT_TRUE(p->UpdatePoint(q));
    EXPECT_EQ(q.x, 5.0);
    EXPECT_EQ(q.y, 3.0);
    EXPECT_FALSE(p->IsModified());
    // A difference of 5e-11 is within tolerance, so the stored coordinate is neither rewritten nor
    // rounded to the point's value.
    q.y = 3.00000000005;
    EXPECT_FALSE(p->UpdatePoint(q));
    EXPECT_EQ(q.y, 3.00000000005);
    // Three knots end at index 2, so index 3 is answered with false instead of the exception
    // GetKnot raises for a missing knot.
    p->SetKnotIndex(3);
    EXPECT_FALSE(p->UpdatePoint(q));  // not a knot of this base
}

TEST(CAxiPointTest, PairReadsCartesianOrPolar)
{
    auto r = Point(0, 2.0);
    auto angle = Point(1, kPi / 2);
    auto y = Point(0, 5.0);
    struct Case {
        CAxiPointBase* second;
        bool keepPolar;
        int kind;
        double x;
        double yv;
    };
    // The kind of the second point decides the reading. With an angle the pair is a radius and an
    // angle, so 2 at pi / 2 becomes (0, 2) unless the polar form is asked for; with a real second
    // point the values are x and y directly.
    const Case cases[] = {
        {angle.get(), false, 1, 0.0, 2.0},
        {angle.get(), true, 1, 2.0, kPi / 2},
        {y.get(), false, 0, 2.0, 5.0},
    };
    for (const Case& c : cases) {
        // The pair refers to the points without taking them over, so they outlive it and are
        // reused by the next case.
        AxiPoint3D pair(r.get(), c.second);
        C2DPoint out;
        pair.GetPoint(out, c.keepPolar);
        EXPECT_EQ(pair.GetKind(), c.kind);
        EXPECT_NEAR(out.x, c.x, 1e-12);
        EXPECT_NEAR(out.y, c.yv, 1e-12);
    }
    EXPECT_FALSE(RUNTIME_CLASS(AxiPoint3D)->IsSerializable());

    AxiPoint3D pair(r.get(), y.get());
    r->SetValue(4.0, true);
    y->SetValue(6.0, true);
    pair.PopState();
    EXPECT_EQ(r->GetValue(), 2.0);
    EXPECT_EQ(y->GetValue(), 5.0);
    r->SetValue(4.0, true);
    // Just the first point has a stored state here; the second one's stack is empty, and reverting
    // the pair copes with that.
    pair.Revert();
    EXPECT_EQ(r->GetValue(), 2.0);
    AxiPoint3D empty;
    empty.AcceptChanges();  // no points: nothing to do
    EXPECT_EQ(empty.GetKind(), 0);
}
