// The symmetry kinds: what a new one holds, how each step moves a point, how the repeat count
// and the angle of a rotation depend on each other, and how clones and references behave.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "AxialSymmetry.h"
#include "IAxis.h"
#include "MirrorSymmetry.h"
#include "NumericConstants.h"
#include "Rounding.h"
#include "SymmetryPtr.h"
#include "TranslationSymmetry.h"

namespace {

using Point3 = std::array<double, 3>;

// The expected point is passed as plain numbers so the case tables can hold it without building an
// SMat.
void ExpectPoint(const SMat& p, const Point3& expected)
{
    // SMat counts its coordinates from 1 and the array from 0, hence k + 1 on one side only.
    // EXPECT rather than ASSERT lets all three coordinates report before the test goes on.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p(k + 1), expected[static_cast<size_t>(k)], kRounding) << "coordinate " << k;
}

// The text is copied into the returned string before the local CString is destroyed, so the caller
// never holds a pointer into its buffer.
std::string NameOf(const Symmetry& s)
{
    CString name;
    s.GetName(name);
    return name.GetString();
}

struct NewKindCase {
    const char* label;
    // A factory rather than an object: each test gets a new symmetry, unmarked and with a
    // reference count of 1, whatever another test did to its own.
    std::function<Symmetry*()> make;
    const char* className;
    const char* name;
    // Not unique to a class: the generic and the axial symmetry both answer 1, so only the runtime
    // class tells those two apart.
    int kind;
    bool reverses;
    bool hasGeometry;
};

// Two tests walk this table, the one on new symmetries and the one on storing the repeat count. A
// row added here must therefore satisfy both, including a starting count of 1.
const NewKindCase kNewKinds[] = {
    {"generic", [] { return new Symmetry; }, "Symmetry", "Generic symmetry", 1, false, false},
    {"axial", [] { return new AxialSymmetry; }, "AxialSymmetry", "Axial symmetry", 1, false, true},
    {"mirror", [] { return new MirrorSymmetry; }, "MirrorSymmetry", "Mirror symmetry", 2, true, true},
    {"translation", [] { return new TranslationSymmetry; }, "TranslationSymmetry", "Translation", 3, false, false},
};

}  // namespace

TEST(Symmetry, NewSymmetriesOfEachKind)
{
    for (const NewKindCase& c : kNewKinds) {
        SCOPED_TRACE(c.label);
        // The pointer takes over the reference the object is born with and adds none of its own,
        // which is why the count below is still 1.
        SymmetryPtr s(c.make());
        EXPECT_EQ(NameOf(*s), c.name);
        EXPECT_EQ(s->GetKind(), c.kind);
        EXPECT_FALSE(s->IsVisible());
        EXPECT_EQ(s->ReversesOrientation(), c.reverses);
        EXPECT_TRUE(s->IsEnabled());
        EXPECT_TRUE(s->IsIncludeChildren());
        EXPECT_EQ(s->GetRepeatCount(), 1);
        EXPECT_EQ(s->GetRefCount(), 1);
        EXPECT_EQ(s->GetGeometry() != nullptr, c.hasGeometry);
        EXPECT_STREQ(s->GetRuntimeClass()->m_lpszClassName, c.className);
        // Dynamic creation by the name a file stores.
        std::unique_ptr<CObject> created(CRuntimeClass::CreateObject(c.className));
        // The next line dereferences the object, so a null one has to end the test here; the
        // remaining rows are then not run.
        ASSERT_NE(created, nullptr);
        // MFC keeps one static CRuntimeClass per class, so comparing the addresses is enough to
        // show that both objects have the same class.
        EXPECT_EQ(created->GetRuntimeClass(), s->GetRuntimeClass());
    }
}

TEST(Symmetry, NewAxialIsAHalfTurnAboutZThroughTheOrigin)
{
    AxialSymmetry s;
    // Compared exactly. SetAngleIgnoresChangesWithinTheTolerance compares the same starting angle
    // exactly with num::kPi, so both hold only while that constant and this literal are the same
    // double; adding digits to one alone breaks a test.
    EXPECT_EQ(s.GetAngle(), 3.14159265358979);
    ExpectPoint(s.GetAxis().point, {0, 0, 0});
    ExpectPoint(s.GetAxis().direction, {0, 0, 1});
    // The geometry is the axis itself and not a copy, so a change made through GetGeometry() moves
    // the axis. Later tests rely on this to shift it.
    EXPECT_EQ(s.GetGeometry(), &s.GetAxis());
}

TEST(Symmetry, NewMirrorAndTranslationGeometry)
{
    MirrorSymmetry mirror;
    ExpectPoint(mirror.GetPlane().point, {0, 0, 0});
    // A plane is kept as a line: a point on it and its normal as the direction. A new mirror
    // therefore reflects in x = 0.
    ExpectPoint(mirror.GetPlane().direction, {1, 0, 0});
    TranslationSymmetry translation;
    ExpectPoint(translation.GetVector(), {0, 1, 0});
}

TEST(Symmetry, RepeatCountIsStoredOnlyWhenItChangesAndMarksTheSymmetry)
{
    for (const NewKindCase& c : kNewKinds) {
        SCOPED_TRACE(c.label);
        SymmetryPtr s(c.make());
        // A new symmetry already has a count of 1, so setting 1 is no change: the call returns
        // false and must not mark the object as modified.
        EXPECT_FALSE(s->SetRepeatCount(1));
        EXPECT_FALSE(s->IsModified());
        EXPECT_TRUE(s->SetRepeatCount(4));
        EXPECT_EQ(s->GetRepeatCount(), 4);
        EXPECT_TRUE(s->IsModified());
    }
}

// The count leaves out the original, so the angle is 2 pi / (count + 1): a count of 3 gives four
// positions a quarter turn apart, and 5 gives six positions pi / 3 apart.
TEST(Symmetry, AxialRepeatCountSetsTheAngleOfAFullCircle)
{
    struct Case {
        int count;
        double angle;
    };
    // A negative count is refused and keeps the angle of a new symmetry.
    const Case cases[] = {{3, num::kPi / 2}, {1, num::kPi}, {5, num::kPi / 3}, {-3, num::kPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        AxialSymmetry s;
        s.SetRepeatCount(c.count);
        EXPECT_NEAR(s.GetAngle(), c.angle, kRounding);
    }
    AxialSymmetry s;
    // Starting from 3 puts the angle at pi / 2. From a new symmetry, keeping the angle and
    // resetting it to pi would look the same.
    s.SetRepeatCount(3);
    EXPECT_TRUE(s.SetRepeatCount(0));
    EXPECT_EQ(s.GetRepeatCount(), 0);
    EXPECT_NEAR(s.GetAngle(), num::kPi / 2, kRounding);  // 0 keeps the angle
}

TEST(Symmetry, FullCircleFollowsCountAndAngle)
{
    AxialSymmetry s;
    EXPECT_TRUE(s.IsFullCircle());  // 2 x pi
    s.SetRepeatCount(3);
    EXPECT_TRUE(s.IsFullCircle());
    // Setting the angle leaves the count at 3, so the four steps now cover 4 x 1.0 = 4 radians
    // instead of 2 pi and the circle no longer closes.
    EXPECT_TRUE(s.SetAngle(1.0));
    EXPECT_FALSE(s.IsFullCircle());
    // Four steps that are each 1e-12 too wide miss the full circle by 4e-12, which still counts as
    // closed.
    s.SetAngle(num::kPi / 2 + 1e-12);
    EXPECT_TRUE(s.IsFullCircle());
}

TEST(Symmetry, SetAngleIgnoresChangesWithinTheTolerance)
{
    struct Case {
        double angle;
        bool changes;
    };
    // The rows bracket the tolerance: a difference of 5e-11 is ignored on either side and one of
    // 2e-10 is taken.
    const Case cases[] = {{num::kPi + 5e-11, false}, {num::kPi - 5e-11, false}, {num::kPi + 2e-10, true}, {0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        AxialSymmetry s;
        EXPECT_EQ(s.SetAngle(c.angle), c.changes);
        EXPECT_EQ(s.IsModified(), c.changes);
        // Exact on purpose: an ignored angle must leave the stored one untouched, and an accepted
        // one is stored without rounding.
        EXPECT_EQ(s.GetAngle(), c.changes ? c.angle : num::kPi);
    }
}

TEST(Symmetry, EachKindMovesAPointByOneStep)
{
    struct Case {
        const char* label;
        std::function<Symmetry*()> make;
        Point3 from;
        Point3 to;
    };
    const Case cases[] = {
        {"generic leaves it", [] { return new Symmetry; }, {1, 2, 3}, {1, 2, 3}},
        {"half turn about z", [] { return new AxialSymmetry; }, {1, 2, 3}, {-1, -2, 3}},
        {"quarter turn about a shifted axis",
         [] {
             // Three repeats make the step a quarter turn. Seen from the axis at (1, 1), the point
             // (2, 1) lies at (1, 0), turns to (0, 1) and so lands on (1, 2); z stays 5.
             auto* s = new AxialSymmetry;
             s->SetAxis(StraightLine(0, 0, 1));
             s->GetGeometry()->SetPoint(1, 1, 0);
             s->SetRepeatCount(3);
             return s;
         },
         {2, 1, 5},
         {1, 2, 5}},
        {"mirror in x = 0", [] { return new MirrorSymmetry; }, {1, 2, 3}, {-1, 2, 3}},
        {"mirror in z = 1",
         [] {
             auto* s = new MirrorSymmetry;
             StraightLine plane(0, 0, 1);
             // Only the z of this point matters, as 4 and 5 lie along the plane. The height 3 is 2
             // above the plane and goes to 1 - 2 = -1.
             plane.SetPoint(4, 5, 1);
             s->SetPlane(plane);
             return s;
         },
         {1, 2, 3},
         {1, 2, -1}},
        {"mirror in x = y",
         [] {
             auto* s = new MirrorSymmetry;
             // The normal is deliberately not of unit length. Its squared length is 2 and its
             // product with (3, 1, 2) is 2, so the point moves by -2 x (2 / 2) x (1, -1, 0) to (1,
             // 3, 2); leaving out the division would give (-1, 5, 2).
             s->SetPlane(StraightLine(1, -1, 0));
             return s;
         },
         {3, 1, 2},
         {1, 3, 2}},
        {"translation", [] { return new TranslationSymmetry; }, {1, 2, 3}, {1, 3, 3}},
        {"translation by a set vector",
         [] {
             auto* s = new TranslationSymmetry;
             s->SetVector(-2, 0.5, 4);
             return s;
         },
         {1, 2, 3},
         {-1, 2.5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SymmetryPtr s(c.make());
        SMat p(c.from[0], c.from[1], c.from[2]);
        s->TransformPoint(p);
        ExpectPoint(p, c.to);
    }
}

TEST(Symmetry, MirrorNormalInXY)
{
    struct Case {
        Point3 normal;
        bool inXY;
    };
    const Case cases[] = {{{1, 0, 0}, true}, {{0, 0, 1}, false}, {{1, 0, 5e-11}, true}, {{1, 0, 2e-10}, false}, {{0, 1, -5e-11}, true}};
    for (const Case& c : cases) {
        MirrorSymmetry s;
        s.GetGeometry()->direction.Set(c.normal[0], c.normal[1], c.normal[2]);
        EXPECT_EQ(s.IsNormalInXY(), c.inXY) << c.normal[2];
    }
}

TEST(Symmetry, ClonesKeepFlagsIncludeChildrenAndGeometry)
{
    auto prepare = [](Symmetry& s) {
        s.SetRepeatCount(4);
        s.SetVisible(true);
        s.Enable(false);
        // Flipped rather than set, because a mirror starts out reversing and the other kinds do
        // not; this way each original differs from a new object of its class.
        s.SetReversesOrientation(!s.ReversesOrientation());
        s.SetIncludeChildren(false);
    };
    AxialSymmetry axial;
    prepare(axial);
    axial.GetGeometry()->SetPoint(1, 2, 3);
    // This has to follow prepare(): setting the count to 4 also sets the angle to 2 pi / 5, which
    // would overwrite 0.75.
    axial.SetAngle(0.75);
    MirrorSymmetry mirror;
    prepare(mirror);
    mirror.GetGeometry()->SetPoint(0, 0, 2);
    TranslationSymmetry translation;
    prepare(translation);
    translation.SetVector(3, 2, 1);

    const Symmetry* originals[] = {&axial, &mirror, &translation};
    for (const Symmetry* original : originals) {
        SCOPED_TRACE(original->GetRuntimeClass()->m_lpszClassName);
        SymmetryPtr clone(original->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_STREQ(clone->GetRuntimeClass()->m_lpszClassName, original->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(clone->GetRepeatCount(), 4);
        EXPECT_TRUE(clone->IsVisible());
        EXPECT_FALSE(clone->IsEnabled());
        EXPECT_EQ(clone->ReversesOrientation(), original->ReversesOrientation());
        EXPECT_FALSE(clone->IsIncludeChildren());
        EXPECT_EQ(clone->GetRefCount(), 1);
        // Same geometry: a point moves alike.
        SMat a(0.5, -1.0, 2.0), b(0.5, -1.0, 2.0);
        original->TransformPoint(a);
        clone->TransformPoint(b);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a(k), b(k));
    }
    // The temporary SymmetryPtr lives until the end of the full expression, so the clone still
    // exists while its angle is read.
    EXPECT_EQ(static_cast<AxialSymmetry*>(SymmetryPtr(axial.Clone()).get())->GetAngle(), 0.75);
    Symmetry generic;
    // The generic symmetry cannot be cloned and answers null, so code cloning through the base
    // class has to check the result.
    EXPECT_EQ(generic.Clone(), nullptr);
}

TEST(Symmetry, CloneOwnsItsGeometry)
{
    AxialSymmetry axial;
    SymmetryPtr clone(axial.Clone());
    clone->GetGeometry()->SetPoint(9, 9, 9);
    ExpectPoint(axial.GetAxis().point, {0, 0, 0});
}

TEST(Symmetry, CopyFlagsLeavesIncludeChildrenAndGeometry)
{
    TranslationSymmetry source;
    source.SetRepeatCount(7);
    source.SetVisible(true);
    source.SetReversesOrientation(true);
    source.Enable(false);
    // Set away from the default so that the target, still true below, shows that the flag was not
    // copied.
    source.SetIncludeChildren(false);
    source.SetVector(1, 1, 1);
    TranslationSymmetry target;
    target.CopyFlags(source);
    EXPECT_EQ(target.GetRepeatCount(), 7);
    EXPECT_TRUE(target.IsVisible());
    EXPECT_TRUE(target.ReversesOrientation());
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_TRUE(target.IsIncludeChildren());
    ExpectPoint(target.GetVector(), {0, 1, 0});
}

TEST(Symmetry, ReferencesCountFromOne)
{
    // Held by a raw pointer because the last Release deletes the object; a SymmetryPtr would
    // release it once more.
    auto* s = new MirrorSymmetry;
    EXPECT_EQ(s->AddRef(), 2u);
    EXPECT_EQ(s->Release(), 1u);
    EXPECT_EQ(s->Release(), 0u);  // deleted; the sanitiser build would report a leak otherwise
}

// A program linked without a com library has no ISymmetry face; the object keeps one identity
// through its location table.
TEST(Symmetry, WithoutAComLibraryIUnknownIsTheLocationTable)
{
    const std::unique_ptr<OwnedSymmetryFace> face(SymmetryFaces::MakeFace(*SymmetryPtr(new MirrorSymmetry)));
    if (face != nullptr) GTEST_SKIP() << "a com library is linked";
    SymmetryPtr s(new AxialSymmetry);
    // Starts as a non-null value, so the null below proves that a failed query clears the caller's
    // pointer.
    void* out = reinterpret_cast<void*>(std::uintptr_t{1});
    EXPECT_EQ(s->QueryInterface(kSymmetryFaceIid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    void* unknown = nullptr;
    void* location = nullptr;
    EXPECT_EQ(s->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(s->QueryInterface(IID_ILocation, &location), S_OK);
    EXPECT_EQ(unknown, location);
    // One reference from creation and one for each of the two successful queries. The two releases
    // below return those, and the SymmetryPtr drops the last.
    EXPECT_EQ(s->GetRefCount(), 3);
    s->Release();
    s->Release();
}
