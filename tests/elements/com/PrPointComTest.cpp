// A profile point and its profiles as a scripting host sees them: the point's IElement and
// IElementComp, the profiles' IStrip and the wrappers it hands out. Built in both string builds.
#include <gtest/gtest.h>

#include "CAxiArc.h"
#include "ComTestSupport.h"
#include "IElementComp.h"
#include "NumericConstants.h"
#include "PrPointTestSupport.h"

using com_test::ClassName;
using com_test::ParamName;
using prpoint_test::MakeAxis;
using prpoint_test::MakePoint;
using prpoint_test::PointPtr;

namespace {

// A Cartesian point whose two profiles have three knots each, with values 0, 2, 4 for component 0
// and 1, 3, 5 for component 1. Cross position 2.5 lies halfway between the first two knots, so
// reads there are interpolated: 1.0 and 2.0. The axis is declared first because the point is built
// on it, and so it also outlives the fixture's hold on the point.
struct PrPointComTest : ::testing::Test {
    std::unique_ptr<CAxiBase> axis = MakeAxis(10.0, 2);
    PointPtr point{MakePoint(*axis, CPrPoint::kCartesian, {0.0, 2.0, 4.0}, {1.0, 3.0, 5.0})};

    void SetUp() override { axis->SetCrossPosition(2.5); }

    // Takes a new reference on the point with each call, which the test has to give back.
    IElement* Element()
    {
        void* face = nullptr;
        EXPECT_EQ(point->QueryInterface(IID_IElement, &face), S_OK);
        return static_cast<IElement*>(face);
    }
    IElementComp* Comp()
    {
        void* face = nullptr;
        EXPECT_EQ(point->QueryInterface(IID_IElementComp, &face), S_OK);
        return static_cast<IElementComp*>(face);
    }
};

}  // namespace

TEST_F(PrPointComTest, ElementShowsBothCoordinatesAtTheCrossPosition)
{
    IElement* e = Element();
    int count = 0;
    double d = 0.0;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(e->GetParam(0, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(e->GetNamedParam("Component1", &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 2.0);
    EXPECT_EQ(ClassName(e).text, "2DPoint");
    EXPECT_EQ(ParamName(e, 0).text, "Component0");
    EXPECT_EQ(ParamName(e, 1).text, "Component1");
    // GetParamName takes a negative index as component 0, whereas GetParam refuses -1 below.
    EXPECT_EQ(ParamName(e, -3).text, "Component0");
    EXPECT_EQ(ParamName(e, 2).hr, DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParam(2, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParam(-1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParam(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetElemClassName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->Release(), 1u);
}

TEST_F(PrPointComTest, SetParamEditsAtTheCrossPosition)
{
    IElement* e = Element();
    // Moves the cross position onto the middle knot, so that an edit lands in that knot's value
    // and can be read back with GetKnotValue(1).
    axis->SetCrossPosition(5.0);
    EXPECT_EQ(e->SetParam(1, 8.0), S_OK);
    EXPECT_DOUBLE_EQ(point->GetProfile(1).GetKnotValue(1), 8.0);
    EXPECT_EQ(e->SetNamedParam("Component0", 6.0), S_OK);
    EXPECT_DOUBLE_EQ(point->GetProfile(0).GetKnotValue(1), 6.0);
    EXPECT_EQ(e->SetParam(2, 1.0), DISP_E_BADINDEX);
    EXPECT_EQ(e->SetNamedParam("Component2", 1.0), DISP_E_UNKNOWNNAME);
    e->Release();

    // The polar point shares the axis, so its edits also aim at the middle knot. A negative
    // component 0 and a component 1 of 4.0 are both refused, and the knot has to keep 1.0 and 0.0.
    PointPtr polar(MakePoint(*axis, CPrPoint::kPolar, {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}));
    void* face = nullptr;
    ASSERT_EQ(polar->QueryInterface(IID_IElement, &face), S_OK);
    auto* pe = static_cast<IElement*>(face);
    EXPECT_EQ(pe->SetParam(0, -1.0), HR_CHANGE_REFUSED);
    EXPECT_EQ(pe->SetParam(1, 4.0), HR_CHANGE_REFUSED);
    EXPECT_DOUBLE_EQ(polar->GetProfile(0).GetKnotValue(1), 1.0);
    EXPECT_DOUBLE_EQ(polar->GetProfile(1).GetKnotValue(1), 0.0);
    pe->Release();
}

TEST_F(PrPointComTest, ParamIdNeedsTheExactComponentNames)
{
    IElement* e = Element();
    // Anything but the two exact names fails: another digit, a missing or an extra one, other
    // case, or no name at all. id is set to -1 before each call and has to read -1 after a failing
    // one.
    const struct {
        const char* name;
        HRESULT hr;
        int id;
    } cases[] = {
        {"Component0", S_OK, 0},
        {"Component1", S_OK, 1},
        {"Component7", DISP_E_PARAMNOTOPTIONAL, -1},
        {"Component", DISP_E_PARAMNOTOPTIONAL, -1},
        {"Component10", DISP_E_PARAMNOTOPTIONAL, -1},
        {"component0", DISP_E_PARAMNOTOPTIONAL, -1},
        {"Coordinate x", DISP_E_PARAMNOTOPTIONAL, -1},
        {nullptr, DISP_E_PARAMNOTOPTIONAL, -1},
    };
    for (const auto& c : cases) {
        int id = -1;
        EXPECT_EQ(e->GetParamId(c.name, &id), c.hr) << (c.name ? c.name : "null");
        EXPECT_EQ(id, c.id) << (c.name ? c.name : "null");
        if (c.hr == S_OK || c.name == nullptr) continue;
        double d = 0.0;
        EXPECT_EQ(e->GetNamedParam(c.name, &d), DISP_E_UNKNOWNNAME) << c.name;
    }
    EXPECT_EQ(e->GetParamId("Component0", nullptr), DISP_E_PARAMNOTOPTIONAL);
    e->Release();
}

TEST_F(PrPointComTest, InterfacesShareTheObjectsIdentityAndCount)
{
    IElement* e = Element();
    IElementComp* c = Comp();
    EXPECT_EQ(point->GetRefCount(), 3);
    void* unknownFromElement = nullptr;
    void* unknownFromComp = nullptr;
    void* back = nullptr;
    EXPECT_EQ(e->QueryInterface(IID_IUnknown, &unknownFromElement), S_OK);
    EXPECT_EQ(c->QueryInterface(IID_IUnknown, &unknownFromComp), S_OK);
    // COM identity: two interface pointers belong to the same object exactly if their IUnknown
    // pointers are equal, so both faces have to answer with the same one.
    EXPECT_EQ(unknownFromElement, unknownFromComp);
    EXPECT_EQ(unknownFromElement, static_cast<void*>(e));
    EXPECT_EQ(e->QueryInterface(IID_IElementComp, &back), S_OK);
    EXPECT_EQ(back, static_cast<void*>(c));
    EXPECT_EQ(c->QueryInterface(IID_IElementComp, &back), S_OK);
    // Four more successful queries raise 3 to 7, the repeated IElementComp included.
    EXPECT_EQ(point->GetRefCount(), 7);
    for (int i = 0; i < 5; ++i) e->Release();  // all but c: e, two IUnknowns, two IElementComps

    // e has given back its reference, but the point lives on through the fixture and c, so the
    // pointer may still be used.
    void* none = &none;
    EXPECT_EQ(e->QueryInterface(IID_IStrip, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    none = &none;
    // The way is one-sided: IElement leads to IElementComp, but IElementComp does not lead back to
    // IElement.
    EXPECT_EQ(c->QueryInterface(IID_IElement, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(e->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(c->QueryInterface(IID_IElementComp, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(point->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    c->Release();
    EXPECT_EQ(point->GetRefCount(), 1);
}

TEST_F(PrPointComTest, LastReleaseThroughAFaceDeletesThePoint)
{
    // Held by a raw pointer since the host's side, not a PointPtr, makes the last release. After
    // that p dangles, which is why the pick name is noted beforehand: it can be looked up without
    // touching the point and gives null once the point is gone.
    auto* p = new CPrPoint(CPrPoint::kCartesian, 0, axis.get());
    const UINT name = CElem::PickNameOf(p);
    void* face = nullptr;
    ASSERT_EQ(p->QueryInterface(IID_IElement, &face), S_OK);
    p->Release();  // the owner lets go; the host's reference keeps it
    EXPECT_EQ(CElem::FromPickName(name), p);
    EXPECT_EQ(static_cast<IElement*>(face)->Release(), 0u);
    EXPECT_EQ(CElem::FromPickName(name), nullptr);
}

TEST_F(PrPointComTest, ComponentsAreTheProfilesStrips)
{
    IElementComp* c = Comp();
    IStrip* strip = nullptr;
    EXPECT_EQ(c->GetNamedParamComponent("Component1", &strip), S_OK);
    // The component is the profile's own strip and no wrapper, so the count rises on the profile
    // itself: 1 of its own plus 1 for the caller.
    EXPECT_EQ(strip, point->GetProfile(1).GetStripInterface());
    EXPECT_EQ(point->GetProfile(1).GetRefCount(), 2);
    strip->Release();
    EXPECT_EQ(c->GetParamComponent(0, &strip), S_OK);
    EXPECT_EQ(strip, point->GetProfile(0).GetStripInterface());
    strip->Release();

    const struct {
        const char* name;
        HRESULT hr;
    } named[] = {{"Coordinate x", DISP_E_UNKNOWNNAME}, {"Component7", DISP_E_UNKNOWNNAME}, {nullptr, DISP_E_PARAMNOTOPTIONAL}};
    for (const auto& n : named) {
        strip = nullptr;
        EXPECT_EQ(c->GetNamedParamComponent(n.name, &strip), n.hr) << (n.name ? n.name : "null");
        EXPECT_EQ(strip, nullptr);
    }
    EXPECT_EQ(c->GetParamComponent(2, &strip), DISP_E_BADINDEX);
    EXPECT_EQ(c->GetParamComponent(-1, &strip), DISP_E_BADINDEX);
    EXPECT_EQ(c->GetParamComponent(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    c->Release();
}

TEST_F(PrPointComTest, ProfileStripHandsOutWrappedSegmentsAndKnots)
{
    CProfile& profile = point->GetProfile(0);
    // Turns the second of the two segments into an arc, so that the table below can tell the
    // segments apart by class name.
    profile.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 1);
    IStrip* strip = profile.GetStripInterface();
    int count = 0;
    EXPECT_EQ(strip->GetJointCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    BOOL closed = TRUE;
    EXPECT_EQ(strip->IsClosed(&closed), S_OK);
    EXPECT_EQ(closed, FALSE);

    // Three knots bound two segments, so index 2 is valid for a knot but not for a segment. Each
    // kind is tried at -1 and just past its last index.
    const struct {
        int index;
        BOOL segment;
        HRESULT hr;
        const char* className;
    } cases[] = {
        {0, TRUE, S_OK, "AxialLine"}, {1, TRUE, S_OK, "AxialArc"},     {2, TRUE, DISP_E_BADINDEX, ""},
        {-1, TRUE, DISP_E_BADINDEX, ""}, {0, FALSE, S_OK, "AxialPoint"}, {2, FALSE, S_OK, "AxialPoint"},
        {3, FALSE, DISP_E_BADINDEX, ""}, {-1, FALSE, DISP_E_BADINDEX, ""},
    };
    for (const auto& c : cases) {
        IElement* e = nullptr;
        EXPECT_EQ(strip->GetElement(c.index, c.segment, &e), c.hr) << c.index << " " << c.segment;
        if (c.hr != S_OK) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ClassName(e).text, c.className);
        // The caller's reference is the wrapper's only one, so 0 is the end of the wrapper; the
        // profile keeps its segment or knot.
        EXPECT_EQ(e->Release(), 0u);
    }
    IElement* last = nullptr;
    ASSERT_EQ(strip->GetElement(2, FALSE, &last), S_OK);
    double d = 0.0;
    EXPECT_EQ(last->GetParam(0, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 4.0);
    last->Release();
    EXPECT_EQ(strip->GetElement(0, FALSE, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(strip->GetJointCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(strip->IsClosed(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(PrPointComTest, ProfileStripRoutingAndCountNeverDeletes)
{
    CProfile& profile = point->GetProfile(1);
    IStrip* strip = profile.GetStripInterface();
    void* face = nullptr;
    EXPECT_EQ(strip->QueryInterface(IID_IStrip, &face), S_OK);
    EXPECT_EQ(face, static_cast<void*>(strip));
    EXPECT_EQ(strip->QueryInterface(IID_IUnknown, &face), S_OK);
    EXPECT_EQ(face, static_cast<void*>(strip));
    face = &face;
    EXPECT_EQ(strip->QueryInterface(IID_IElement, &face), E_NOINTERFACE);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(strip->QueryInterface(IID_IStrip, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // One of its own and one for each of the two successful queries; the refused one does not
    // count.
    EXPECT_EQ(profile.GetRefCount(), 3);
    // Three releases for two queries take the count down to 0, one more than is owed. AddRef then
    // still works on the living profile and restores the initial 1, and the segment count shows
    // that its contents are intact.
    EXPECT_EQ(strip->Release(), 2u);
    EXPECT_EQ(strip->Release(), 1u);
    EXPECT_EQ(strip->Release(), 0u);  // the owner still deletes it
    EXPECT_EQ(strip->AddRef(), 1u);
    EXPECT_EQ(profile.GetSegmentCount(), 2);
}

TEST_F(PrPointComTest, KnotWrapperOutlivesTheKnotPointsOfAModeChange)
{
    CProfile& profile = point->GetProfile(1);
    // Both wrappers must be taken before the mode change, since the test is about what they do
    // when their targets are replaced or kept.
    IElement* knot = nullptr;
    ASSERT_EQ(profile.GetStripInterface()->GetElement(1, FALSE, &knot), S_OK);
    IElement* segment = nullptr;
    ASSERT_EQ(profile.GetStripInterface()->GetElement(0, TRUE, &segment), S_OK);
    ASSERT_TRUE(profile.SetMode(CProfile::kAngleMode));  // every knot point is replaced
    double d = 0.0;
    // The knot this wrapper was made for is gone; it must answer with the error and not turn to
    // the new knot at the same index.
    EXPECT_EQ(knot->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(knot->SetParam(0, 1.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(knot->Release(), 0u);
    int count = -1;
    EXPECT_EQ(segment->GetParamCount(&count), S_OK);  // the segments stay
    segment->Release();
}

TEST_F(PrPointComTest, DetachedPointRefusesEveryCall)
{
    IElement* e = Element();
    IElementComp* c = Comp();
    // Detach does not delete: the references of the fixture, e and c stay, and the element's
    // methods refuse from here on.
    point->Detach();
    int count = 0;
    double d = 0.0;
    int id = 0;
    IStrip* strip = nullptr;
    void* face = nullptr;
    EXPECT_EQ(e->GetParamCount(&count), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetParam(0, 9.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetNamedParam("Component0", &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetNamedParam("Component0", 9.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ParamName(e, 0).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetParamId("Component0", &id), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ClassName(e).hr, ERROR_INTERNAL_ERROR);
    // The point is alive: its faces are still handed out (the methods refuse).
    EXPECT_EQ(e->QueryInterface(IID_IElementComp, &face), S_OK);
    EXPECT_EQ(face, static_cast<void*>(c));
    // Pays for the query above, whose result is the same pointer as c.
    c->Release();
    EXPECT_EQ(c->GetParamComponent(0, &strip), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(c->GetNamedParamComponent("Component0", &strip), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(strip, nullptr);
    // Neither write of 9.0 reached the first knot.
    EXPECT_DOUBLE_EQ(point->GetProfile(0).GetKnotValue(0), 0.0);
    // References still count, so the holder's release is safe.
    EXPECT_EQ(point->GetRefCount(), 3);
    e->Release();
    c->Release();
}
