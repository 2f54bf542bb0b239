// A host can bend an axial arc of a profile until the arc is no longer a function of z (the
// axial segment's face takes any curvature). Reading or setting the element's parameters at a
// position inside that arc then fails in the kernel; the host must get the documented result,
// never a C++ exception through the interface.
#include <gtest/gtest.h>

#include "CAxiArc.h"
#include "ComTestSupport.h"
#include "IElement.h"
#include "IElementComp.h"
#include "PrLineTestSupport.h"

namespace {

// Knots 0, 5, 10; the failing arc spans the first interval, the cross position lies inside it.
constexpr double kCrossInsideArc = 2.5;
// Over the first interval the profile rises from 0 to 100 (a chord of length 100.12). An arc
// of curvature 0.015 (radius 66.7) over that chord bulges 22.6 across it, i.e. along z, far
// beyond the interval's 5 units: no function of z.
constexpr double kRise = 100.0;
constexpr double kBulgingCurvature = 0.015;

template <class Face>
Face* Query(IUnknown* from, REFIID riid)
{
    void* out = nullptr;
    EXPECT_EQ(from->QueryInterface(riid, &out), S_OK);
    return static_cast<Face*>(out);
}

IElement* ElementOfProfile(IStrip* profile, int index, BOOL segment)
{
    IElement* e = nullptr;
    EXPECT_EQ(profile->GetElement(index, segment, &e), S_OK);
    return e;
}

// Through the interfaces a host is given: component `which` of the element's profile gets the
// rise on knot 1, and its first segment, already an axial arc, the bulging curvature.
template <class Element>
void BendFirstArcOf(Element& element, int which)
{
    void* face = nullptr;
    ASSERT_EQ(element.QueryInterface(IID_IElementComp, &face), S_OK);
    auto* comp = static_cast<IElementComp*>(face);
    IStrip* profile = nullptr;
    ASSERT_EQ(comp->GetParamComponent(which, &profile), S_OK);
    IElement* knot = ElementOfProfile(profile, 1, FALSE);
    EXPECT_EQ(knot->SetParam(0, kRise), S_OK);
    IElement* arc = ElementOfProfile(profile, 0, TRUE);
    EXPECT_EQ(com_test::ClassName(arc).text, "AxialArc");
    EXPECT_EQ(arc->SetParam(0, kBulgingCurvature), S_OK);
    knot->Release();
    arc->Release();
    profile->Release();
    comp->Release();
}

// Every parameter access of the element, by index and by name.
void ExpectEveryAccessRefused(IElement* e, const char* name)
{
    double d = 0.0;
    EXPECT_EQ(e->GetParam(0, &d), HR_CHANGE_REFUSED);
    EXPECT_EQ(e->GetNamedParam(name, &d), HR_CHANGE_REFUSED);
    EXPECT_EQ(e->SetParam(0, 1.0), HR_CHANGE_REFUSED);
    EXPECT_EQ(e->SetNamedParam(name, 1.0), HR_CHANGE_REFUSED);
}

struct GeometryFailureComTest : ::testing::Test {
    std::unique_ptr<CAxiBase> axis = prline_test::MakeAxis(2);
    prline_test::HeldPoint a = prline_test::MakePoint(axis.get(), 0.0, 0.0);
    prline_test::HeldPoint b = prline_test::MakePoint(axis.get(), 4.0, 0.0);

    void SetUp() override { axis->SetCrossPosition(kCrossInsideArc); }
};

}  // namespace

TEST_F(GeometryFailureComTest, APointOverAnUnprojectableArcAnswersRefused)
{
    ASSERT_TRUE(a->GetProfile(0).SetSegmentClass(RUNTIME_CLASS(CAxiArc), 0));
    auto* e = Query<IElement>(a->GetElementInterface(), IID_IElement);
    BendFirstArcOf(*a, 0);
    ExpectEveryAccessRefused(e, "Component0");
    EXPECT_DOUBLE_EQ(a->GetProfile(0).GetKnotValue(1), kRise) << "nothing was changed";
    e->Release();
}

TEST_F(GeometryFailureComTest, AnArcSegmentOverAnUnprojectableArcAnswersRefused)
{
    prline_test::HeldArc arc = prline_test::MakeArc(axis.get(), a.get(), b.get(), 0.0);
    ASSERT_TRUE(arc->GetCurvatureProfile().SetSegmentClass(RUNTIME_CLASS(CAxiArc), 0));
    auto* e = Query<IElement>(arc->GetElementFace(), IID_IElement);
    BendFirstArcOf(*arc, 0);
    ExpectEveryAccessRefused(e, "Curvature");
    EXPECT_DOUBLE_EQ(arc->GetCurvatureProfile().GetKnotValue(1), kRise) << "nothing was changed";
    e->Release();
}
