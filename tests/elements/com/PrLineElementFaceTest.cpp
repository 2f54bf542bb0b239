// The IElement and IElementComp faces of outline segments as a host uses them, in this
// program's string convention.
#include <gtest/gtest.h>

#include "ComTestSupport.h"
#include "IElement.h"
#include "PrLineTestSupport.h"

using namespace prline_test;
using com_test::ClassName;
using com_test::ParamName;

namespace {

// Two points 4 apart on a shared axis, the ends of the segment under test. The axis is declared
// first because the points are built from it, and it therefore also outlives them. Cross position
// 5.0 is where the faces read and write a parameter, so the tests compare with the profile's value
// at 5.0.
struct Outline {
    Outline() : axis(MakeAxis(2)), a(MakePoint(axis.get(), 0.0, 0.0)), b(MakePoint(axis.get(), 4.0, 0.0))
    {
        axis->SetCrossPosition(5.0);
    }
    std::unique_ptr<CAxiBase> axis;
    HeldPoint a;
    HeldPoint b;
};

// Each call adds a reference to the segment, which the caller has to release; the exact counts in
// the tests depend on it.
IElement* ElementOf(CPrLine& segment)
{
    void* face = nullptr;
    EXPECT_EQ(segment.QueryInterface(IID_IElement, &face), S_OK);
    return static_cast<IElement*>(face);
}

IElementComp* CompOf(CPrLine& segment)
{
    void* face = nullptr;
    EXPECT_EQ(segment.QueryInterface(IID_IElementComp, &face), S_OK);
    return static_cast<IElementComp*>(face);
}

}  // namespace

// The error codes differ by method here: reading parameter 0 gives DISP_E_PARAMNOTFOUND, writing
// it DISP_E_BADINDEX, and reading by name DISP_E_UNKNOWNNAME.
TEST(PrLineElementFaceTest, AFlatSegmentHasNoParameter)
{
    Outline o;
    HeldLine line = MakeSegment<CPrLine>(o.axis.get(), o.a.get(), o.b.get());
    IElement* e = ElementOf(*line);
    int n = -1;
    double v = 0.0;
    int id = -1;
    IStrip* strip = nullptr;
    EXPECT_EQ(e->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(e->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParam(0, &v), DISP_E_PARAMNOTFOUND);
    // The missing parameter is reported before the null pointer is; an arc, which has a parameter
    // 0, answers DISP_E_PARAMNOTOPTIONAL.
    EXPECT_EQ(e->GetParam(0, nullptr), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(e->SetParam(0, 1.0), DISP_E_BADINDEX);
    EXPECT_EQ(ParamName(e, 0).hr, DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(e->GetParamId("Curvature", &id), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(e->GetNamedParam("Curvature", &v), DISP_E_UNKNOWNNAME);
    const auto name = ClassName(e);
    EXPECT_EQ(name.hr, S_OK);
    EXPECT_EQ(name.text, "2DLine");
    IElementComp* comp = CompOf(*line);
    EXPECT_EQ(comp->GetParamComponent(0, &strip), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(comp->GetNamedParamComponent("Curvature", &strip), DISP_E_UNKNOWNNAME);
    void* other = &o;
    EXPECT_EQ(line->QueryInterface(IID_IParamRange, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // The holder, e and comp make 3; the refused query added nothing.
    EXPECT_EQ(line->GetRefCount(), 3);
    comp->Release();
    e->Release();
}

TEST(PrLineElementFaceTest, AnArcShowsItsCurvatureOrRadiusAtTheCrossPosition)
{
    Outline o;
    // Both modes run the same checks: the mode decides the single parameter's name and whether its
    // number is a radius or a curvature. The values all fit the chord of 4, which needs a radius
    // of at least 2: curvature 0.25 is radius 4, 0.125 is radius 8, and 3 and 5 are radii already.
    for (const bool radiusMode : {false, true}) {
        const char* expectedName = radiusMode ? "Radius" : "Curvature";
        const char* otherName = radiusMode ? "Curvature" : "Radius";
        HeldArc arc = MakeArc(o.axis.get(), o.a.get(), o.b.get(), radiusMode ? 3.0 : 0.25, radiusMode);
        IElement* e = ElementOf(*arc);
        int n = 0;
        double v = 0.0;
        int id = -1;
        EXPECT_EQ(e->GetParamCount(&n), S_OK);
        EXPECT_EQ(n, 1);
        ASSERT_EQ(e->GetParam(0, &v), S_OK);
        EXPECT_DOUBLE_EQ(v, radiusMode ? 3.0 : 0.25);
        EXPECT_EQ(e->GetParam(1, &v), DISP_E_BADINDEX);
        EXPECT_EQ(e->GetParam(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
        const auto name = ParamName(e, 0);
        EXPECT_EQ(name.hr, S_OK);
        EXPECT_EQ(name.text, expectedName);
        EXPECT_EQ(ParamName(e, 1).hr, DISP_E_BADINDEX);
        EXPECT_EQ(e->GetParamId(expectedName, &id), S_OK);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(e->GetParamId(otherName, &id), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(e->GetParamId(nullptr, &id), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(e->SetNamedParam(expectedName, radiusMode ? 5.0 : 0.125), S_OK);
        EXPECT_EQ(e->GetNamedParam(expectedName, &v), S_OK);
        EXPECT_DOUBLE_EQ(v, radiusMode ? 5.0 : 0.125);
        // The profile is read directly at the cross position to show that the write reached it and
        // is not just echoed by the face.
        EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetValue(5.0), v);
        EXPECT_EQ(e->SetParam(1, 1.0), DISP_E_BADINDEX);
        EXPECT_EQ(ClassName(e).text, "2DArc");

        IElementComp* comp = CompOf(*arc);
        IStrip* strip = nullptr;
        // The strip comes with a reference, so each successful request is paired with a release.
        ASSERT_EQ(comp->GetNamedParamComponent(expectedName, &strip), S_OK);
        int joints = 0;
        EXPECT_EQ(strip->GetJointCount(&joints), S_OK);
        EXPECT_EQ(joints, 3);  // the profile's knot points
        strip->Release();
        EXPECT_EQ(comp->GetParamComponent(4, &strip), S_OK);  // any index names the one profile
        strip->Release();
        EXPECT_EQ(comp->GetNamedParamComponent(otherName, &strip), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(comp->GetNamedParamComponent(nullptr, &strip), DISP_E_PARAMNOTOPTIONAL);
        comp->Release();
        e->Release();
        // Only the holder's reference is left, so the face references of this pass were all given
        // back.
        EXPECT_EQ(arc->GetRefCount(), 1);
    }
}

TEST(PrLineElementFaceTest, FacesShareTheSegmentsIdentityAndCount)
{
    Outline o;
    HeldArc arc = MakeArc(o.axis.get(), o.a.get(), o.b.get(), 0.1);
    IElement* e = ElementOf(*arc);
    IElementComp* comp = CompOf(*arc);
    void* range = nullptr;
    ASSERT_EQ(comp->QueryInterface(IID_IUnknown, &range), S_OK);
    EXPECT_EQ(range, static_cast<void*>(e));  // IUnknown is the IElement part
    e->Release();
    void* refused = &o;
    EXPECT_EQ(e->QueryInterface(IID_IParamRange, &refused), E_NOINTERFACE);  // not through IElement
    EXPECT_EQ(refused, nullptr);
    // Unlike a profile point's IElement, a segment's does not lead to IElementComp.
    EXPECT_EQ(e->QueryInterface(IID_IElementComp, &refused), E_NOINTERFACE);
    ASSERT_EQ(arc->QueryInterface(IID_IParamRange, &range), S_OK);
    void* back = nullptr;
    ASSERT_EQ(static_cast<IParamRange*>(range)->QueryInterface(IID_IUnknown, &back), S_OK);
    EXPECT_EQ(back, static_cast<void*>(e));
    // The holder, e, comp, range and back make 5. The IUnknown reference from comp's query was
    // already released through e, which is the same pointer.
    EXPECT_EQ(arc->GetRefCount(), 5);
    // e is released twice from here on, once for back and once for itself.
    e->Release();
    static_cast<IParamRange*>(range)->Release();
    comp->Release();
    e->Release();
    EXPECT_EQ(arc->GetRefCount(), 1);
    // e holds no reference any more, but the pointer stays valid as long as arc keeps the segment
    // alive.
    void* none = &o;
    EXPECT_EQ(e->QueryInterface(IID_IStrip, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(e->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(PrLineElementFaceTest, AHostsLastReleaseDeletesTheSegmentButNotItsPoints)
{
    Outline o;
    // release() makes the holder give up the segment without lowering its count, so the creator's
    // reference and the one from ElementOf make 2. The first Release below stands for the
    // creator's, the second deletes the segment.
    IElement* e = ElementOf(*MakeSegment<CPrLine>(o.axis.get(), o.a.get(), o.b.get()).release());
    EXPECT_EQ(e->Release(), 1u);
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_EQ(o.a->GetRefCount(), 1);
    EXPECT_EQ(o.b->GetRefCount(), 1);
}

TEST(PrLineElementFaceTest, ADetachedSegmentRefusesEveryMethod)
{
    Outline o;
    HeldArc arc = MakeArc(o.axis.get(), o.a.get(), o.b.get(), 0.1);
    IElement* e = ElementOf(*arc);
    IElementComp* comp = CompOf(*arc);
    arc->Detach();
    int n = 0;
    double v = 0.0;
    void* out = nullptr;
    IStrip* strip = nullptr;
    // The segment is alive: its faces are still handed out, and their methods refuse.
    EXPECT_EQ(e->QueryInterface(IID_IElement, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));
    // Gives back the reference of out, which is the same pointer; e itself stays usable.
    e->Release();
    EXPECT_EQ(e->GetParamCount(&n), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetParam(0, &v), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetParam(0, 1.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetNamedParam("Curvature", &v), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetNamedParam("Curvature", 1.0), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ParamName(e, 0).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetParamId("Curvature", &n), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ClassName(e).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(comp->GetParamComponent(0, &strip), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(comp->GetNamedParamComponent("Curvature", &strip), ERROR_INTERNAL_ERROR);
    // Both refused writes of 1.0 left the profile at 0.1.
    EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetValue(5.0), 0.1);
    comp->Release();
    e->Release();
}

TEST(PrLineElementFaceTest, ARefusedValueIsReportedAndChangesNothing)
{
    Outline o;
    HeldArc arc(new CPrArc);  // never updated: its profile has no segment to take a value
    arc->SetStartPoint(o.a.get());
    arc->SetEndPoint(o.b.get());
    arc->SetAxis(o.axis.get());
    IElement* e = ElementOf(*arc);
    // The refusal must come without side effects: no segment is created to take the value, and the
    // arc is not marked as modified.
    EXPECT_EQ(e->SetParam(0, 1.0), HR_CHANGE_REFUSED);
    EXPECT_EQ(arc->GetCurvatureProfile().GetSegmentCount(), 0);
    EXPECT_FALSE(arc->IsModified());
    e->Release();
}
