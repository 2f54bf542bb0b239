/*
 * Checks how the COM wrappers of an axis profile's elements answer a host: parameters by index and
 * by name, class names, refusals and identity. The fixture builds a profile with a line and an
 * arc, and each test wraps a segment or knot of it, so that a write through IElement can be read
 * back from the profile itself. Wrap hands over one reference, and the closing Release must bring
 * the count to zero.
 */
#include <gtest/gtest.h>

#include "AxiLineElemWrapper.h"
#include "AxiPointElemWrapper.h"
#include "ComTestSupport.h"
#include "I2DPoint.h"
#include "Profile.h"

using com_test::ClassName;
using com_test::ParamName;
using com_test::Wrap;

namespace {

struct AxiWrapperTest : ::testing::Test {
    CAxiBase axis;
    CProfile profile;
    void SetUp() override
    {
        axis.InitUniform(10.0, 2);
        profile.SetAxisAndInit(&axis);
        // Segment 1 has to become a CAxiArc before the cast below, which checks nothing at run
        // time. Segment 0 keeps its class and serves as the line.
        profile.SetSegmentClass(RUNTIME_CLASS(CAxiArc), 1);
        static_cast<CAxiArc*>(profile.GetSegment(1))->SetCurvature(0.05);
    }
};

}  // namespace

TEST_F(AxiWrapperTest, ArcSegmentShowsItsCurvature)
{
    IElement* e = Wrap<AxiLineElemWrapper>(profile.GetSegment(1));
    int count = 0;
    double d = 0.0;
    int id = -1;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e->GetNamedParam("Curvature", &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 0.05);
    EXPECT_EQ(e->SetParam(0, 0.02), S_OK);
    EXPECT_DOUBLE_EQ(profile.GetSegment(1)->GetCurvature(), 0.02);
    EXPECT_TRUE(profile.GetSegment(1)->IsModified());
    EXPECT_EQ(e->GetParamId("Curvature", &id), S_OK);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ParamName(e, 0).text, "Curvature");
    EXPECT_EQ(ClassName(e).text, "AxialArc");
    // The arc has one parameter, so 0 is the only index; 1 and -1 get the same refusal, while an
    // unknown name and a null name get different ones.
    EXPECT_EQ(e->GetParam(1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->SetParam(-1, 0.0), DISP_E_BADINDEX);
    EXPECT_EQ(ParamName(e, 1).hr, DISP_E_BADINDEX);
    EXPECT_EQ(e->GetNamedParam("Radius", &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(e->GetNamedParam(nullptr, &d), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->Release(), 0u);
}

TEST_F(AxiWrapperTest, LineSegmentAnswersAsDocumented)
{
    IElement* e = Wrap<AxiLineElemWrapper>(profile.GetSegment(0));
    int count = -1;
    double d = 0.0;
    int id = 0;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(e->GetParam(0, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->SetParam(0, 1.0), DISP_E_BADINDEX);
    // With no parameters, a line refuses names as DISP_E_PARAMNOTOPTIONAL, where the arc above
    // answers DISP_E_UNKNOWNNAME for a name it lacks.
    EXPECT_EQ(e->GetNamedParam("Curvature", &d), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->SetNamedParam("Curvature", 1.0), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ParamName(e, 0).hr, DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamId("Curvature", &id), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ClassName(e).text, "AxialLine");
    EXPECT_EQ(e->Release(), 0u);
}

TEST_F(AxiWrapperTest, KnotPointShowsItsValue)
{
    IElement* e = Wrap<AxiPointElemWrapper>(profile.GetKnotPoint(1));
    int count = 0;
    double d = 0.0;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e->SetNamedParam("CrossValue", 2.5), S_OK);
    EXPECT_DOUBLE_EQ(profile.GetKnotValue(1), 2.5);
    EXPECT_EQ(profile.GetValue(5.0), 2.5);
    const int states = profile.GetKnotPoint(1)->GetStateCount();
    // The new value differs by 1e-11, which counts as no change: the call succeeds but pushes no
    // state. EXPECT_DOUBLE_EQ tolerates only 4 units in the last place, about 2e-15 here, so it
    // would notice if 2.5 + 1e-11 had been stored.
    EXPECT_EQ(e->SetParam(0, 2.5 + 1e-11), S_OK);
    EXPECT_EQ(profile.GetKnotPoint(1)->GetStateCount(), states);
    EXPECT_EQ(e->GetParam(0, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(e->GetParam(1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->SetParam(1, 0.0), DISP_E_BADINDEX);
    EXPECT_EQ(ParamName(e, 0).text, "CrossValue");
    EXPECT_EQ(ParamName(e, -1).hr, DISP_E_BADINDEX);
    EXPECT_EQ(ClassName(e).text, "AxialPoint");
    int id = -1;
    EXPECT_EQ(e->GetParamId("crossvalue", &id), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetNamedParam("crossvalue", &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(e->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetElemClassName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->Release(), 0u);
}

TEST_F(AxiWrapperTest, ElementsReplacedByAnOwnerEditAreNoticed)
{
    IElement* segment = Wrap<AxiLineElemWrapper>(profile.GetSegment(1));
    IElement* point = Wrap<AxiPointElemWrapper>(profile.GetKnotPoint(1));
    // Changing the mode replaces every knot point; retyping replaces the segment.
    profile.SetMode(CProfile::kAngleMode);
    profile.SetSegmentClass(RUNTIME_CLASS(CAxiLine), 1);
    double d = 0.0;
    // The new line would refuse index 0 with DISP_E_BADINDEX, so ERROR_INTERNAL_ERROR shows that
    // the wrapper is still tied to the arc that is gone and has not moved to its successor.
    EXPECT_EQ(segment->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(segment->SetParam(0, 0.1), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(point->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(point->SetParam(0, 0.1), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(segment->Release(), 0u);
    EXPECT_EQ(point->Release(), 0u);
}

TEST_F(AxiWrapperTest, QueryInterfaceRouting)
{
    IElement* e = Wrap<AxiPointElemWrapper>(profile.GetKnotPoint(0));
    void* out = nullptr;
    EXPECT_EQ(e->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));
    EXPECT_EQ(e->Release(), 1u);
    // A non-null start value, so that the null found after the refusal must have been written by
    // the call.
    out = &out;
    EXPECT_EQ(e->QueryInterface(IID_I2DPoint, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(e->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->Release(), 0u);
}
