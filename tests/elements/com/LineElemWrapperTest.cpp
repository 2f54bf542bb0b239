/*
 * Drives LineElemWrapper through the IElement interface, over plain CMArc and CMLine segments.
 * Each test builds a segment, wraps it and checks result codes, values or reference counts.
 * Wrapper and segment have separate lifetimes: the unique_ptr owns the segment, while the wrapper
 * lives by its reference count, so either may go first. Wrap leaves the caller with one reference,
 * which the test has to release.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CMArc.h"
#include "ComTestSupport.h"
#include "I2DPoint.h"
#include "LineElemWrapper.h"

using com_test::ClassName;
using com_test::ParamName;
using com_test::Wrap;

namespace {

// The chord runs from (0,0) to (2,0), so a circle of curvature k passes through both ends only
// while its radius is at least 1; k = 0.5 means radius 2.
std::unique_ptr<CMArc> MakeArc(double k)
{
    auto arc = std::make_unique<CMArc>(CMLine::kOwnedPoints);
    arc->SetStart(0.0, 0.0);
    arc->SetEnd(2.0, 0.0);
    arc->SetCurvature(k, false);
    return arc;
}

std::unique_ptr<CMLine> MakeLine()
{
    auto line = std::make_unique<CMLine>(CMLine::kOwnedPoints);
    line->SetStart(0.0, 0.0);
    line->SetEnd(2.0, 0.0);
    return line;
}

}  // namespace

TEST(LineElemWrapperTest, ArcShowsItsCurvatureByIndexAndName)
{
    auto arc = MakeArc(0.5);
    IElement* e = Wrap<LineElemWrapper>(arc.get());
    int count = -1;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    double k = 0.0;
    EXPECT_EQ(e->GetParam(0, &k), S_OK);
    EXPECT_DOUBLE_EQ(k, 0.5);
    EXPECT_EQ(e->SetNamedParam("Curvature", 0.25), S_OK);
    EXPECT_DOUBLE_EQ(arc->GetCurvature(), 0.25);
    EXPECT_EQ(e->GetNamedParam("Curvature", &k), S_OK);
    EXPECT_DOUBLE_EQ(k, 0.25);
    int id = -1;
    EXPECT_EQ(e->GetParamId("Curvature", &id), S_OK);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ParamName(e, 0).text, "Curvature");
    EXPECT_EQ(ClassName(e).text, "2DArc");
    EXPECT_EQ(e->Release(), 0u);
}

TEST(LineElemWrapperTest, IndexAndNameErrors)
{
    auto arc = MakeArc(0.5);
    IElement* e = Wrap<LineElemWrapper>(arc.get());
    double d = 0.0;
    int id = 0;
    EXPECT_EQ(e->GetParam(1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParam(-1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(e->SetParam(1, 0.1), DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParam(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ParamName(e, 1).hr, DISP_E_BADINDEX);
    EXPECT_EQ(e->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetElemClassName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Names match exactly: wrong case, a trailing blank, a missing letter and an empty name all
    // fail. GetParamId reports this with another code than the two named accessors.
    for (const char* name : {"curvature", "Curvature ", "Curvatur", ""}) {
        EXPECT_EQ(e->GetParamId(name, &id), DISP_E_PARAMNOTOPTIONAL) << name;
        EXPECT_EQ(e->GetNamedParam(name, &d), DISP_E_UNKNOWNNAME) << name;
        EXPECT_EQ(e->SetNamedParam(name, 1.0), DISP_E_UNKNOWNNAME) << name;
    }
    EXPECT_EQ(e->GetParamId(nullptr, &id), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamId("Curvature", nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetNamedParam(nullptr, &d), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->SetNamedParam(nullptr, 1.0), DISP_E_PARAMNOTOPTIONAL);
    e->Release();
}

TEST(LineElemWrapperTest, StraightSegmentHasNoParameters)
{
    auto line = MakeLine();
    IElement* e = Wrap<LineElemWrapper>(line.get());
    int count = -1;
    double d = 0.0;
    int id = -1;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Without parameters even index 0 gives DISP_E_PARAMNOTFOUND, where an arc answers a wrong
    // index with DISP_E_BADINDEX.
    EXPECT_EQ(e->GetParam(0, &d), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(e->SetParam(0, 1.0), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(e->GetNamedParam("Curvature", &d), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(ParamName(e, 0).hr, DISP_E_PARAMNOTFOUND);
    // GetParamId still maps the name to 0 here, so its success does not prove that the segment has
    // the parameter.
    EXPECT_EQ(e->GetParamId("Curvature", &id), S_OK);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ClassName(e).text, "2DLine");
    e->Release();
}

TEST(LineElemWrapperTest, UnchangedCurvaturePushesNoState)
{
    auto arc = MakeArc(0.5);
    IElement* e = Wrap<LineElemWrapper>(arc.get());
    const int states = arc->GetStateCount();
    // A difference of 5e-11 counts as no change: the call succeeds, but the old value stays and no
    // state is added.
    EXPECT_EQ(e->SetParam(0, 0.5 + 5e-11), S_OK);
    EXPECT_EQ(arc->GetStateCount(), states);
    EXPECT_DOUBLE_EQ(arc->GetCurvature(), 0.5);
    e->Release();
}

TEST(LineElemWrapperTest, CurvatureWithoutValidArcIsRefusedAndKept)
{
    auto arc = MakeArc(0.5);
    IElement* e = Wrap<LineElemWrapper>(arc.get());
    // The chord is 2 long: no circle of radius 0.2 passes through both ends.
    EXPECT_EQ(e->SetParam(0, 5.0), HR_CHANGE_REFUSED);
    EXPECT_DOUBLE_EQ(arc->GetCurvature(), 0.5);
    e->Release();
}

TEST(LineElemWrapperTest, DeletedElementAnswersInternalError)
{
    auto arc = MakeArc(0.5);
    IElement* e = Wrap<LineElemWrapper>(arc.get());
    // The segment goes first; the wrapper must notice this and not reach into freed memory, yet
    // still count down to its own end.
    arc.reset();
    int count = 0;
    double d = 0.0;
    EXPECT_EQ(e->GetParamCount(&count), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetParam(0, 0.1), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ParamName(e, 0).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(ClassName(e).hr, ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->Release(), 0u);
}

TEST(LineElemWrapperTest, ReferenceCountingAndQueryInterface)
{
    auto line = MakeLine();
    IElement* e = Wrap<LineElemWrapper>(line.get());
    void* out = &out;
    EXPECT_EQ(e->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));
    // One reference from Wrap, one from the IUnknown query and one from AddRef make 3.
    EXPECT_EQ(e->AddRef(), 3u);
    EXPECT_EQ(e->Release(), 2u);
    // out still holds the face from the query above, so the null afterwards comes from the
    // refusal, which also adds no reference.
    EXPECT_EQ(e->QueryInterface(IID_I2DPoint, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(e->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->Release(), 1u);
    EXPECT_EQ(e->Release(), 0u);
    EXPECT_NE(line->GetStart(), nullptr);
}
