// The clip plane's records, against bytes written out by hand from the file format: its own
// record and the sharing record of the second pass, in every persistence-manager schema.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../elements/PersistTestSupport.h"
#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "ClipPlane.h"
#include "ClipPlaneTestSupport.h"
#include "ModelSchema.h"

using clip_test::Place;

namespace {

using Bytes = std::vector<BYTE>;

constexpr std::uint32_t kNotApplied = 0xFFFFFFFFu;

// The plane's own record: a x + b y + c z + d = 0, the GL id, enabled, shown.
ByteWriter& PlaneRecord(ByteWriter& w, const double e[4], std::uint32_t id, std::uint16_t enabled,
                        std::uint16_t shown)
{
    return w.f64(e[0]).f64(e[1]).f64(e[2]).f64(e[3]).u32(id).u16(enabled).u16(shown);
}

ByteWriter& Vector(ByteWriter& w, double x, double y, double z) { return w.f64(x).f64(y).f64(z); }

Bytes StoreShared(ClipPlane& plane, int pass = ClipPlane::kSharingPass)
{
    return archive_bytes::Store([&](CArchive& ar) { plane.SerializeShared(pass, ar); });
}

class ClipPlaneRecordTest : public testing::Test {
protected:
    SchemaStateGuard schemas;
};

TEST_F(ClipPlaneRecordTest, OwnRecordIsTheEquationTheIdAndTwoWords)
{
    const struct {
        const char* name;
        double point[3];
        double normal[3];
        bool enabled;
        bool shown;
        double equation[4];
    } cases[] = {
        {"z = 3, enabled and shown", {1, 2, 3}, {0, 0, 1}, true, true, {0, 0, 1, -3}},
        {"x = -2, disabled", {-2, 5, 7}, {1, 0, 0}, false, false, {1, 0, 0, 2}},
        {"y = 4, pointing down", {0, 4, 0}, {0, -1, 0}, true, false, {0, -1, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlane plane;
        Place(plane, c.point[0], c.point[1], c.point[2], c.normal[0], c.normal[1], c.normal[2]);
        plane.Enable(c.enabled);
        plane.SetShown(c.shown);
        ByteWriter expected;
        PlaneRecord(expected, c.equation, kNotApplied, c.enabled ? 1 : 0, c.shown ? 1 : 0);
        EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { plane.Serialize(ar); }), expected.bytes());
    }
}

TEST_F(ClipPlaneRecordTest, ALoadedPlaneIsNeverAppliedNorShownWhateverTheFileHeld)
{
    const struct {
        const char* name;
        double equation[4];
        std::uint32_t id;
        std::uint16_t enabled;
        std::uint16_t shown;
        double normal[3];
        double z;
    } cases[] = {
        {"applied and shown in the file", {0, 0, 2, -6}, 0x3000, 1, 1, {0, 0, 1}, 3},
        {"disabled, odd words", {0, 0, -1, 5}, 0x3003, 0, 7, {0, 0, -1}, 5},
        {"any non-zero word enables", {0, 0, 1, 0}, kNotApplied, 2, 0, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter w;
        PlaneRecord(w, c.equation, c.id, c.enabled, c.shown);
        ClipPlane plane;
        plane.SetShown(true);
        EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { plane.Serialize(ar); }), 0u);
        EXPECT_EQ(plane.IsOwnEnabled(), c.enabled != 0);
        EXPECT_FALSE(plane.IsShown());
        EXPECT_FALSE(plane.IsApplied());
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(plane.direction(k + 1), c.normal[k], 1e-15);
        EXPECT_NEAR(plane.point(3), c.z, 1e-12);
    }
}

// Loading normalises the equation and solves a point from it: a plane left where the file put
// it saves the file's own numbers again, a moved one its new equation.
TEST_F(ClipPlaneRecordTest, AnUnmovedLoadedPlaneSavesTheEquationItWasReadFrom)
{
    const double equation[4] = {0.3, -0.4, 0.866, 1.0 / 3.0};  // not quite unit length
    ByteWriter w;
    PlaneRecord(w, equation, kNotApplied, 1, 0);
    ClipPlane plane;
    ASSERT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { plane.Serialize(ar); }), 0u);
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { plane.Serialize(ar); }), w.bytes());

    plane.point.Set(0, 0, 5);
    ByteWriter moved;
    PlaneEquation e;
    plane.GetPlaneEquation(e);
    const double movedEquation[4] = {e.a, e.b, e.c, e.d};
    PlaneRecord(moved, movedEquation, kNotApplied, 1, 0);
    EXPECT_EQ(archive_bytes::Store([&](CArchive& ar) { plane.Serialize(ar); }), moved.bytes());
}

TEST_F(ClipPlaneRecordTest, SharingRecordOfAnUnsharedPlaneIsAWordTheGeometryAndItsClipChildrenWord)
{
    ClipPlane plane;
    Place(plane, 1, 2, 3, 0, 0.6, 0.8);
    plane.SetClipChildren(false);
    ByteWriter expected;
    expected.u16(0);
    Vector(Vector(expected, 1, 2, 3), 0, 0.6, 0.8).u16(0);
    EXPECT_EQ(StoreShared(plane), expected.bytes());
}

TEST_F(ClipPlaneRecordTest, OnlyTheSharingPassCarriesARecord)
{
    ClipPlane plane;
    plane.MakeShared();
    for (int pass : {0, 2}) EXPECT_TRUE(StoreShared(plane, pass).empty()) << "pass " << pass;
    ByteWriter w;
    w.u16(1);
    ClipPlane loaded;
    EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { loaded.SerializeShared(2, ar); }), 2u);
    EXPECT_FALSE(loaded.IsShared());
}

// Two planes of one section sharing one plane: the shared plane is written once, then referred
// to (class number 1, object number 2).
ByteWriter TwoUsersOfOneSharedPlane()
{
    const double equation[4] = {1, 0, 0, -4};
    ByteWriter w;
    w.u16(1).newClass(model_schema::kNewest, "ClipPlane");
    PlaneRecord(w, equation, kNotApplied, 1, 1);
    w.u16(0).u16(1);  // the first user keeps the negative side; the plane is shareable
    Vector(Vector(w, 1, 0, 0), 0, 1, 0).u16(1).u16(0);
    w.u16(1).objectRef(2).u16(1).u16(1);
    Vector(Vector(w, 0, 2, 0), 0, 0, 1).u16(0).u16(0);
    return w;
}

void MakeTwoUsers(ClipPlane& a, ClipPlane& b)
{
    a.MakeShared();
    ClipPlane* shared = a.GetEffective();
    Place(*shared, 4, 0, 0, 1, 0, 0);
    shared->Enable(true);
    shared->SetShown(true);
    shared->SetClipChildren(false);
    a.SelectSide(false);
    Place(a, 1, 0, 0, 0, 1, 0);
    b.UseShared(shared);
    Place(b, 0, 2, 0, 0, 0, 1);
    b.SetClipChildren(false);
}

TEST_F(ClipPlaneRecordTest, SharedPlaneIsWrittenOnceAndReferredToAfterwards)
{
    ClipPlane a;
    ClipPlane b;
    MakeTwoUsers(a, b);
    const Bytes stored = archive_bytes::Store([&](CArchive& ar) {
        a.SerializeShared(ClipPlane::kSharingPass, ar);
        b.SerializeShared(ClipPlane::kSharingPass, ar);
    });
    EXPECT_EQ(stored, TwoUsersOfOneSharedPlane().bytes());
}

TEST_F(ClipPlaneRecordTest, LoadingTwoUsersGivesOneShareableSharedPlaneWithTheStoredSettings)
{
    geomSetPersistSchema(5);
    ClipPlane a;
    ClipPlane b;
    EXPECT_EQ(archive_bytes::Load(TwoUsersOfOneSharedPlane().bytes(),
                                  [&](CArchive& ar) {
                                      a.SerializeShared(ClipPlane::kSharingPass, ar);
                                      b.SerializeShared(ClipPlane::kSharingPass, ar);
                                  }),
              0u);
    ASSERT_TRUE(a.IsShared());
    ClipPlane* shared = a.GetEffective();
    EXPECT_EQ(b.GetEffective(), shared);
    EXPECT_TRUE(shared->IsShareable());
    EXPECT_GT(shared->GetSharedIdentifier(), 0);
    EXPECT_TRUE(shared->IsOwnEnabled());
    EXPECT_FALSE(shared->IsShown());
    EXPECT_FALSE(shared->IsClipChildren());
    EXPECT_NEAR(shared->point(1), 4.0, 1e-12);
    EXPECT_FALSE(a.IsPositiveSide());
    EXPECT_TRUE(b.IsPositiveSide());
    EXPECT_TRUE(a.IsClipChildren());
    EXPECT_FALSE(b.IsClipChildren());
    EXPECT_DOUBLE_EQ(b.point(2), 2.0);
    EXPECT_DOUBLE_EQ(b.direction(3), 1.0);
    // One reference for each user: the first from the plane's creation, the second from the
    // reference back to it.
    EXPECT_EQ(shared->GetRefCount(), 2);
}

// Only a plane that a sharing record made may be named again: any other the file names is held
// by whatever read it, and would be released by users that never took it.
TEST_F(ClipPlaneRecordTest, ASharingRecordNamingAPlaneNoSharingRecordMadeIsRefused)
{
    geomSetPersistSchema(5);
    const double equation[4] = {1, 0, 0, -4};
    ByteWriter w;
    w.newClass(model_schema::kNewest, "ClipPlane");  // a plane read as an object of its own, number 2
    PlaneRecord(w, equation, kNotApplied, 1, 1);
    w.u16(1).objectRef(2).u16(1).u16(1);
    Vector(Vector(w, 0, 2, 0), 0, 0, 1).u16(0).u16(0);
    std::unique_ptr<CObject> other;
    ClipPlane plane;
    Place(plane, 1, 1, 1, 1, 0, 0);
    EXPECT_THROW(archive_bytes::Load(w.bytes(),
                                     [&](CArchive& ar) {
                                         other.reset(ar.ReadObject(RUNTIME_CLASS(ClipPlane)));
                                         plane.SerializeShared(ClipPlane::kSharingPass, ar);
                                     }),
                 CArchiveException);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(dynamic_cast<ClipPlane&>(*other).GetRefCount(), 1);
    EXPECT_FALSE(plane.IsShared());
    EXPECT_DOUBLE_EQ(plane.point(1), 1.0);
}

TEST_F(ClipPlaneRecordTest, OlderSchemasReadAPointOnlyOrNoClipChildrenWords)
{
    const double equation[4] = {0, 0, 1, 0};
    const struct {
        const char* name;
        UINT schema;
        bool usesShared;
        bool pointOnly;
        bool clipWords;
    } cases[] = {
        {"schema 5, shared", 5, true, false, true},
        {"schema 4, own", 4, false, false, true},
        {"schema 3, shared", 3, true, false, false},
        {"schema 2, own", 2, false, false, false},
        {"schema 1, shared", 1, true, true, false},
        {"schema 0, own", 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        geomSetPersistSchema(c.schema);
        ByteWriter w;
        w.u16(c.usesShared ? 1 : 0);
        if (c.usesShared) {
            w.newClass(model_schema::kNewest, "ClipPlane");
            PlaneRecord(w, equation, kNotApplied, 1, 0);
            w.u16(1).u16(1);
        }
        Vector(w, 7, 8, 9);
        if (!c.pointOnly) Vector(w, 0, 1, 0);
        if (c.clipWords) {
            w.u16(0);
            if (c.usesShared) w.u16(0);
        }
        ClipPlane plane;
        Place(plane, 1, 1, 1, 1, 0, 0);
        EXPECT_EQ(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { plane.SerializeShared(1, ar); }), 0u);
        ASSERT_EQ(plane.IsShared(), c.usesShared);
        // The old form's point belongs to the shared plane (or to the plane sharing none),
        // the new form's point and normal to the plane itself.
        const ClipPlane* target = c.pointOnly ? plane.GetEffective() : &plane;
        EXPECT_DOUBLE_EQ(target->point(1), 7.0);
        EXPECT_DOUBLE_EQ(target->point(2), 8.0);
        EXPECT_DOUBLE_EQ(target->point(3), 9.0);
        if (c.pointOnly) {
            EXPECT_DOUBLE_EQ(target->direction(c.usesShared ? 3 : 1), 1.0);  // the normal it had
        } else {
            EXPECT_DOUBLE_EQ(plane.direction(2), 1.0);
        }
        EXPECT_EQ(plane.IsClipChildren(), !c.clipWords);
        EXPECT_EQ(plane.GetEffective()->IsClipChildren(), !c.clipWords);
    }
}

TEST_F(ClipPlaneRecordTest, ARecordCutShortFreesTheSharedPlaneItCreatedAndChangesNothing)
{
    geomSetPersistSchema(5);
    const double equation[4] = {0, 0, 1, -1};
    ByteWriter w;
    w.u16(1).newClass(model_schema::kNewest, "ClipPlane");
    PlaneRecord(w, equation, kNotApplied, 1, 0);
    w.u16(1).u16(1);
    Vector(w, 7, 8, 9);  // the normal is missing
    ClipPlane plane;
    Place(plane, 1, 1, 1, 1, 0, 0);
    EXPECT_THROW(archive_bytes::Load(w.bytes(), [&](CArchive& ar) { plane.SerializeShared(1, ar); }),
                 CArchiveException);
    EXPECT_FALSE(plane.IsShared());
    EXPECT_DOUBLE_EQ(plane.point(1), 1.0);
    EXPECT_DOUBLE_EQ(plane.direction(1), 1.0);
}

TEST_F(ClipPlaneRecordTest, SharingRecordsRoundTrip)
{
    geomSetPersistSchema(5);
    ClipPlane a;
    ClipPlane b;
    MakeTwoUsers(a, b);
    auto store = [](ClipPlane& x, ClipPlane& y) {
        return archive_bytes::Store([&](CArchive& ar) {
            x.SerializeShared(ClipPlane::kSharingPass, ar);
            y.SerializeShared(ClipPlane::kSharingPass, ar);
        });
    };
    const Bytes first = store(a, b);
    ClipPlane la;
    ClipPlane lb;
    archive_bytes::Load(first, [&](CArchive& ar) {
        la.SerializeShared(ClipPlane::kSharingPass, ar);
        lb.SerializeShared(ClipPlane::kSharingPass, ar);
    });
    // The shared plane's shown flag does not survive a load; show it again for the comparison.
    la.GetEffective()->SetShown(true);
    EXPECT_EQ(store(la, lb), first);
}

}  // namespace
