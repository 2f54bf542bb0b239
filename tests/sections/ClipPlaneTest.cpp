// Clip planes: their initial state, settings and sharing.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "CArchive.h"
#include "ClipPlane.h"
#include "ClipPlaneTestSupport.h"
#include "SharedPlaneRegistry.h"

using clip_test::Place;

namespace {

// SMat elements are read one-based, v(1) to v(3). The checks are EXPECT, so one wrong coordinate
// does not hide the others.
void ExpectVector(const SMat& v, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(v(1), x);
    EXPECT_DOUBLE_EQ(v(2), y);
    EXPECT_DOUBLE_EQ(v(3), z);
}

TEST(ClipPlane, NewPlaneIsDisabledHiddenClipsChildrenOnItsPositiveSideAndSharesNothing)
{
    ClipPlane plane;
    EXPECT_FALSE(plane.IsEnabled());
    EXPECT_FALSE(plane.IsOwnEnabled());
    EXPECT_FALSE(plane.IsShown());
    EXPECT_TRUE(plane.IsClipChildren());
    EXPECT_TRUE(plane.IsPositiveSide());
    EXPECT_FALSE(plane.IsShared());
    EXPECT_FALSE(plane.IsShareable());
    EXPECT_FALSE(plane.IsApplied());
    EXPECT_EQ(plane.GetGLId(), -1);
    EXPECT_EQ(plane.GetShareCount(), 0);
    // Without a shared plane the effective plane is the plane itself, not null.
    EXPECT_EQ(plane.GetEffective(), &plane);
    // The count starts at one for the creator, so in the tests below a plane made here and used by
    // one other reads 2.
    EXPECT_EQ(plane.GetRefCount(), 1);

    const ClipPlane shareable(true);
    EXPECT_TRUE(shareable.IsShareable());
}

TEST(ClipPlane, RuntimeClassCreatesThePlaneThroughItsObjectBase)
{
    const CRuntimeClass* rtc = CRuntimeClass::FromName("ClipPlane");
    ASSERT_NE(rtc, nullptr);
    // The schema number carries the VERSIONABLE_SCHEMA flag, so comparing it with 19 alone would
    // fail.
    EXPECT_EQ(rtc->m_wSchema, VERSIONABLE_SCHEMA | 19u);
    std::unique_ptr<CObject> object(rtc->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(ClipPlane)));
    auto* plane = dynamic_cast<ClipPlane*>(object.get());
    ASSERT_NE(plane, nullptr);
    // Casting back up must give the very address CreateObject returned; a base that is not first
    // in its class lies at another address than the whole object.
    EXPECT_EQ(static_cast<CObject*>(plane), object.get());
    EXPECT_FALSE(plane->IsShareable());
}

TEST(ClipPlane, CopySettingsTakesGeometryAndFlagsButNotSideSharingOrGLId)
{
    ClipPlane source;
    // The normal has unit length, 0.36 + 0.64 = 1, and its components differ, so a swapped pair
    // would show.
    Place(source, 1, 2, 3, 0, 0.6, 0.8);
    source.Enable(true);
    source.SetShown(true);
    source.SetClipChildren(false);
    // Turned away from the default so that the target, still on its positive side after the copy,
    // proves the side was left out.
    source.SelectSide(false);
    ClipPlane target;
    target.CopySettings(source);
    ExpectVector(target.point, 1, 2, 3);
    ExpectVector(target.direction, 0, 0.6, 0.8);
    EXPECT_TRUE(target.IsOwnEnabled());
    EXPECT_TRUE(target.IsShown());
    EXPECT_FALSE(target.IsClipChildren());
    EXPECT_TRUE(target.IsPositiveSide());
    EXPECT_FALSE(target.IsShared());
}

TEST(ClipPlane, MakeSharedCreatesAShareablePlaneWithTheSettingsAndASecondCallKeepsTheOneReference)
{
    ClipPlane plane;
    Place(plane, 1, 2, 3, 0, 0, 1);
    plane.Enable(true);
    plane.SetShown(true);
    plane.MakeShared();
    ASSERT_TRUE(plane.IsShared());
    ClipPlane* shared = plane.GetEffective();
    EXPECT_NE(shared, &plane);
    EXPECT_TRUE(shared->IsShareable());
    EXPECT_TRUE(shared->IsOwnEnabled());
    EXPECT_TRUE(shared->IsShown());
    ExpectVector(shared->point, 1, 2, 3);
    // The pointer from GetEffective is borrowed: asking for it added no reference, and the single
    // one belongs to the user.
    EXPECT_EQ(shared->GetRefCount(), 1);

    plane.MakeShared();
    EXPECT_EQ(plane.GetEffective(), shared);
    EXPECT_EQ(shared->GetRefCount(), 1) << "the plane holds the shared plane once";
}

TEST(ClipPlane, StopSharingKeepsTheSharedGeometryReversedOnTheNegativeSide)
{
    const struct {
        bool positive;
        double expectedNormal[3];
    } cases[] = {{true, {0, 0.6, 0.8}}, {false, {0, -0.6, -0.8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positive ? "positive side" : "negative side");
        ClipPlane plane;
        plane.MakeShared();
        ClipPlane* shared = plane.GetEffective();
        // Without this reference StopSharing would give back the last one and destroy the plane,
        // and the reads of it below would touch freed memory.
        shared->AddRef();  // the test's own, to look at the plane after the user let go
        // Set after MakeShared, on the shared plane alone, so the values the user ends up with can
        // only have come from there.
        Place(*shared, 4, 5, 6, 0, 0.6, 0.8);
        shared->Enable(true);
        shared->SetShown(true);
        shared->SetClipChildren(false);
        // The side belongs to the user. On the negative side the shared normal (0, 0.6, 0.8) comes
        // back as (0, -0.6, -0.8), while the point stays as it is.
        plane.SelectSide(c.positive);
        plane.StopSharing();
        EXPECT_FALSE(plane.IsShared());
        ExpectVector(plane.point, 4, 5, 6);
        ExpectVector(plane.direction, c.expectedNormal[0], c.expectedNormal[1], c.expectedNormal[2]);
        EXPECT_TRUE(plane.IsOwnEnabled());
        EXPECT_TRUE(plane.IsShown());
        EXPECT_FALSE(plane.IsClipChildren());
        EXPECT_EQ(plane.GetGLId(), -1);
        // It was shown a few lines above: StopSharing hides the shared plane as well as letting go
        // of it.
        EXPECT_FALSE(shared->IsShown());
        EXPECT_EQ(shared->GetRefCount(), 1) << "the user gave its reference back";
        shared->Release();
    }
}

TEST(ClipPlane, UseSharedAddsAReferenceOnlyForANewPlaneAndGivesBackTheOneOnThePrevious)
{
    // These planes live on the stack, so their own first reference must outlast every user. The
    // inner block ends the user first, and the counts fall back to 1, not to 0.
    ClipPlane first(true);
    ClipPlane second(true);
    {
        ClipPlane user;
        user.UseShared(nullptr);
        EXPECT_FALSE(user.IsShared());
        user.UseShared(&first);
        EXPECT_EQ(user.GetEffective(), &first);
        EXPECT_EQ(first.GetRefCount(), 2);
        user.UseShared(&first);
        EXPECT_EQ(first.GetRefCount(), 2);
        // Switching moves the reference: the first plane goes from 2 to 1 and the second from 1 to
        // 2.
        user.UseShared(&second);
        EXPECT_EQ(user.GetEffective(), &second);
        EXPECT_EQ(second.GetRefCount(), 2);
        EXPECT_EQ(first.GetRefCount(), 1);
    }
    EXPECT_EQ(second.GetRefCount(), 1) << "a plane going away gives back what it used";
}

// Each user holds one reference: the shared plane outlives every user but the last, and goes
// with the last (a plane kept alive here would be reported by the leak checker).
TEST(ClipPlane, SharedPlaneLivesAsLongAsItsLastUser)
{
    auto first = std::make_unique<ClipPlane>();
    auto second = std::make_unique<ClipPlane>();
    first->MakeShared();
    ClipPlane* shared = first->GetEffective();
    // Kept while the plane is alive: after the last user goes, the pointer may not be followed,
    // and only the number can still ask the registry whether the plane exists.
    const LONG id = shared->GetSharedIdentifier();
    second->UseShared(shared);
    EXPECT_EQ(shared->GetRefCount(), 2);
    first.reset();
    // ASSERT, because the next lines follow the pointer and must not run if the plane went with
    // its first user.
    ASSERT_EQ(shared_plane_registry::Find(id), shared);
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(second->GetEffective(), shared);
    second.reset();
    EXPECT_EQ(shared_plane_registry::Find(id), nullptr);
}

TEST(ClipPlane, EnabledAndClipChildrenFollowTheSharedPlane)
{
    // Declared before the user and so destroyed after it, which lets the user give back its
    // reference to a plane that still exists.
    ClipPlane shared(true);
    ClipPlane user;
    user.UseShared(&shared);
    EXPECT_FALSE(user.IsEnabled());
    shared.Enable(true);
    EXPECT_TRUE(user.IsEnabled());
    EXPECT_FALSE(user.IsOwnEnabled());
    // The setter writes through to the shared plane, so other users of that plane would see the
    // change too.
    user.SetClipChildren(false);
    EXPECT_FALSE(shared.IsClipChildren());
    EXPECT_FALSE(user.IsClipChildren());
}

TEST(ClipPlane, SharedPlanesGetDistinctPositiveIdentifiersInOrderAndLoseThemWithThePlane)
{
    auto a = std::make_unique<ClipPlane>(true);
    auto b = std::make_unique<ClipPlane>(true);
    // The first plane is both made and asked first, so the order of the numbers holds whether they
    // are given out at creation or on request.
    const LONG idA = a->GetSharedIdentifier();
    const LONG idB = b->GetSharedIdentifier();
    EXPECT_GT(idA, 0);
    EXPECT_GT(idB, idA);
    EXPECT_EQ(a->GetSharedIdentifier(), idA);  // asked again, the same
    EXPECT_EQ(shared_plane_registry::Find(idA), a.get());
    EXPECT_EQ(shared_plane_registry::Find(idB), b.get());
    EXPECT_EQ(shared_plane_registry::Find(0), nullptr);
    a.reset();
    EXPECT_EQ(shared_plane_registry::Find(idA), nullptr);
    EXPECT_EQ(shared_plane_registry::Find(idB), b.get());
    auto c = std::make_unique<ClipPlane>(true);
    EXPECT_GT(c->GetSharedIdentifier(), idB);  // numbers are not reused while counting on
}

}  // namespace
