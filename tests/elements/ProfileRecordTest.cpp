// Records of profiles, morphisms and the section axial base through the real archive, against
// bytes stated independently.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ByteWriter.h"
#include "ArchiveBytes.h"
#include "CArchive.h"
#include "CArchiveException.h"
#include "CAxiKnot.h"
#include "CMemFile.h"
#include "ModelContext.h"
#include "Profile.h"
#include "ProfileTestSupport.h"
#include "RecordBytes.h"

using profile_test::MakeAxis;
using profile_test::SetKnotValues;

namespace {

using archive_bytes::Store;

// Runs read over a loading archive on the given bytes and lets its exceptions pass, so callers can
// test for refusals. The cast only satisfies the file's constructor; the archive is opened for
// loading and does not write to the bytes.
template <class Fn>
void Load(const std::vector<BYTE>& bytes, Fn read)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// A plain profile over knots 0, 10 with values a, b, written directly (no tag of its own).
// Numbering: CAxiPoint class 1, points 2 and 3, CAxiLine class 4, segment 5 (plus offset).
ByteWriter& ProfileRecord(ByteWriter& w, const char* name, double a, double b, std::uint32_t first = 1)
{
    w.str(name).i32(0).count(2);
    w.newClass(kSchema, "CAxiPoint").i32(0).f64(a);
    w.classRef(first).i32(1).f64(b);
    // A profile uses five numbers when both classes are new. With first = 3 the points are 4 and
    // 5, CAxiLine is 6 and the segment 7, so whatever follows starts at 8.
    w.count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(first + 1).objectRef(first + 2);
    return w;
}

}  // namespace

// Compares the stored bytes with a hand-built record, then checks that the loaded segment points
// at the very objects in the knot array. Equal copies would pass a comparison of values but would
// no longer follow a change to a knot.
TEST(ProfileRecordTest, KnotPointsComeBeforeSegmentsAndAreSharedBack)
{
    auto axis = MakeAxis(10.0, 1);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    p.SetName("Scale");
    SetKnotValues(p, {1.0, 2.0});
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { p.Serialize(ar); });
    ByteWriter expected;
    ProfileRecord(expected, "Scale", 1.0, 2.0);
    EXPECT_EQ(bytes, expected.bytes());

    CProfile back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // The record holds knot indices, not positions, so the profile needs an axis before it can be
    // evaluated. Halfway between values 1 and 2 it must then give 1.5.
    back.SetAxis(axis.get());
    EXPECT_TRUE(back.IsInitialized());
    EXPECT_TRUE(back.IsConsistent(false));
    EXPECT_EQ(back.GetName(), CString("Scale"));
    EXPECT_EQ(back.GetSegment(0)->GetStart(), back.GetKnotPoint(0));
    EXPECT_EQ(back.GetSegment(0)->GetEnd(), back.GetKnotPoint(1));
    EXPECT_DOUBLE_EQ(back.GetValue(5.0), 1.5);
}

TEST(ProfileRecordTest, AngleModeAndArcsRoundTrip)
{
    auto axis = MakeAxis(10.0, 2);
    CProfile p;
    p.SetAxisAndInit(axis.get());
    p.SetMode(CProfile::kAngleMode);
    // Only the second interval becomes an arc, so the record mixes both segment classes. The cast
    // to CAxiArc below depends on this line.
    p.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 1);
    SetKnotValues(p, {0.5, 1.0, 0.5});
    static_cast<CAxiArc*>(p.GetSegment(1))->SetCurvature(0.05);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { p.Serialize(ar); });
    CProfile back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    back.SetAxis(axis.get());
    EXPECT_EQ(back.GetMode(), CProfile::kAngleMode);
    EXPECT_TRUE(back.IsConsistent(false));
    ASSERT_TRUE(back.IsSegmentArc(1));
    EXPECT_DOUBLE_EQ(back.GetSegment(1)->GetCurvature(), 0.05);
    // The positions cover the flat segment at 2, the knot between the two at 5 and the inside of
    // the arc at 7.5.
    for (double z : {2.0, 5.0, 7.5}) EXPECT_NEAR(back.GetValue(z), p.GetValue(z), 1e-12);
}

// Each record here can be parsed as a stream but breaks a rule of the profile: one knot point more
// than there are segments, segments of a segment class, distinct knot points, and points owned by
// the profile alone. The target must keep its name and values in every case.
TEST(ProfileRecordTest, HostileProfileRecordsAreRefusedWhole)
{
    ByteWriter tooFewKnots;
    // One knot point for one segment, where two are needed; the segment's end is null to match.
    tooFewKnots.str("x").i32(0).count(1).newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    tooFewKnots.count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(2).nullTag();
    ByteWriter extraKnot;  // three knot points for one segment
    extraKnot.str("x").i32(0).count(3).newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    extraKnot.classRef(1).i32(1).f64(2.0).classRef(1).i32(2).f64(3.0);
    extraKnot.count(1).newClass(kSchema, "CAxiLine").u8(0).i32(0).objectRef(2).objectRef(3);
    ByteWriter pointAsSegment;
    pointAsSegment.str("x").i32(0).count(2).newClass(kSchema, "CAxiPoint").i32(0).f64(1.0);
    // A CAxiPoint takes the segment's place. The class reference is valid, so only a check of the
    // object's class can find it.
    pointAsSegment.classRef(1).i32(1).f64(2.0).count(1).classRef(1).i32(0).f64(3.0);
    ByteWriter sharedKnot;  // the same point object twice in the knot array
    // The second entry refers back to object 2, the first knot point, so the count of two is met
    // by a single object.
    sharedKnot.str("x").i32(0).count(2).newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).objectRef(2).count(0);
    ByteWriter owningSegment;
    ProfileRecord(owningSegment, "x", 1.0, 2.0);
    auto owning = owningSegment.bytes();
    // Counting from the end there are two object references of two bytes each, the four-byte index
    // and then the ownership byte, which puts it nine bytes before the end.
    owning[owning.size() - 2 - 2 - 4 - 1] = 1;  // the segment claims its points
    const std::vector<std::vector<BYTE>> cases = {tooFewKnots.bytes(), extraKnot.bytes(), pointAsSegment.bytes(),
                                                  sharedKnot.bytes(), owning};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto axis = MakeAxis(10.0, 1);
        CProfile p;
        p.SetAxisAndInit(axis.get());
        p.SetName("kept");
        // These values and the name differ from those in the records, so any part that had been
        // taken over would show.
        SetKnotValues(p, {4.0, 5.0});
        EXPECT_THROW(Load(cases[i], [&](CArchive& ar) { p.Serialize(ar); }), CArchiveException) << i;
        EXPECT_EQ(p.GetName(), CString("kept")) << i;
        EXPECT_TRUE(p.IsConsistent(false)) << i;
        EXPECT_DOUBLE_EQ(p.GetKnotValue(1), 5.0) << i;
    }
}

// Checks the order of the four profiles and that classes described in the first are only referred
// to in the later ones. The morphism itself takes numbers 1 and 2, which is why the first profile
// starts at 3.
TEST(ProfileRecordTest, PolarMorphismWritesFourProfilesInOrder)
{
    auto axis = MakeAxis(10.0, 1);
    CBundlePolarMorphism m;
    m.SetAxis(axis.get());
    m.InitDefaults();
    m.GetXTranslation().SetConstant(1.0);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar << &m; });
    ByteWriter expected;
    expected.newClass(kSchema, "CBundlePolarMorphism");  // class 1, object 2
    ProfileRecord(expected, "x-translation", 1.0, 1.0, 3);
    // Classes are described once: points 9, 10, segment 11 and so on.
    expected.str("y-translation").i32(0).count(2).classRef(3).i32(0).f64(0.0).classRef(3).i32(1).f64(0.0);
    // CAxiPoint is class 3 and CAxiLine class 6. The first profile ends with segment 7, so this
    // one has points 8 and 9 and segment 10, and the scale after it has points 11 and 12 and
    // segment 13.
    expected.count(1).classRef(6).u8(0).i32(0).objectRef(8).objectRef(9);
    expected.str("Scale").i32(0).count(2).classRef(3).i32(0).f64(1.0).classRef(3).i32(1).f64(1.0);
    expected.count(1).classRef(6).u8(0).i32(0).objectRef(11).objectRef(12);
    // Rotation is in angle mode, written as 1, and needs its own point class. CAxiPointS1 becomes
    // 14 and its points 15 and 16, while the segment still refers to class 6.
    expected.str("Rotation").i32(1).count(2).newClass(kSchema, "CAxiPointS1").i32(0).f64(0.0);
    expected.classRef(14).i32(1).f64(0.0).count(1).classRef(6).u8(0).i32(0).objectRef(15).objectRef(16);
    EXPECT_EQ(bytes, expected.bytes());

    CBundleMorphism* back = nullptr;
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    // Takes ownership before the cast is checked, so the object is freed even if the assertion
    // ends the test.
    std::unique_ptr<CBundleMorphism> owner(back);
    auto* polar = dynamic_cast<CBundlePolarMorphism*>(back);
    ASSERT_NE(polar, nullptr);
    polar->SetAxis(axis.get());
    // Filling in defaults after a load must leave loaded profiles alone: the x-translation is
    // still 1 below.
    polar->InitDefaults();
    EXPECT_DOUBLE_EQ(polar->GetXTranslation().GetValue(4.0), 1.0);
    EXPECT_DOUBLE_EQ(polar->GetScale().GetValue(4.0), 1.0);
    EXPECT_EQ(polar->GetRotation().GetMode(), CProfile::kAngleMode);
}

TEST(ProfileRecordTest, LoadedScaleSurvivesActivation)
{
    ModelContextScope context;
    CSectionAxiBase base;
    // Morphing has to be on before the knots are made, since that is when the base gets the
    // morphism used two lines further down.
    base.SetMorphingEnabled(true);
    base.InitKnots(10.0, 1);
    base.GetMorphism()->GetScale().SetConstant(2.0);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { base.Serialize(ar); });
    CSectionAxiBase back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsMorphingEnabled());
    back.Activate();
    EXPECT_DOUBLE_EQ(back.GetMorphism()->GetScale().GetValue(3.0), 2.0);
    // A scale of 2 at position 3 takes the point (1, 0) to (2, 0), so the loaded profile is shown
    // to act on coordinates and not merely to hold its value.
    double xy[2] = {1.0, 0.0};
    back.GetMorphism()->TransformXY(3.0, xy);
    EXPECT_DOUBLE_EQ(xy[0], 2.0);
}

TEST(ProfileRecordTest, SectionBaseWithoutMorphismWritesNullAndWordFlag)
{
    CSectionAxiBase base;
    base.InitUniform(10.0, 1);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { base.Serialize(ar); });
    ByteWriter expected;
    // Each knot is its position followed by one byte for its type. The second one refers to class
    // 1 instead of naming it again.
    expected.count(2).newClass(kSchema, "CAxiKnot").f64(0.0).u8(static_cast<std::uint8_t>(CAxiKnot::kDefaultType));
    expected.classRef(1).f64(10.0).u8(static_cast<std::uint8_t>(CAxiKnot::kDefaultType));
    // The morphism comes after the knots, here as a null tag, and the morphing flag is a 16-bit
    // word, not a byte.
    expected.nullTag().u16(0);
    EXPECT_EQ(bytes, expected.bytes());
    CSectionAxiBase back;
    // The flag starts on so that the load has to switch it off; with the default value the last
    // check would prove little.
    back.SetMorphingEnabled(true);
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetMorphism(), nullptr);
    EXPECT_FALSE(back.IsMorphingEnabled());
    EXPECT_EQ(back.GetKnotCount(), 2);
}

TEST(ProfileRecordTest, AnyNonZeroMorphingWordMeansOn)
{
    ByteWriter w;
    // The flag is 7 and the morphism null. The load succeeds all the same, so the flag may be on
    // in a record without a morphism.
    w.count(2).newClass(kSchema, "CAxiKnot").f64(0.0).u8('1').classRef(1).f64(10.0).u8('1').nullTag().u16(7);
    CSectionAxiBase back;
    Load(w.bytes(), [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsMorphingEnabled());
}

TEST(ProfileRecordTest, MorphismOfTheWrongClassIsRefused)
{
    const auto knots = [](ByteWriter& w) {
        // The knots take class 1 and objects 2 and 3. A morphism written next is therefore class 4
        // and object 5, and its first profile starts at 6. The std::ref makes the lambda hand back
        // the caller's writer and not a copy.
        return std::ref(w.count(2).newClass(kSchema, "CAxiKnot").f64(0.0).u8('1').classRef(1).f64(10.0).u8('1'));
    };
    ByteWriter plain;  // a translation-only morphism cannot serve a section
    knots(plain);
    plain.newClass(kSchema, "CBundleMorphism");
    ProfileRecord(plain, "x-translation", 0.0, 0.0, 6);
    ProfileRecord(plain, "y-translation", 0.0, 0.0, 6).u16(1);
    ByteWriter point;  // not a morphism at all
    knots(point);
    // The knots before it are good and a flag follows, so the record is refused for the class of
    // this object.
    point.newClass(kSchema, "CAxiPoint").i32(0).f64(1.0).u16(1);
    for (const ByteWriter* w : {&plain, &point}) {
        CSectionAxiBase back;
        EXPECT_THROW(Load(w->bytes(), [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(back.GetMorphism(), nullptr);
        EXPECT_FALSE(back.IsMorphingEnabled());
    }
}

// A base owns only a morphism its own record made: a reference back to one read before (here
// the morphism read first, as the morphism whose profile holds the base would be) is refused and
// stays its first reader's.
TEST(ProfileRecordTest, MorphismReadBeforeTheBaseIsNotTakenByIt)
{
    // Making the base's defaults makes it the current one; the current one is put back after.
    ModelContextScope context;
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    ASSERT_EQ(base.InitDefaults(), 1);
    ASSERT_NE(base.GetMorphism(), nullptr);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        // Writing the morphism first turns the one inside the base's record into a reference back
        // to it, as the archive writes an object in full only once.
        ar.WriteObject(base.GetMorphism());
        base.Serialize(ar);
    });
    CSectionAxiBase back;
    int cause = CArchiveException::none;
    Load(bytes, [&](CArchive& ar) {
        // The first reader owns the morphism through this pointer. Had the base accepted the
        // reference as well, both would delete the same object.
        const std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
        ASSERT_NE(first, nullptr);
        // Caught inside the lambda so that the cause can be recorded while the first reader still
        // holds its object. If the load went through, the cause would stay none and the check
        // below would fail.
        try {
            back.Serialize(ar);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
    });
    EXPECT_EQ(cause, CArchiveException::badIndex);
    EXPECT_EQ(back.GetMorphism(), nullptr);
}

namespace {

// Knot indices as a record may state them: the two points' and the segment's.
ByteWriter IndexedProfileRecord(std::int32_t first, std::int32_t second, std::int32_t segment)
{
    ByteWriter w;
    w.str("x").i32(0).count(2);
    w.newClass(kSchema, "CAxiPoint").i32(first).f64(1.0);
    w.classRef(1).i32(second).f64(2.0);
    // The points are objects 2 and 3 whatever indices they state, so the references stay valid and
    // only the indices vary between cases.
    w.count(1).newClass(kSchema, "CAxiLine").u8(0).i32(segment).objectRef(2).objectRef(3);
    return w;
}

// Turns the outcome of a load into a value, with none for success, so that accepted and refused
// records can share one table. Exceptions of other types are not caught.
int LoadCause(const std::vector<BYTE>& bytes, CObject& target)
{
    try {
        Load(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

}  // namespace

// A profile holds one point per knot, so its own points bound the indices it may use.
TEST(ProfileRecordTest, KnotIndicesOutsideTheProfileAreRefused)
{
    struct Case {
        std::int32_t first;
        std::int32_t second;
        std::int32_t segment;
        int cause;
    };
    // Two points allow the indices 0 and 1. A segment runs from its knot to the next, so the only
    // index left for it is 0: with 1 it would need a knot 2. The largest int is included because
    // adding one to it would overflow.
    const Case cases[] = {
        {0, 1, 0, CArchiveException::none},
        {0, 2, 0, CArchiveException::badIndex},
        {-1, 1, 0, CArchiveException::badIndex},
        {0, 0x7FFFFFFF, 0, CArchiveException::badIndex},
        {0, 1, 1, CArchiveException::badIndex},
        {0, 1, -1, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second << " / " << c.segment);
        auto axis = MakeAxis(10.0, 1);
        CProfile p;
        p.SetAxisAndInit(axis.get());
        SetKnotValues(p, {4.0, 5.0});
        EXPECT_EQ(LoadCause(IndexedProfileRecord(c.first, c.second, c.segment).bytes(), p), c.cause);
        // Holds for both outcomes: an accepted record leaves a profile as sound as a refused one
        // leaves the old.
        EXPECT_TRUE(p.IsConsistent(false));
        EXPECT_TRUE(p.RefersOnlyToKnotsBelow(2));
        // The record gives its second point the value 2, and the profile had 5 there before.
        EXPECT_DOUBLE_EQ(p.GetKnotValue(1), c.cause == CArchiveException::none ? 2.0 : 5.0);
    }
}

// The section's morphism is evaluated over the section's own knots: a morphism drawn over more
// knots than the record gives is refused, and the base keeps what it had.
TEST(ProfileRecordTest, SectionMorphismBeyondItsKnotsIsRefused)
{
    ModelContextScope context;
    // Puts the record together from separate parts, because the knots and the morphism of one
    // section base would agree with each other. The morphism gets an axis of its own with the
    // number of intervals under test.
    const auto record = [](int knotCount, int morphedIntervals) {
        CSectionAxiBase knots;
        knots.InitUniform(10.0, knotCount - 1);
        auto axis = MakeAxis(10.0, morphedIntervals);
        CBundlePolarMorphism m;
        m.SetAxis(axis.get());
        m.InitDefaults();
        return Store([&](CArchive& ar) {
            // The qualified call writes the knots alone, without the morphism and flag that the
            // section's own Serialize adds. Those two follow by hand in the same order.
            knots.CAxiBase::Serialize(ar);
            ar << static_cast<const CObject*>(&m);
            ar << static_cast<WORD>(1);
        });
    };
    struct Case {
        int knots;
        int morphedIntervals;
        int cause;
    };
    // A morphism over two intervals uses the knots 0, 1 and 2. Three knots in the record are
    // enough for it, while two are one short, and this closest case has to be refused as well as
    // the distant one.
    const Case cases[] = {
        {3, 2, CArchiveException::none},
        {3, 1, CArchiveException::none},  // a morphism over fewer knots stays inside
        {2, 2, CArchiveException::badIndex},
        {2, 5, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knots << " knots, morphism over " << c.morphedIntervals);
        CSectionAxiBase back;
        // Morphing is on just long enough for InitKnots to make a morphism, then off again. The
        // base then has a morphism with its flag off, a state that differs from the record, whose
        // flag is 1.
        back.SetMorphingEnabled(true);
        back.InitKnots(20.0, 3);
        back.SetMorphingEnabled(false);
        // Kept for its address only, to show that a refused load neither replaces the morphism nor
        // drops it.
        const CBundlePolarMorphism* before = back.GetMorphism();
        EXPECT_EQ(LoadCause(record(c.knots, c.morphedIntervals), back), c.cause);
        if (c.cause == CArchiveException::none) {
            EXPECT_EQ(back.GetKnotCount(), c.knots);
            EXPECT_TRUE(back.IsMorphingEnabled());
            continue;
        }
        // Three intervals over a length of 20 gave four knots. Neither number occurs in the
        // records, so knots taken from one would be seen.
        EXPECT_EQ(back.GetKnotCount(), 4);
        EXPECT_DOUBLE_EQ(back.GetLastKnot(), 20.0);
        EXPECT_EQ(back.GetMorphism(), before);
        EXPECT_FALSE(back.IsMorphingEnabled());
    }
}

// Every prefix of a good record fails, and each failure leaves knots, morphism and flag as they
// were: the knots read first are not kept when the morphism or the flag is missing.
TEST(ProfileRecordTest, TruncatedSectionRecordsLeaveTheBaseAsItWas)
{
    ModelContextScope context;
    CSectionAxiBase base;
    base.SetMorphingEnabled(true);
    // The source has three knots up to 10, the target below two knots up to 20, and their flags
    // are opposite. Every part the test compares can thus tell old from new.
    base.InitKnots(10.0, 2);
    base.GetMorphism()->GetScale().SetConstant(2.0);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { base.Serialize(ar); });
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CSectionAxiBase back;
        back.SetMorphingEnabled(true);
        back.InitKnots(20.0, 1);
        back.SetMorphingEnabled(false);
        const CBundlePolarMorphism* before = back.GetMorphism();
        const std::vector<BYTE> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        // Cuts near the end matter most: the knots and the morphism are then complete, and only
        // the flag is short of a byte or two.
        EXPECT_THROW(Load(prefix, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(back.GetKnotCount(), 2);
        EXPECT_DOUBLE_EQ(back.GetLastKnot(), 20.0);
        EXPECT_EQ(back.GetMorphism(), before);
        EXPECT_FALSE(back.IsMorphingEnabled());
    }
    // Loading the full record shows that the prefixes failed for being short and not for some
    // other defect in the bytes.
    CSectionAxiBase whole;
    Load(bytes, [&](CArchive& ar) { whole.Serialize(ar); });
    EXPECT_EQ(whole.GetKnotCount(), 3);
    EXPECT_TRUE(whole.IsMorphingEnabled());
    ASSERT_NE(whole.GetMorphism(), nullptr);
    // Activation comes before evaluation, as a loaded morphism still has to be tied to the knots
    // of its base.
    whole.Activate();
    EXPECT_DOUBLE_EQ(whole.GetMorphism()->GetScale().GetValue(7.0), 2.0);
}
