// The swept section's COM faces as an in-process editor calls them: the routing of interface
// requests with one reference count, knots and outline elements inserted and removed, segments
// split, the chain closed, the frame and the shape moved, and refused edits that leave the
// section as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "CAxiKnot.h"
#include "IAxiBase.h"
#include "IBoundary.h"
#include "IClipArray.h"
#include "IJointFlag.h"
#include "IMaterial.h"
#include "IStrip.h"
#include "SMat.h"
#include "SweptFacesTestSupport.h"
#include "UnrelatedInterface.h"

using namespace swept_faces_test;

namespace {

// A Route is one interface request put to the section and the pointer it must bring back. The
// expected pointer is a function of the section, because the table is static while each test gets
// a section of its own.
struct Route {
    const char* name;
    const IID* iid;
    // The face expected, from the section; null for a refusal.
    void* (*expected)(C3DSection&);
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

// A null result is the table's mark for a refusal: the tests compare it with nullptr and then
// expect kNoInterface instead of a face.
void* NoFace(C3DSection&) { return nullptr; }

// IUnknown and I3DObject expect the same pointer. The casts to a named interface come before the
// conversion to void*, since void* keeps whatever address it is given and a base at another offset
// would compare unequal. IStripEdit is refused here, though the knot edit face below does hand it
// out.
const Route kSectionRoutes[] = {
    {"IUnknown", &IID_IUnknown, [](C3DSection& s) -> void* { return static_cast<I3DObject*>(s.Get3DObjectFace()); }},
    {"I3DObject", &IID_I3DObject, [](C3DSection& s) -> void* { return static_cast<I3DObject*>(s.Get3DObjectFace()); }},
    {"IMaterial", &IID_IMaterial, [](C3DSection& s) -> void* { return static_cast<IMaterial*>(s.GetMaterialFace()); }},
    {"IClipArray", &IID_IClipArray, [](C3DSection& s) -> void* { return static_cast<IClipArray*>(s.GetClipArrayFace()); }},
    {"IBoundary", &IID_IBoundary, [](C3DSection& s) -> void* { return static_cast<IBoundary*>(s.GetBoundaryFace()); }},
    {"IAxiEdit", &IID_IAxiEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetAxiEdit(); }},
    {"IKnotEdit", &IID_IKnotEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetKnotEdit(); }},
    {"IAxiBase", &IID_IAxiBase, [](C3DSection& s) -> void* { return s.GetAxialBase().GetInterface(); }},
    {"IStrip", &IID_IStrip, [](C3DSection& s) -> void* { return s.GetOutline().GetStripFace(); }},
    {"IJointFlag", &IID_IJointFlag, [](C3DSection& s) -> void* { return s.GetOutline().GetJointFlagFace(); }},
    {"IStripEdit", &IID_IStripEdit, &NoFace},
    {"Unrelated", &IID_Unrelated, &NoFace},
};

// The entry points that lead to the section's QueryInterface.
struct Entry {
    const char* name;
    // Null stands for the section itself, whose QueryInterface is then called directly instead of
    // through a face.
    IUnknown* (*face)(C3DSection&);
};

// Every route is asked at each of these entries in turn on the same section, so an entry that kept
// a reference would also upset the counts of the entries after it.
const Entry kEntries[] = {
    {"section", nullptr},
    {"IUnknown face", [](C3DSection& s) -> IUnknown* { return s.GetFaces().GetUnknown(); }},
    {"I3DObject", [](C3DSection& s) -> IUnknown* { return s.Get3DObjectFace(); }},
};

class SweptRouteTest : public SweptFacesTest, public ::testing::WithParamInterface<Route> {};

TEST_P(SweptRouteTest, EachEntryGivesTheFaceWithOneReferenceOnTheSection)
{
    const Route& route = GetParam();
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        // The pointer starts out non-null so that the check for nullptr after a refusal proves
        // that the call cleared it.
        void* p = reinterpret_cast<void*>(std::uintptr_t{0x5A5A});
        const HRESULT hr = entry.face == nullptr ? section.QueryInterface(*route.iid, &p)
                                                 : entry.face(section)->QueryInterface(*route.iid, &p);
        void* expected = route.expected(section);
        // A refusal must add no reference, so the count stays at 1. The loop moves on here because
        // there is no face to release.
        if (expected == nullptr) {
            EXPECT_EQ(hr, kNoInterface);
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(section.GetRefCount(), 1);
            continue;
        }
        // This has to be an assertion: after a failure p may still hold the starting value, and
        // the Release below would call through it.
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(p, expected);
        // One reference belongs to the fixture and one to the caller of QueryInterface. The count
        // runs 1, 2, 1 for each entry, whichever face was returned.
        EXPECT_EQ(section.GetRefCount(), 2);
        // The cast from void* to IUnknown* works for any of the faces, because a COM interface's
        // table begins with the three IUnknown slots.
        static_cast<IUnknown*>(p)->Release();
        EXPECT_EQ(section.GetRefCount(), 1);
    }
}

// Without a name generator the instances are numbered by their place in the table; the route's
// name shows only as the printed parameter.
INSTANTIATE_TEST_SUITE_P(Faces, SweptRouteTest, ::testing::ValuesIn(kSectionRoutes));

// Each face is asked for an interface that it otherwise answers, so the null out pointer is the
// only ground for the refusal.
TEST_F(SweptFacesTest, NullOutPointerIsRefusedByEveryFace)
{
    C3DSectionFaces& faces = section.GetFaces();
    EXPECT_EQ(section.QueryInterface(IID_IUnknown, nullptr), kNullPointer);
    EXPECT_EQ(faces.GetUnknown()->QueryInterface(IID_IUnknown, nullptr), kNullPointer);
    EXPECT_EQ(faces.GetAxiEdit()->QueryInterface(IID_IAxiEdit, nullptr), kNullPointer);
    EXPECT_EQ(faces.GetKnotEdit()->QueryInterface(IID_IKnotEdit, nullptr), kNullPointer);
    EXPECT_EQ(faces.GetStripEdit()->QueryInterface(IID_IStripEdit, nullptr), kNullPointer);
}

// A FaceRoute starts from an edit face instead of the section, because these faces do not share
// the section's answers: the section gives IKnotEdit where the axial edit face refuses it, and
// refuses IStripEdit where the knot edit face gives it.
struct FaceRoute {
    const char* name;
    IUnknown* (*from)(C3DSection&);
    const IID* iid;
    void* (*expected)(C3DSection&);
};

void PrintTo(const FaceRoute& r, std::ostream* os) { *os << r.name; }

// These helpers return IUnknown* so that one function pointer type can name any starting face; the
// compiler adjusts the address on the way.
IUnknown* AxiEdit(C3DSection& s) { return s.GetFaces().GetAxiEdit(); }
IUnknown* KnotEdit(C3DSection& s) { return s.GetFaces().GetKnotEdit(); }
IUnknown* StripEdit(C3DSection& s) { return s.GetFaces().GetStripEdit(); }
// COM identity requires that a request for IUnknown gives the same pointer from every face of an
// object. This is the pointer that kSectionRoutes also expects for IUnknown.
void* ObjectFace(C3DSection& s) { return static_cast<I3DObject*>(s.Get3DObjectFace()); }

// The routes run one way in places. The knot edit face leads to the axial and strip edit faces,
// but neither of those leads back to it, so a caller that needs IKnotEdit again has to ask the
// section.
const FaceRoute kFaceRoutes[] = {
    {"AxiEdit_AxiEdit", &AxiEdit, &IID_IAxiEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetAxiEdit(); }},
    {"AxiEdit_IUnknown", &AxiEdit, &IID_IUnknown, &ObjectFace},
    // The axial base's own table, whose slots a caller asking for IAxiBase calls.
    {"AxiEdit_AxiBase", &AxiEdit, &IID_IAxiBase, [](C3DSection& s) -> void* { return s.GetAxialBase().GetInterface(); }},
    {"AxiEdit_KnotEdit", &AxiEdit, &IID_IKnotEdit, &NoFace},
    {"AxiEdit_StripEdit", &AxiEdit, &IID_IStripEdit, &NoFace},
    {"KnotEdit_KnotEdit", &KnotEdit, &IID_IKnotEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetKnotEdit(); }},
    {"KnotEdit_StripEdit", &KnotEdit, &IID_IStripEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetStripEdit(); }},
    {"KnotEdit_AxiEdit", &KnotEdit, &IID_IAxiEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetAxiEdit(); }},
    {"KnotEdit_IUnknown", &KnotEdit, &IID_IUnknown, &ObjectFace},
    {"KnotEdit_AxiBase", &KnotEdit, &IID_IAxiBase, &NoFace},
    {"StripEdit_StripEdit", &StripEdit, &IID_IStripEdit, [](C3DSection& s) -> void* { return s.GetFaces().GetStripEdit(); }},
    {"StripEdit_IUnknown", &StripEdit, &IID_IUnknown, &ObjectFace},
    {"StripEdit_KnotEdit", &StripEdit, &IID_IKnotEdit, &NoFace},
    {"StripEdit_Strip", &StripEdit, &IID_IStrip, &NoFace},
};

class SweptFaceRouteTest : public SweptFacesTest, public ::testing::WithParamInterface<FaceRoute> {};

TEST_P(SweptFaceRouteTest, FaceAnswersItsOwnTable)
{
    const FaceRoute& route = GetParam();
    // Non-null at the start for the same reason as in the section's route test: a refusal must be
    // seen to clear it.
    void* p = reinterpret_cast<void*>(std::uintptr_t{0x5A5A});
    const HRESULT hr = route.from(section)->QueryInterface(*route.iid, &p);
    void* expected = route.expected(section);
    if (expected == nullptr) {
        EXPECT_EQ(hr, kNoInterface);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(section.GetRefCount(), 1);
        return;
    }
    // Stops the test before the Release below can go through a pointer that was never set.
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(p, expected);
    EXPECT_EQ(section.GetRefCount(), 2);
    static_cast<IUnknown*>(p)->Release();
    EXPECT_EQ(section.GetRefCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faces, SweptFaceRouteTest, ::testing::ValuesIn(kFaceRoutes));

// Comparing pointers does not show that the slots line up, so this test calls through the returned
// interface and checks the values that come back.
TEST_F(SweptFacesTest, AxiBaseThroughAxiEditReadsTheKnots)
{
    IAxiBase* base = nullptr;
    ASSERT_EQ(section.GetFaces().GetAxiEdit()->QueryInterface(IID_IAxiBase, reinterpret_cast<void**>(&base)), S_OK);
    int count = 0;
    EXPECT_EQ(base->GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    // The start value differs from kCross, so a call that answers S_OK without writing the
    // position still fails the next check.
    double z = -1.0;
    EXPECT_EQ(base->GetCrossPosition(&z), S_OK);
    EXPECT_DOUBLE_EQ(z, kCross);
    base->Release();
    // A call sent through the wrong table could land on an editing method; a third knot here would
    // give that away.
    EXPECT_EQ(section.GetAxialBase().GetKnotCount(), 2) << "reading the base inserted a knot";
}

TEST_F(SweptFacesTest, FacesCountOnTheSection)
{
    C3DSectionFaces& faces = section.GetFaces();
    IUnknown* all[] = {faces.GetUnknown(), faces.GetAxiEdit(), faces.GetKnotEdit(), faces.GetStripEdit()};
    ULONG expected = 1;
    // The four faces share one count. Starting from the fixture's single reference, the AddRef
    // calls must answer 2, 3, 4 and 5; a face with a counter of its own would break the sequence.
    for (IUnknown* face : all) EXPECT_EQ(face->AddRef(), ++expected);
    EXPECT_EQ(section.GetRefCount(), 5);
    for (IUnknown* face : all) face->Release();
    EXPECT_EQ(section.GetRefCount(), 1);
}

// ---- knots ----

TEST_F(SweptFacesTest, InsertKnotInTheMiddleGivesIndexOne)
{
    // InsertKnot answers with the index of the new knot, not with S_OK. The axis holds knots at 0
    // and 10 and kCross lies between them, so the new knot takes index 1 and the old end knot
    // moves to 2.
    EXPECT_EQ(section.GetFaces().GetKnotEdit()->InsertKnot(kCross), 1);
    const CSectionAxiBase& axis = section.GetAxialBase();
    ASSERT_EQ(axis.GetKnotCount(), 3);
    EXPECT_DOUBLE_EQ(axis.GetKnot(0), 0.0);
    EXPECT_DOUBLE_EQ(axis.GetKnot(1), kCross);
    EXPECT_DOUBLE_EQ(axis.GetKnot(2), 10.0);
    // Every outline element now has a surface patch per interval.
    ASSERT_TRUE(section.Update(true));
    for (int i = 0; i < section.GetOutline().GetSegmentCount(); ++i) {
        // Three knots bound two intervals, hence two patches on each segment. The count is read
        // after Update.
        EXPECT_EQ(section.GetOutline().GetSegment(i)->GetSurfaceElementCount(), 2) << i;
    }
}

TEST_F(SweptFacesTest, InsertKnotOnAKnotOrOutsideIsRefusedAndChangesNothing)
{
    const SectionShape before(section);
    // Three kinds of refusal: exactly on an end knot, within 1e-11 of one, which still counts as
    // on it, and beyond either end of the axis.
    for (double z : {0.0, 10.0, 10.0 - 1e-11, 1e-11, -1.0, 11.0}) {
        SCOPED_TRACE(z);
        // The return value that carries an index on success carries the failure code here.
        EXPECT_EQ(section.GetFaces().GetKnotEdit()->InsertKnot(z), kNullPointer);
        EXPECT_TRUE(SectionShape(section) == before);
    }
}

TEST_F(SweptFacesTest, AddKnotInsertsAtTheKnotsZ)
{
    const CAxiKnot knot(2.5);
    // AddKnot answers S_OK where InsertKnot would give the index. With z = 2.5 the knots become 0,
    // 2.5 and 10, so the new one is read back at index 1.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->AddKnot(&knot, 0), S_OK);
    ASSERT_EQ(section.GetAxialBase().GetKnotCount(), 3);
    EXPECT_DOUBLE_EQ(section.GetAxialBase().GetKnot(1), 2.5);
    EXPECT_EQ(section.GetRefCount(), 1);
}

TEST_F(SweptFacesTest, AddKnotPassesTheRefusalOn)
{
    const SectionShape before(section);
    const CAxiKnot knot(10.0);
    // The knot lies on the end knot at 10, and the answer is the same code that InsertKnot gives
    // for that position.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->AddKnot(&knot, 0), kNullPointer);
    EXPECT_TRUE(SectionShape(section) == before);
    EXPECT_EQ(section.GetRefCount(), 1);
}

// ---- splitting ----

TEST_F(SweptFacesTest, KnotEditSplitSegmentPutsAJointInTheMiddleOfTheFirstArc)
{
    // Taken before the split, to show afterwards that the same object is still segment 0: it keeps
    // the first half, and a new segment follows it.
    CPrLine* first = section.GetOutline().GetSegment(0);
    EXPECT_EQ(section.GetFaces().GetKnotEdit()->SplitSegment(0), S_OK);
    const CPrStrip& outline = section.GetOutline();
    ASSERT_EQ(outline.GetSegmentCount(), 4);
    // A closed chain has as many joints as segments, so both counts go from 3 to 4.
    ASSERT_EQ(outline.GetJointCount(), 4);
    EXPECT_TRUE(outline.IsClosed());
    EXPECT_EQ(outline.GetSegment(0), first);
    // The first arc ran from angle 0 to 2 pi / 3 on the circle: its middle is at pi / 3.
    const C2DPoint middle = JointAt(outline.GetJoint(1), kCross);
    // The split follows the arc, not its chord: with a radius of 10 the joint belongs at (5,
    // 8.660254), while the middle of the chord would be (2.5, 4.330127).
    EXPECT_NEAR(middle.x, kRadius * std::cos(kPi / 3), 1e-7);
    EXPECT_NEAR(middle.y, kRadius * std::sin(kPi / 3), 1e-7);
    // Neighbouring segments are connected by sharing one joint object, so pointers are compared
    // here and not coordinates.
    EXPECT_EQ(first->GetEndPoint(), outline.GetJoint(1));
    EXPECT_EQ(outline.GetSegment(1)->GetStartPoint(), outline.GetJoint(1));
}

struct SplitIndexCase {
    int index;
    HRESULT expected;
};

class SweptSplitIndexTest : public SweptFacesTest, public ::testing::WithParamInterface<SplitIndexCase> {};

// The ring has segments 0 to 2, so 3 is the first index past the end. An index past the end and a
// negative one get different codes, and both faces must agree on them.
TEST_P(SweptSplitIndexTest, IndexOutsideTheOutlineChangesNothing)
{
    const SectionShape before(section);
    EXPECT_EQ(section.GetFaces().GetKnotEdit()->SplitSegment(GetParam().index), GetParam().expected);
    EXPECT_EQ(section.GetFaces().GetStripEdit()->SplitSegment(GetParam().index), GetParam().expected);
    EXPECT_TRUE(SectionShape(section) == before);
}

INSTANTIATE_TEST_SUITE_P(Indices, SweptSplitIndexTest,
                         ::testing::Values(SplitIndexCase{3, kBadIndex}, SplitIndexCase{7, kBadIndex},
                                           SplitIndexCase{-1, kMissing}));

TEST_F(SweptFacesTest, InsertElementSplitsAtTheNearestPoint)
{
    CPrLine* first = section.GetOutline().GetSegment(0);
    // Off the arc along the radius through angle pi / 6: the nearest point is on that radius.
    const C2DPoint picked(12.0 * std::cos(kPi / 6), 12.0 * std::sin(kPi / 6));
    // With a radius of 10 the picked point is about (10.392, 6), and the split must land at about
    // (8.660, 5), the point of the arc on the same radius.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->InsertElement(first, &picked), S_OK);
    ASSERT_EQ(section.GetOutline().GetSegmentCount(), 4);
    const C2DPoint split = JointAt(first->GetEndPoint(), kCross);
    EXPECT_NEAR(split.x, kRadius * std::cos(kPi / 6), 1e-7);
    EXPECT_NEAR(split.y, kRadius * std::sin(kPi / 6), 1e-7);
}

TEST_F(SweptFacesTest, InsertElementWithoutItsArgumentsChangesNothing)
{
    const SectionShape before(section);
    const C2DPoint picked(kRadius, 0.0);
    // A line that was never put into the outline, so its pointer is valid but no segment of this
    // section matches it.
    CPrLine stranger;
    IAxiEdit* edit = section.GetFaces().GetAxiEdit();
    // Each of the three calls lacks just one thing: the point, the element, or an element that
    // belongs to the outline.
    EXPECT_EQ(edit->InsertElement(section.GetOutline().GetSegment(0), nullptr), kNullPointer);
    EXPECT_EQ(edit->InsertElement(nullptr, &picked), kNullPointer);
    EXPECT_EQ(edit->InsertElement(&stranger, &picked), kNullPointer);
    EXPECT_TRUE(SectionShape(section) == before);
}

// ---- removing and replacing ----

TEST_F(SweptFacesTest, StripEditRemoveElementTakesTheSegmentAndTheCovers)
{
    // Without this the null checks after the removal would also pass on a section that never had
    // covers.
    ASSERT_NE(section.GetCoverCell(0), nullptr);
    EXPECT_EQ(section.GetFaces().GetStripEdit()->RemoveElement(1), S_OK);
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 2);
    EXPECT_EQ(section.GetCoverCell(0), nullptr);
    EXPECT_EQ(section.GetCoverCell(1), nullptr);
}

TEST_F(SweptFacesTest, StripEditRemoveElementPassesTheRefusalOnAndKeepsTheCovers)
{
    const SectionShape before(section);
    // The cover pointers are kept so that a refusal that dropped the covers and built new ones
    // would be noticed too.
    CCellFree* covers[] = {section.GetCoverCell(0), section.GetCoverCell(1)};
    ASSERT_NE(covers[0], nullptr);
    // One index just past the three segments and one below zero. Unlike SplitSegment,
    // RemoveElement gives the same code for both.
    for (int index : {3, -1}) {
        EXPECT_EQ(section.GetFaces().GetStripEdit()->RemoveElement(index), kNullPointer) << index;
        EXPECT_EQ(section.GetCoverCell(0), covers[0]);
        EXPECT_EQ(section.GetCoverCell(1), covers[1]);
        EXPECT_TRUE(SectionShape(section) == before);
    }
}

TEST_F(SweptFacesTest, AxiEditRemoveElementRemovesAJoint)
{
    CPrPoint* joint = section.GetOutline().GetJoint(1);
    // The split gives the outline a fourth joint to spare, since a ring of three refuses to lose
    // one.
    ASSERT_EQ(section.GetFaces().GetKnotEdit()->SplitSegment(0), S_OK);
    // Read again after the split, because index 1 now names the new joint inside the first arc.
    joint = section.GetOutline().GetJoint(1);
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->RemoveElement(joint), S_OK);
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 3);
    EXPECT_EQ(section.GetOutline().GetJointCount(), 3);
    EXPECT_TRUE(section.GetOutline().IsClosed());
    // The cover is gone although the outline is closed and back to three segments: a closed
    // outline does not by itself mean that covers exist.
    EXPECT_EQ(section.GetCoverCell(0), nullptr);
}

TEST_F(SweptFacesTest, AxiEditRemoveElementRefusesWhatTheOutlineRefuses)
{
    const SectionShape before(section);
    CCellFree* cover = section.GetCoverCell(0);
    CPrLine stranger;
    IAxiEdit* edit = section.GetFaces().GetAxiEdit();
    EXPECT_EQ(edit->RemoveElement(&stranger), kRefused);
    // A null element gets the same answer as an unknown one here, while InsertElement answers
    // kNullPointer to both.
    EXPECT_EQ(edit->RemoveElement(nullptr), kRefused);
    EXPECT_TRUE(SectionShape(section) == before);
    EXPECT_EQ(section.GetCoverCell(0), cover);
    // A closed outline keeps at least three joints.
    EXPECT_EQ(edit->RemoveElement(section.GetOutline().GetJoint(1)), kRefused);
    EXPECT_TRUE(SectionShape(section) == before);
}

TEST_F(SweptFacesTest, ReplaceElementPutsAConnectedCopyInPlace)
{
    CPrLine* old = section.GetOutline().GetSegment(1);
    auto* copy = static_cast<CPrLine*>(old->CreateNew());
    // CopyTo carries the end joints over as well, which is what lets the copy fit between its
    // neighbours.
    old->CopyTo(copy);
    // After a successful replacement the test does not release the copy, since the outline now
    // holds it; the refused case below has to release its own.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->ReplaceElement(old, copy), S_OK);
    EXPECT_EQ(section.GetOutline().GetSegment(1), copy);
    EXPECT_TRUE(section.GetOutline().IsClosed());
}

TEST_F(SweptFacesTest, ReplaceElementThatBreaksTheChainIsRefusedAndChangesNothing)
{
    const SectionShape before(section);
    CPrLine* old = section.GetOutline().GetSegment(1);
    // Connected at its start only: its end is a point of its own.
    auto* loose = static_cast<CPrLine*>(old->CreateNew());
    old->CopyTo(loose);
    CPrPoint looseEnd;
    // The start joint is still the one shared with the previous segment, so only the far end
    // breaks the chain.
    loose->SetEndPoint(&looseEnd);
    CPrLine stranger;
    IAxiEdit* edit = section.GetFaces().GetAxiEdit();
    EXPECT_EQ(edit->ReplaceElement(old, loose), kRefused);
    EXPECT_EQ(edit->ReplaceElement(&stranger, loose), kRefused) << "an element not in the outline";
    EXPECT_EQ(edit->ReplaceElement(old, section.GetOutline().GetJoint(0)), kRefused) << "a joint for a segment";
    EXPECT_TRUE(SectionShape(section) == before);
    // The loose segment lets go of the local end point before its own release, so that the release
    // finds no object on the stack attached to it.
    loose->SetEndPoint(nullptr);
    // The replacement was refused, so the segment still belongs to the test.
    loose->Release();
}

// ---- closing the chain ----

TEST_F(SweptFacesTest, UpdateStripOnAClosedOutlineIsRefusedAndChangesNothing)
{
    const SectionShape before(section);
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->UpdateStrip(FALSE), kRefused);
    EXPECT_TRUE(SectionShape(section) == before);
    // The strip edit face answers S_OK although nothing was closed, so only the comparison of
    // shapes shows that the call had no effect.
    EXPECT_EQ(section.GetFaces().GetStripEdit()->UpdateStrip(), S_OK);
    EXPECT_TRUE(SectionShape(section) == before);
}

TEST_F(SweptFacesTest, UpdateStripClosesAnOpenOutlineOfTwoSegments)
{
    // Removing the last of the three arcs leaves an open chain of two, which the closing segment
    // then brings back to three.
    ASSERT_EQ(section.GetFaces().GetStripEdit()->RemoveElement(2), S_OK);
    ASSERT_EQ(section.GetOutline().GetSegmentCount(), 2);
    ASSERT_FALSE(section.GetOutline().IsClosed());
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->UpdateStrip(FALSE), S_OK);
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 3);
    EXPECT_TRUE(section.GetOutline().IsClosed());
}

// ---- moving ----

TEST_F(SweptFacesTest, ZeroOffsetsMoveNothing)
{
    const SectionShape before(section);
    const SMat origin = section.GetLocalFrame().origin;
    const SMat zero(0.0, 0.0, 0.0);
    // S_OK tells the caller that nothing moved; the offsets in the next two tests are answered
    // with S_FALSE, which is also a success code.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->Translate(&zero), S_OK);
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->MoveShape(&zero), S_OK);
    EXPECT_TRUE(SectionShape(section) == before);
    // SMat counts its components from 1. The comparison is exact because a zero offset must leave
    // the values untouched.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(section.GetLocalFrame().origin(k), origin(k));
}

TEST_F(SweptFacesTest, TranslateMovesTheFrameAndKeepsTheSurfaceInPlace)
{
    const SectionShape before(section);
    const SMat offset(1.0, 2.0, 3.0);
    // The frame takes the offset and the local geometry takes its opposite, so the two cancel and
    // the surface stays where it was in space.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->Translate(&offset), S_FALSE);
    const SectionShape after(section);
    EXPECT_NEAR(section.GetLocalFrame().origin(1), 1.0, kNear);
    EXPECT_NEAR(section.GetLocalFrame().origin(2), 2.0, kNear);
    EXPECT_NEAR(section.GetLocalFrame().origin(3), 3.0, kNear);
    ASSERT_EQ(after.knots.size(), before.knots.size());
    // The knots are local z values: with a z offset of 3 they go from 0 and 10 to -3 and 7.
    for (std::size_t i = 0; i < before.knots.size(); ++i) EXPECT_NEAR(after.knots[i], before.knots[i] - 3.0, kNear);
    // The cross position stays where it was on the axis: compare the joints at the same z.
    for (int i = 0; i < section.GetOutline().GetJointCount(); ++i) {
        const C2DPoint p = JointAt(section.GetOutline().GetJoint(i), kCross - 3.0);
        // Coordinates are stored as x, y pairs, so joint i sits at 2i and 2i + 1. The joint at
        // (10, 0) must now read (9, -2).
        EXPECT_NEAR(p.x, before.coordinates[2 * i] - 1.0, 1e-7) << i;
        EXPECT_NEAR(p.y, before.coordinates[2 * i + 1] - 2.0, 1e-7) << i;
    }
}

TEST_F(SweptFacesTest, MoveShapeMovesTheSurfaceAndTheChildrenAndKeepsTheFrame)
{
    auto* child = new C3DSection;
    child->GetLocalFrame().SetOrigin(4.0, 5.0, 6.0);
    // Asserted because the checks below read the child's frame to see whether it moved along.
    ASSERT_TRUE(section.AddChild(child));
    const SectionShape before(section);
    const SMat offset(1.0, 2.0, 3.0);
    // The converse of Translate: the frame stays and the local geometry takes the offset itself,
    // so the surface really moves.
    EXPECT_EQ(section.GetFaces().GetAxiEdit()->MoveShape(&offset), S_FALSE);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(section.GetLocalFrame().origin(k), 0.0, kNear) << k;
    // The child's origin takes the same offset, from (4, 5, 6) to (5, 7, 9); as the parent's frame
    // does not move, nothing else would carry the child along with the surface.
    EXPECT_NEAR(child->GetLocalFrame().origin(1), 5.0, kNear);
    EXPECT_NEAR(child->GetLocalFrame().origin(2), 7.0, kNear);
    EXPECT_NEAR(child->GetLocalFrame().origin(3), 9.0, kNear);
    EXPECT_NEAR(section.GetAxialBase().GetKnot(0), 3.0, kNear);
    EXPECT_NEAR(section.GetAxialBase().GetKnot(1), 13.0, kNear);
    for (int i = 0; i < section.GetOutline().GetJointCount(); ++i) {
        // The cross position has moved up the axis with the knots, so the joints are compared 3
        // higher; the one at (10, 0) must now read (11, 2).
        const C2DPoint p = JointAt(section.GetOutline().GetJoint(i), kCross + 3.0);
        EXPECT_NEAR(p.x, before.coordinates[2 * i] + 1.0, 1e-7) << i;
        EXPECT_NEAR(p.y, before.coordinates[2 * i + 1] + 2.0, 1e-7) << i;
    }
}

}  // namespace
