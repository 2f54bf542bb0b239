// The clip plane as a host sees it: its IUnknown, IAxis and IClipPlane faces, called through the
// interface tables with the results a host reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "ClipPlane.h"
#include "ClipPlaneTestSupport.h"
#include "ComBoolBits.h"
#include "ComIdentity.h"
#include "SharedPlaneRegistry.h"

using clip_test::Place;

namespace {

using com_bool_bits::Bits;
using com_bool_bits::CallerBool;

// The plane's faces, each fetched the way a host fetches them.
class ClipPlaneComTest : public testing::Test {
protected:
    // Both queries add a reference to the one the plane was created with, so a test body begins at
    // a count of 3. A test that takes more must give the same number back before it ends.
    void SetUp() override
    {
        void* out = nullptr;
        ASSERT_EQ(plane.QueryInterface(IID_IClipPlane, &out), S_OK);
        face = static_cast<IClipPlane*>(out);
        ASSERT_EQ(plane.QueryInterface(IID_IAxis, &out), S_OK);
        axis = static_cast<IAxis*>(out);
    }
    void TearDown() override
    {
        axis->Release();
        face->Release();
        // What remains is the creation reference. The plane is a member and not made with new, so
        // its count must not reach zero, where Release would delete it. A reference leaked or
        // released twice in a test body shows up here.
        EXPECT_EQ(plane.GetRefCount(), 1);
    }

    ClipPlane plane;
    IClipPlane* face = nullptr;
    IAxis* axis = nullptr;
};

// IUnknown and IAxis are answered with the same table, and IClipPlane with its own. For each row
// the count goes from 3 to 4 on success and back to 3, while a refused interface leaves it at 3.
TEST_F(ClipPlaneComTest, ObjectQueryInterfaceHandsOutTheTablesWithAReference)
{
    const struct {
        const char* name;
        const GUID* iid;
        bool clipPlaneTable;
        HRESULT hr;
    } cases[] = {
        {"IUnknown", &IID_IUnknown, false, S_OK},
        {"IAxis", &IID_IAxis, false, S_OK},
        {"IClipPlane", &IID_IClipPlane, true, S_OK},
        {"ILocation", &IID_ILocation, false, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG before = plane.GetRefCount();
        // A non-null start value makes the refused case meaningful: the null seen afterwards must
        // have been written by QueryInterface.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(plane.QueryInterface(*c.iid, &out), c.hr);
        if (c.hr != S_OK) {
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(plane.GetRefCount(), before);
            continue;
        }
        // The two tables lie at different addresses within one object, so the comparison is made
        // on raw pointers, the way a host receives them.
        void* expected = c.clipPlaneTable ? static_cast<void*>(plane.GetClipPlaneInterface())
                                          : static_cast<void*>(plane.GetAxisInterface());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(plane.GetRefCount(), before + 1);
        plane.Release();
    }
    EXPECT_EQ(plane.QueryInterface(IID_IAxis, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// Whichever face a host holds, it reaches the other and the plane's one IUnknown; each face asked
// for its own interface is itself.
TEST_F(ClipPlaneComTest, EveryFaceAnswersEveryOtherUnderOnePlanesIdentity)
{
    com_identity::ExpectOneIdentity(face, {{"IUnknown", &IID_IUnknown}, {"IAxis", &IID_IAxis}, {"IClipPlane", &IID_IClipPlane}},
                                    {{"ILocation", &IID_ILocation}});
    // Each face is called through its own table, so the null check has to hold on both routes into
    // QueryInterface and not just on the object's method.
    for (IUnknown* from : {static_cast<IUnknown*>(face), static_cast<IUnknown*>(axis)}) {
        EXPECT_EQ(from->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    }
    void* out = nullptr;
    ASSERT_EQ(face->QueryInterface(IID_IClipPlane, &out), S_OK);
    EXPECT_EQ(out, face);
    // Gives back the reference of the query just made; the one from SetUp stays for TearDown.
    face->Release();
    ASSERT_EQ(axis->QueryInterface(IID_IAxis, &out), S_OK);
    EXPECT_EQ(out, axis);
    axis->Release();
}

TEST_F(ClipPlaneComTest, NullOutPointersAreRefused)
{
    // A valid target for the arguments that are not under test. Each call has a single null,
    // placed first, last and in the middle in turn, so checking only the first pointer would not
    // be enough.
    double x = 0;
    EXPECT_EQ(face->IsEnabled(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->GetNormal(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->GetID(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->GetClipChildren(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(axis->GetLocation(nullptr, &x, &x), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(axis->GetLocation(&x, &x, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(axis->GetDirection(&x, nullptr, &x), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(ClipPlaneComTest, ANewPlaneReadsDisabledClippingChildrenAndSharingNothing)
{
    BOOL enabled = CallerBool();
    EXPECT_EQ(face->IsEnabled(&enabled), S_OK);
    EXPECT_EQ(Bits(enabled), 0u);
    BOOL clip = CallerBool();
    EXPECT_EQ(face->GetClipChildren(&clip), S_OK);
    EXPECT_EQ(Bits(clip), 1u);
    // Starting from -5 shows that GetID really writes the 0 that stands for no shared plane.
    LONG id = -5;
    EXPECT_EQ(face->GetID(&id), S_OK);
    EXPECT_EQ(id, 0);
}

// The values are chosen around the 16-bit boundary: 0x10000 has an empty low word and would turn
// false if narrowed to 16 bits, and 0x8000 has only that word's top bit. The 0 follows a true row,
// so the setters must also clear what they set.
TEST_F(ClipPlaneComTest, BoolArgumentsAreTrueWhenAnyBitIsSet)
{
    const struct {
        BOOL argument;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {0x10000, true}, {0x10001, true}, {-1, true}, {0x8000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "argument " << c.argument);
        EXPECT_EQ(face->Enable(c.argument), S_OK);
        EXPECT_EQ(plane.IsOwnEnabled(), c.expected);
        EXPECT_EQ(face->SetClipChildren(c.argument), S_OK);
        EXPECT_EQ(plane.IsClipChildren(), c.expected);
        EXPECT_EQ(face->SelectSide(c.argument), S_OK);
        EXPECT_EQ(plane.IsPositiveSide(), c.expected);
        BOOL out = CallerBool();
        EXPECT_EQ(face->IsEnabled(&out), S_OK);
        // The argument's bit pattern is not handed back: 0x10000 or -1 goes in and exactly 1 comes
        // out.
        EXPECT_EQ(Bits(out), c.expected ? 1u : 0u);
        out = CallerBool();
        EXPECT_EQ(face->GetClipChildren(&out), S_OK);
        EXPECT_EQ(Bits(out), c.expected ? 1u : 0u);
    }
}

// Here the two flags differ: the plane's own is still off while the shared one is on. The
// interface reports 0 from the first, and the C++ IsEnabled follows the shared plane and gives
// true.
TEST_F(ClipPlaneComTest, IsEnabledReadsThePlanesOwnFlagNotTheSharedOne)
{
    ClipPlane shared(true);
    plane.UseShared(&shared);
    shared.Enable(true);
    BOOL out = CallerBool();
    EXPECT_EQ(face->IsEnabled(&out), S_OK);
    EXPECT_EQ(Bits(out), 0u);
    EXPECT_TRUE(plane.IsEnabled());
    // The fixture's plane outlives the local shared plane, so it has to let go before this scope
    // ends.
    plane.StopSharing();  // gives back the reference UseShared took
    EXPECT_EQ(shared.GetRefCount(), 1);
}

// GetNormal returns the axis table with a reference of its own, so values set through one pointer
// are read through the other. The comparisons are exact because the numbers are stored without
// arithmetic.
TEST_F(ClipPlaneComTest, NormalIsTheAxisFaceWithThePlanePointAndTheNormalStoredAsGiven)
{
    IAxis* normal = nullptr;
    EXPECT_EQ(face->GetNormal(&normal), S_OK);
    EXPECT_EQ(normal, plane.GetAxisInterface());
    EXPECT_EQ(axis->SetLocation(1.5, -2.0, 3.25), S_OK);
    EXPECT_EQ(normal->SetDirection(0.0, 2.0, 0.0), S_OK);
    double v[3] = {};
    EXPECT_EQ(normal->GetLocation(&v[0], &v[1], &v[2]), S_OK);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], -2.0);
    EXPECT_EQ(v[2], 3.25);
    EXPECT_EQ(axis->GetDirection(&v[0], &v[1], &v[2]), S_OK);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 2.0);  // not normalised
    EXPECT_EQ(v[2], 0.0);
    // Components count from 1, so index 3 is z.
    EXPECT_DOUBLE_EQ(plane.point(3), 3.25);
    normal->Release();
}

TEST_F(ClipPlaneComTest, ShareTwiceKeepsTheOneSharedPlaneAndTheIdentifierNamesIt)
{
    EXPECT_EQ(face->Share(TRUE), S_OK);
    ClipPlane* shared = plane.GetEffective();
    // A plane that shares nothing is its own effective plane, so inequality proves that Share made
    // another one.
    ASSERT_NE(shared, &plane);
    LONG id = 0;
    EXPECT_EQ(face->GetID(&id), S_OK);
    EXPECT_GT(id, 0);
    EXPECT_EQ(shared_plane_registry::Find(id), shared);
    EXPECT_EQ(face->Share(0x10001), S_OK);
    EXPECT_EQ(plane.GetEffective(), shared);
    // The count stays 1 after the second Share and after the registry lookup, so neither of them
    // adds a reference.
    EXPECT_EQ(shared->GetRefCount(), 1) << "the plane holds its shared plane once";
    LONG again = 0;
    EXPECT_EQ(face->GetID(&again), S_OK);
    EXPECT_EQ(again, id);
}

// Leaving a shared plane copies its geometry as this user saw it. With the negative side selected
// the normal (0, 0, 1) comes back as (0, 0, -1), while the point keeps z = 3.
TEST_F(ClipPlaneComTest, ShareFalseAfterNegativeSideKeepsTheSharedGeometryReversed)
{
    Place(plane, 1, 2, 3, 0, 0, 1);
    EXPECT_EQ(face->Share(TRUE), S_OK);
    // Read beforehand, because Share(FALSE) drops the last reference and the shared plane is
    // deleted with it.
    const LONG sharedId = plane.GetEffective()->GetSharedIdentifier();
    EXPECT_EQ(face->SelectSide(FALSE), S_OK);
    EXPECT_EQ(face->Share(FALSE), S_OK);
    EXPECT_FALSE(plane.IsShared());
    EXPECT_EQ(shared_plane_registry::Find(sharedId), nullptr) << "its only user let it go";
    EXPECT_DOUBLE_EQ(plane.point(3), 3.0);
    EXPECT_DOUBLE_EQ(plane.direction(3), -1.0);
    LONG id = -1;
    EXPECT_EQ(face->GetID(&id), S_OK);
    EXPECT_EQ(id, 0);
}

TEST_F(ClipPlaneComTest, UseSharedTakesALiveIdentifierAndRefusesAnyOtherChangingNothing)
{
    // Held by pointer so that this user can be destroyed in the middle of the test, taking the
    // last reference to the shared plane with it.
    auto other = std::make_unique<ClipPlane>();
    other->MakeShared();
    ClipPlane* shared = other->GetEffective();
    LONG id = 0;
    EXPECT_EQ(other->GetClipPlaneInterface()->GetID(&id), S_OK);
    ASSERT_GT(id, 0);

    const LONG unknown[] = {id + 1000, -id, std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::min()};
    for (LONG bad : unknown) {
        SCOPED_TRACE(testing::Message() << "identifier " << bad);
        EXPECT_EQ(face->UseShared(bad), E_INVALIDARG);
        EXPECT_FALSE(plane.IsShared());
    }
    // Zero succeeds, unlike the identifiers above, so a host can pass on whatever GetID returned
    // without a special case.
    EXPECT_EQ(face->UseShared(0), S_OK);  // what GetID gives for none
    EXPECT_FALSE(plane.IsShared());

    EXPECT_EQ(face->UseShared(id), S_OK);
    EXPECT_EQ(plane.GetEffective(), shared);
    // One reference for the other plane and one for this one.
    EXPECT_EQ(shared->GetRefCount(), 2);
    LONG read = 0;
    EXPECT_EQ(face->GetID(&read), S_OK);
    EXPECT_EQ(read, id);

    // Once the shared plane is gone with its last user its identifier names nothing.
    plane.StopSharing();
    EXPECT_EQ(shared->GetRefCount(), 1);
    // From here the shared pointer dangles and only the number may be used.
    other.reset();
    EXPECT_EQ(face->UseShared(id), E_INVALIDARG);
    EXPECT_FALSE(plane.IsShared());
}

// The identifier is live and would be found, yet it is refused: a plane holding a reference to
// itself could never fall to zero and be deleted.
TEST_F(ClipPlaneComTest, AClipPlaneCannotShareItself)
{
    ClipPlane* shared = new ClipPlane(true);
    const LONG id = shared->GetSharedIdentifier();
    EXPECT_EQ(shared->GetClipPlaneInterface()->UseShared(id), E_INVALIDARG);
    EXPECT_FALSE(shared->IsShared());
    // Drops the creation reference, which deletes the plane; that is why it was made with new.
    shared->Release();
}

TEST_F(ClipPlaneComTest, SetClipChildrenReachesTheSharedPlane)
{
    EXPECT_EQ(face->Share(TRUE), S_OK);
    EXPECT_EQ(face->SetClipChildren(FALSE), S_OK);
    EXPECT_FALSE(plane.GetEffective()->IsClipChildren());
    BOOL out = CallerBool();
    EXPECT_EQ(face->GetClipChildren(&out), S_OK);
    EXPECT_EQ(Bits(out), 0u);
}

// Works on a heap plane without the fixture, since the last Release destroys it. The references
// are added and released through different faces, which shows that both tables count on the same
// object.
TEST(ClipPlaneCom, ReleaseDeletesAPlaneAtZeroAndItsIdentifierGoesWithIt)
{
    auto* plane = new ClipPlane(true);
    const LONG id = plane->GetSharedIdentifier();
    IClipPlane* face = plane->GetClipPlaneInterface();
    EXPECT_EQ(face->AddRef(), 2u);
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_EQ(shared_plane_registry::Find(id), plane);
    EXPECT_EQ(plane->GetAxisInterface()->Release(), 0u);
    // Neither the plane nor its faces may be touched any more; the lookup needs only the saved
    // number.
    EXPECT_EQ(shared_plane_registry::Find(id), nullptr);
}

}  // namespace
