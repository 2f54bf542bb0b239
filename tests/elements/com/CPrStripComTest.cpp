// The profile strip's faces as a host uses them: walking the outline's elements, editing it,
// and the elements a host keeps holding after an edit took them out of the outline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "C2DPoint.h"
#include "ComTestSupport.h"
#include "IElement.h"
#include "IElementComp.h"
#include "NumericConstants.h"
#include "PrStripTestSupport.h"
#include "UnrelatedInterface.h"

using com_test::ClassName;
using com_test::ParamName;
using namespace pr_strip_test;

namespace {

// Asks an object for one of its interfaces. The cast from void* is unchecked, so riid must be the
// identifier of Face; the caller owns the reference and has to release it.
template <class Face>
Face* FaceOf(IUnknown* from, REFIID riid)
{
    void* out = nullptr;
    EXPECT_EQ(from->QueryInterface(riid, &out), S_OK);
    return static_cast<Face*>(out);
}

// Starts from the strip object, not from one of its faces, and returns a reference that the test
// has to release; a forgotten one would keep the strip alive.
IStrip* StripOf(CPrStrip& strip)
{
    void* out = nullptr;
    EXPECT_EQ(strip.QueryInterface(IID_IStrip, &out), S_OK);
    return static_cast<IStrip*>(out);
}

IElement* ElementOf(IStrip* strip, int index, BOOL segment)
{
    IElement* element = nullptr;
    EXPECT_EQ(strip->GetElement(index, segment, &element), S_OK);
    return element;
}

// Where the joint lies in the cross-section at 0.0, so that a replacement can be put on the same
// spot.
C2DPoint CrossAt(CPrPoint* p)
{
    C2DPoint out;
    p->GetCrossection(0.0, out, false);
    return out;
}

// The lists as a walk from their heads finds them, without any lookup by index.
std::vector<CPrLine*> WalkedSegmentsOf(const CPrStrip& strip)
{
    // GetNext returns the current item and moves pos on, so the loop header needs no step of its
    // own.
    std::vector<CPrLine*> out;
    for (POSITION pos = strip.GetHeadPosition(); pos != nullptr;) out.push_back(static_cast<CPrLine*>(strip.GetNext(pos)));
    return out;
}

std::vector<CPrPoint*> WalkedJointsOf(const CPrStrip& strip)
{
    std::vector<CPrPoint*> out;
    const CJointList& joints = strip.GetJoints();
    for (POSITION pos = joints.GetHeadPosition(); pos != nullptr;) out.push_back(static_cast<CPrPoint*>(joints.GetNext(pos)));
    return out;
}

// The section that aggregates a strip: it counts every reference the strip's faces take.
class OuterObject : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        if (ppv != nullptr) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++count); }
    // Release only counts and never deletes, as the object lives on the test's stack and the test
    // checks the numbers.
    ULONG Release() override { return static_cast<ULONG>(--count); }
    int count = 1;
};

}  // namespace

// ---- routing and counting ----

TEST(CPrStripComTest, QueryInterfaceRoutesEachIdentifier)
{
    StripFixture f(kSquare, false);
    CPrStrip& strip = *f.strip;
    IUnknown* stripFace = strip.GetStripFace();
    IUnknown* flagFace = strip.GetJointFlagFace();
    IUnknown* editFace = strip.GetStripEdit();
    struct Case {
        IUnknown* from;  // null: the object itself
        const IID* iid;
        HRESULT hr;
        IUnknown* expected;
    };
    // IUnknown leads to the strip's face from every start, which gives the object one identity for
    // COM. The other routes are one-way: the strip hands out IJointFlag, but the flag face does
    // not lead back to IStrip, and IStripEdit is answered by the edit face alone.
    const Case cases[] = {
        {nullptr, &IID_IStrip, S_OK, stripFace},
        {nullptr, &IID_IUnknown, S_OK, stripFace},
        {nullptr, &IID_IJointFlag, S_OK, flagFace},
        {nullptr, &IID_IStripEdit, E_NOINTERFACE, nullptr},
        {nullptr, &IID_Unrelated, E_NOINTERFACE, nullptr},
        {stripFace, &IID_IStrip, S_OK, stripFace},
        {stripFace, &IID_IUnknown, S_OK, stripFace},
        {stripFace, &IID_IJointFlag, S_OK, flagFace},
        {stripFace, &IID_IStripEdit, E_NOINTERFACE, nullptr},
        {editFace, &IID_IStripEdit, S_OK, editFace},
        {editFace, &IID_IUnknown, S_OK, stripFace},
        {editFace, &IID_IStrip, E_NOINTERFACE, nullptr},
        {flagFace, &IID_IJointFlag, S_OK, flagFace},
        {flagFace, &IID_IUnknown, S_OK, stripFace},
        {flagFace, &IID_IStrip, E_NOINTERFACE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        const LONG before = strip.GetRefCount();
        void* out = &strip;  // a refusal must clear it
        const HRESULT hr = c.from != nullptr ? c.from->QueryInterface(*c.iid, &out) : strip.QueryInterface(*c.iid, &out);
        EXPECT_EQ(hr, c.hr);
        EXPECT_EQ(out, c.expected);
        // A success adds one reference, a refusal none. The Release below goes through the face
        // received, so each row ends at the count it began with.
        EXPECT_EQ(strip.GetRefCount(), before + (c.hr == S_OK ? 1 : 0));
        if (out != nullptr) static_cast<IUnknown*>(out)->Release();
        const HRESULT nullOut = c.from != nullptr ? c.from->QueryInterface(*c.iid, nullptr) : strip.QueryInterface(*c.iid, nullptr);
        EXPECT_EQ(nullOut, DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(strip.GetRefCount(), before);
    }
}

TEST(CPrStripComTest, TheLastReleaseDeletesAStripOfItsOwn)
{
    StripFixture f(kSquare, true);
    IStrip* face = StripOf(*f.strip);
    EXPECT_EQ(f.strip->GetRefCount(), 2);
    EXPECT_EQ(face->Release(), 1u);
    // The fixture gives up its pointer first, because the Release below deletes the strip and the
    // fixture must not meet it again.
    CPrStrip* strip = f.strip;
    f.strip = nullptr;
    EXPECT_EQ(strip->Release(), 0u);  // asan reports a strip or element left behind
}

TEST(CPrStripComTest, AnAggregatedStripCountsOnItsOuterObject)
{
    StripFixture f(kSquare, false);
    OuterObject outer;
    // The outer object has to be set before a face is taken, so that each later reference lands on
    // it: 1 of its own plus two faces make 3, while the strip's own count stays 1.
    f.strip->SetOuterUnknown(&outer);
    IStrip* face = StripOf(*f.strip);
    IJointFlag* flags = FaceOf<IJointFlag>(face, IID_IJointFlag);
    EXPECT_EQ(outer.count, 3);
    EXPECT_EQ(f.strip->GetRefCount(), 1);
    EXPECT_EQ(face->AddRef(), 4u);
    EXPECT_EQ(face->Release(), 3u);
    EXPECT_EQ(flags->Release(), 2u);
    // GetStripEdit adds no reference. This Release drops the one that face still stands for, which
    // works because the faces share the outer count.
    EXPECT_EQ(f.strip->GetStripEdit()->Release(), 1u);
    EXPECT_EQ(f.strip->GetRefCount(), 1);  // the strip itself was never counted down
    // outer is declared after f and so destroyed first; the strip must stop counting on it before
    // that.
    f.strip->SetOuterUnknown(nullptr);
}

// ---- IStrip ----

TEST(CPrStripComTest, GetElementAnswersByIndexAndKind)
{
    struct Case {
        const char* name;
        bool closed;
        int index;
        BOOL segment;
        HRESULT hr;
    };
    // The square has four corners: open it has three segments, closed four, so segment 3 exists
    // only when closed. The refusal for joint 4 depends on closure as well: DISP_E_BADINDEX when
    // open, E_UNEXPECTED when closed.
    const Case cases[] = {
        {"open: last point", false, 3, FALSE, S_OK},
        {"closed: no point after the last segment", true, 4, FALSE, E_UNEXPECTED},
        {"beyond the points", false, 4, FALSE, DISP_E_BADINDEX},
        {"negative point", false, -1, FALSE, E_UNEXPECTED},
        {"last segment", true, 3, TRUE, S_OK},
        {"beyond the segments", false, 3, TRUE, DISP_E_BADINDEX},
        {"negative segment", false, -1, TRUE, E_UNEXPECTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripFixture f(kSquare, c.closed);
        IStrip* strip = StripOf(*f.strip);
        IElement* element = nullptr;
        EXPECT_EQ(strip->GetElement(c.index, c.segment, &element), c.hr);
        if (c.hr == S_OK) {
            // The lookup must hand out the element's own face, not a new wrapper, so the pointers
            // can be compared.
            IElement* expected = c.segment ? f.Segment(c.index)->GetElementFace() : f.Joint(c.index)->GetElementInterface();
            EXPECT_EQ(element, expected);
            EXPECT_EQ(ClassName(element).text, c.segment ? "2DLine" : "2DPoint");
            element->Release();
        } else {
            EXPECT_EQ(element, nullptr);
        }
        strip->Release();
    }
}

TEST(CPrStripComTest, CountsAndClosureThroughIStrip)
{
    for (const bool closed : {false, true}) {
        StripFixture f(kSquare, closed);
        IStrip* strip = StripOf(*f.strip);
        int count = 0;
        // Neither TRUE nor FALSE, so the comparison shows that the call wrote an answer.
        BOOL isClosed = -1;
        EXPECT_EQ(strip->GetJointCount(&count), S_OK);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(strip->IsClosed(&isClosed), S_OK);
        EXPECT_EQ(isClosed, closed ? TRUE : FALSE);
        EXPECT_EQ(strip->GetJointCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(strip->IsClosed(nullptr), DISP_E_PARAMNOTOPTIONAL);
        strip->Release();
    }
}

// A host reads the outline by index after each edit: every index names the element that a walk
// of the lists finds there, through IStrip and through IJointFlag alike.
TEST(CPrStripComTest, LookupsByIndexFollowEveryEdit)
{
    std::vector<Pt> circle;
    for (int i = 0; i < 12; ++i) circle.push_back({5 * std::cos(i * num::kTwoPi / 12), 5 * std::sin(i * num::kTwoPi / 12)});
    StripFixture f(circle, true);
    IStrip* strip = StripOf(*f.strip);
    IJointFlag* flags = f.strip->GetJointFlagFace();
    IStripEdit* edit = f.strip->GetStripEdit();
    auto replaceJoint = [&](int i) {
        // The position is read before the joint is replaced; the new joint takes the same place,
        // so the shape stays and only the object changes.
        const C2DPoint at = CrossAt(f.Joint(i));
        return f.strip->ReplaceElement(f.Joint(i), NewPoint(f.axis.get(), {at.x, at.y}));
    };
    auto replaceSegment = [&](int i) {
        auto* arc = new CPrArc;
        // The arc gets the old segment's end points first, so that it fits between the neighbours
        // when it takes the segment's place.
        arc->SetStartPoint(f.Segment(i)->GetStartPoint());
        arc->SetEndPoint(f.Segment(i)->GetEndPoint());
        return f.strip->ReplaceElement(f.Segment(i), arc);
    };
    struct Edit {
        const char* what;
        std::function<bool()> apply;
    };
    // The edits build on each other, and each index refers to the outline as the earlier ones left
    // it. Segment 5 can be removed because the chain is still closed then; in an open chain an
    // interior segment is refused. After that the outline has ends, which the last two edits
    // shorten.
    const Edit edits[] = {
        {"split a segment", [&] { return edit->SplitSegment(4) == S_OK; }},
        {"replace a joint", [&] { return replaceJoint(6); }},
        {"replace a segment", [&] { return replaceSegment(2); }},
        {"remove an inner joint", [&] { return f.strip->RemoveElement(f.Joint(3)); }},
        {"open the chain at a segment", [&] { return edit->RemoveElement(5) == S_OK; }},
        {"remove the first joint", [&] { return f.strip->RemoveElement(f.Joint(0)); }},
        {"remove the last segment", [&] { return edit->RemoveElement(f.strip->GetSegmentCount() - 1) == S_OK; }},
    };
    for (const Edit& e : edits) {
        // Lookups before the edit, so that it changes lists already read by index.
        for (int i = 0; i < f.strip->GetJointCount(); ++i) ASSERT_EQ(flags->SetJointFlag(i, i % 2), S_OK);
        ASSERT_TRUE(e.apply()) << e.what;
        // The walk is repeated after every edit, since the pointers from before may name elements
        // that are gone.
        const std::vector<CPrLine*> segments = WalkedSegmentsOf(*f.strip);
        const std::vector<CPrPoint*> joints = WalkedJointsOf(*f.strip);
        for (size_t i = 0; i < segments.size(); ++i) {
            IElement* element = ElementOf(strip, static_cast<int>(i), TRUE);
            EXPECT_EQ(element, segments[i]->GetElementFace()) << e.what << ", segment " << i;
            element->Release();
        }
        for (size_t i = 0; i < joints.size(); ++i) {
            const int index = static_cast<int>(i);
            IElement* element = ElementOf(strip, index, FALSE);
            EXPECT_EQ(element, joints[i]->GetElementInterface()) << e.what << ", joint " << i;
            element->Release();
            // Before the edit joint i got i % 2; now index 0 gets 1 and index 1 gets 0. A joint
            // that kept its index must therefore change, and a write that reached another joint
            // shows in IsJointFlagOn.
            ASSERT_EQ(flags->SetJointFlag(index, 1 - index % 2), S_OK);
            EXPECT_EQ(joints[i]->IsJointFlagOn(), index % 2 == 0) << e.what << ", joint " << i;
        }
    }
    strip->Release();
}

// ---- IStripEdit ----

TEST(CPrStripComTest, SplitSegmentCutsAtTheMiddleOfTheCrossSection)
{
    StripFixture f(kSquare, false);
    IStripEdit* edit = f.strip->GetStripEdit();
    EXPECT_EQ(edit->SplitSegment(3), DISP_E_BADINDEX);
    EXPECT_EQ(edit->SplitSegment(-1), ERROR_INTERNAL_ERROR);
    CPrLine* old = f.Segment(1);
    ASSERT_EQ(edit->SplitSegment(1), S_OK);
    EXPECT_EQ(f.strip->GetSegmentCount(), 4);
    EXPECT_EQ(f.strip->GetJointCount(), 5);
    // The old object stays as the first half, ending at the new joint, and a new segment at index
    // 2 covers the rest, so a pointer to the old one still names a segment of the outline.
    EXPECT_EQ(f.Segment(1), old);
    CPrPoint* middle = f.Joint(2);
    EXPECT_EQ(old->GetEndPoint(), middle);
    EXPECT_EQ(f.Segment(2)->GetStartPoint(), middle);
    IStrip* strip = StripOf(*f.strip);
    IElement* point = ElementOf(strip, 2, FALSE);
    double x = 0.0;
    double y = 0.0;
    EXPECT_EQ(point->GetParam(0, &x), S_OK);
    EXPECT_EQ(point->GetParam(1, &y), S_OK);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_TRUE(f.strip->IsChainValid());
    point->Release();
    strip->Release();
}

TEST(CPrStripComTest, SplitSegmentWithoutAnAxisIsAnInternalError)
{
    // This strip never gets an axis. The split is refused and the segment count stays at 1;
    // Release then deletes the strip by dropping its only reference.
    CPrStrip* strip = new CPrStrip;
    strip->AddSegment(new CPrLine(CPrLine::kBothPoints));
    EXPECT_EQ(strip->GetStripEdit()->SplitSegment(0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(strip->GetSegmentCount(), 1);
    strip->Release();
}

TEST(CPrStripComTest, RemoveElementAndUpdateStripThroughIStripEdit)
{
    StripFixture f({{0, 0}, {1, 0}, {1, 1}}, false);
    IStripEdit* edit = f.strip->GetStripEdit();
    EXPECT_EQ(edit->RemoveElement(-1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(edit->RemoveElement(2), DISP_E_PARAMNOTOPTIONAL);
    // Three corners give two segments, 0 and 1, and UpdateStrip adds the third that closes the
    // triangle.
    EXPECT_EQ(edit->UpdateStrip(), S_OK);
    EXPECT_EQ(f.strip->GetSegmentCount(), 3);
    EXPECT_TRUE(f.strip->IsClosed());
    EXPECT_EQ(edit->UpdateStrip(), S_OK);  // closed: nothing more
    EXPECT_EQ(f.strip->GetSegmentCount(), 3);
    EXPECT_EQ(edit->RemoveElement(1), S_OK);  // opens the triangle after the gap
    EXPECT_FALSE(f.strip->IsClosed());
    EXPECT_EQ(f.strip->GetSegmentCount(), 2);

    StripFixture single({{0, 0}, {1, 0}}, false);
    // One segment cannot be closed into an outline, so UpdateStrip succeeds and adds nothing.
    EXPECT_EQ(single.strip->GetStripEdit()->UpdateStrip(), S_OK);
    EXPECT_EQ(single.strip->GetSegmentCount(), 1);
    // Removing segment 1 of 0 to 2 would split an open chain in two, so it is refused and the
    // count stays.
    StripFixture open(kSquare, false);
    EXPECT_EQ(open.strip->GetStripEdit()->RemoveElement(1), DISP_E_PARAMNOTOPTIONAL);  // interior
    EXPECT_EQ(open.strip->GetSegmentCount(), 3);
}

// A host holds the elements it was given; removing them from the outline must leave the host's
// pointers alive and refusing, never dangling.
TEST(CPrStripComTest, ElementsAHostHoldsRefuseAfterTheirRemoval)
{
    StripFixture f(kSquare, false);
    IStrip* strip = StripOf(*f.strip);
    IElement* segment = ElementOf(strip, 2, TRUE);
    IElement* point = ElementOf(strip, 3, FALSE);
    int count = -1;
    EXPECT_EQ(segment->GetParamCount(&count), S_OK);
    EXPECT_EQ(point->SetParam(0, 0.5), S_OK);
    EXPECT_DOUBLE_EQ(f.Joint(3)->GetComponentValue(0), 0.5);
    // Segment 2 is the last one, so its removal also takes the end joint 3 out, and both held
    // elements lose their place at once.
    ASSERT_EQ(f.strip->GetStripEdit()->RemoveElement(2), S_OK);
    EXPECT_EQ(f.strip->GetJointCount(), 3);

    double d = 0.0;
    int id = 0;
    EXPECT_EQ(segment->GetParamCount(&count), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(segment->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(segment->SetParam(0, 1.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ClassName(segment).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(point->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(point->SetParam(1, 5.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(point->GetParamId("Component1", &id), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ParamName(point, 0).hr, ERROR_INTERNAL_ERROR);
    // Zero shows that the host held the last reference: the removal gave up whatever the outline
    // had held.
    EXPECT_EQ(segment->Release(), 0u);
    EXPECT_EQ(point->Release(), 0u);
    strip->Release();
}

// A parameter's profile, as the element's IElementComp hands it out; the face is let go at
// once, so the profile is all the host holds of the element.
template <class Element>
IStrip* ProfileOf(Element& element, int which)
{
    void* face = nullptr;
    EXPECT_EQ(element.QueryInterface(IID_IElementComp, &face), S_OK);
    auto* comp = static_cast<IElementComp*>(face);
    IStrip* profile = nullptr;
    EXPECT_EQ(comp->GetParamComponent(which, &profile), S_OK);
    comp->Release();
    return profile;
}

// The profile a host holds belongs to its element: the element stays alive while the host holds
// the profile, and once the element has left the outline the profile refuses like its element.
TEST(CPrStripComTest, ProfilesAHostHoldsKeepTheirRemovedElementsAlive)
{
    StripFixture f(kSquare, false, {2});
    IStrip* coordinate = ProfileOf(*f.Joint(3), 0);  // the end point, removed with segment 2
    IStrip* curvature = ProfileOf(*f.Segment(2), 0);
    IElement* knot = nullptr;
    ASSERT_EQ(coordinate->GetElement(1, FALSE, &knot), S_OK);
    // The pick names are noted while both elements are in the outline. Later FromPickName can tell
    // whether an element still exists without following a pointer that may be dead.
    const UINT pointName = CElem::PickNameOf(f.Joint(3));
    const UINT arcName = CElem::PickNameOf(f.Segment(2));
    ASSERT_EQ(f.strip->GetStripEdit()->RemoveElement(2), S_OK);
    ASSERT_EQ(f.strip->GetJointCount(), 3);
    // Both elements are out of the outline but still found, kept alive by the two profiles the
    // host holds.
    ASSERT_NE(CElem::FromPickName(pointName), nullptr);
    ASSERT_NE(CElem::FromPickName(arcName), nullptr);

    for (IStrip* profile : {coordinate, curvature}) {
        int count = -1;
        IElement* element = nullptr;
        BOOL closed = TRUE;
        void* same = nullptr;
        EXPECT_EQ(profile->GetJointCount(&count), ERROR_INTERNAL_ERROR);
        EXPECT_EQ(count, -1);
        EXPECT_EQ(profile->GetElement(0, TRUE, &element), ERROR_INTERNAL_ERROR);
        EXPECT_EQ(element, nullptr);
        EXPECT_EQ(profile->IsClosed(&closed), ERROR_INTERNAL_ERROR);
        // QueryInterface still answers for a profile that refuses the rest, and adds a second
        // reference; hence the two calls of Release.
        EXPECT_EQ(profile->QueryInterface(IID_IStrip, &same), S_OK);
        EXPECT_EQ(same, static_cast<void*>(profile));
        profile->Release();
        profile->Release();
    }
    EXPECT_EQ(CElem::FromPickName(pointName), nullptr) << "the host's last reference deleted the point";
    EXPECT_EQ(CElem::FromPickName(arcName), nullptr);
    double d = 0.0;
    EXPECT_EQ(knot->GetParam(0, &d), ERROR_INTERNAL_ERROR);  // its knot went with the point
    EXPECT_EQ(knot->Release(), 0u);
}

TEST(CPrStripComTest, AJointRemovedWhileHeldRefusesToo)
{
    StripFixture f(kSquare, true);
    IStrip* strip = StripOf(*f.strip);
    IElement* joint = ElementOf(strip, 1, FALSE);
    // Removes the joint through the strip itself instead of IStripEdit; the held element must
    // notice that path too.
    ASSERT_TRUE(f.strip->RemoveElement(f.Joint(1)));
    double d = 0.0;
    EXPECT_EQ(joint->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(joint->Release(), 0u);
    strip->Release();
}

// ---- IJointFlag ----

TEST(CPrStripComTest, JointFlagsReadAndSetWithoutNeedlessMarks)
{
    StripFixture f(kSquare, false);
    IJointFlag* flags = f.strip->GetJointFlagFace();
    short flag = -1;
    EXPECT_EQ(flags->GetJointFlag(1, &flag), S_OK);
    EXPECT_EQ(flag, 1);
    // The flag is 1 already, so setting it to 1 again leaves the joint unmarked; only the change
    // to 0 marks it.
    EXPECT_EQ(flags->SetJointFlag(1, 1), S_OK);
    EXPECT_FALSE(f.Joint(1)->IsModified());
    EXPECT_EQ(flags->SetJointFlag(1, 0), S_OK);
    EXPECT_TRUE(f.Joint(1)->IsModified());
    EXPECT_EQ(flags->GetJointFlag(1, &flag), S_OK);
    EXPECT_EQ(flag, 0);
    // The four joints are 0 to 3. Both bad indexes get DISP_E_BADINDEX here, unlike
    // IStrip::GetElement, which answers E_UNEXPECTED for -1.
    for (const int index : {-1, 4}) {
        EXPECT_EQ(flags->GetJointFlag(index, &flag), DISP_E_BADINDEX);
        EXPECT_EQ(flags->SetJointFlag(index, 1), DISP_E_BADINDEX);
    }
    EXPECT_EQ(flags->GetJointFlag(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
}
