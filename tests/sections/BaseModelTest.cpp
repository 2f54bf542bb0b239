#include <gtest/gtest.h>

#include "CArchive.h"
#include "CMemFile.h"
#include "DrawParams.h"
#include "Model.h"
#include "NumericConstants.h"
#include "OffscreenGL.h"
#include "RenderDC.h"

namespace {

// A model whose bounding box the test chooses.
class BoxModel : public CBaseModel {
public:
    explicit BoxModel(const double ranges[6]) { box.SetRanges(ranges); }
    // ComputeViewVolume reaches this override, so the box passed to the constructor decides what
    // is fitted.
    void GetBoundingBox(CViewVolume& out) override { out.Assign(box); }
    CViewVolume box;
};

// Records what reaches a model through AttachView.
class AttachRecorder : public CBaseModel {
public:
    // Records the call and then passes it on to the base, which stores the engine; without that
    // the later GetViewEngine check would fail.
    bool AttachView(HDC hdc, HGLRC hglrc, IModelViewLink* engine) override
    {
        ++calls;
        lastDC = hdc;
        lastRC = hglrc;
        return CBaseModel::AttachView(hdc, hglrc, engine);
    }
    int calls = 0;
    HDC lastDC = nullptr;
    HGLRC lastRC = nullptr;
};

// An engine stand-in that shows a fixed box.
class FixedView : public IModelViewLink {
public:
    void GetViewVolume(CViewVolume& out) override { out.Assign(shown); }
    CViewVolume shown;
};

void ExpectRanges(const CViewVolume& v, const double expected[6])
{
    double r[6];
    v.GetRanges(r);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], expected[i], 1e-12) << "range value " << i;
}

// Alpha is expected to be 1 for each colour compared here.
void ExpectColor(const CGLColor& c, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(BaseModel, FitAddsTheMarginInXAndYAndADepthOfFiveTimesTheLargestCoordinate)
{
    const double box[6] = {0, 2, 0, 4, 0, 1};
    BoxModel model(box);
    CViewVolume fitted;
    model.ComputeViewVolume(fitted);
    // The margin is 15 percent of the extent on either side: 0.3 for x with extent 2, 0.6 for y
    // with extent 4. The largest coordinate is then 4.6, and five times that gives a depth of -23
    // to 23, which replaces the z range of the box.
    const double expected[6] = {-0.3, 2.3, -0.6, 4.6, -23.0, 23.0};
    ExpectRanges(fitted, expected);

    // The model's own view volume stays the plain box, without margin or depth.
    CViewVolume stored;
    model.GetViewVolume(stored);
    ExpectRanges(stored, box);
}

TEST(BaseModel, FitKeepsAnUnboundedAxisAndInflatesAFlatOne)
{
    // x has one unbounded end and gets no margin at all, so even its finite end stays exactly 0. y
    // is flat at 1 and must come out with a positive extent, still centred on 1.
    const double box[6] = {0, num::kUnbounded, 1, 1, 0, 2};
    BoxModel model(box);
    CViewVolume fitted;
    model.ComputeViewVolume(fitted);
    double r[6];
    fitted.GetRanges(r);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], num::kUnbounded);
    EXPECT_LT(r[2], r[3]) << "a flat y axis is inflated before the margin";
    EXPECT_NEAR((r[2] + r[3]) * 0.5, 1.0, 1e-12);
}

TEST(BaseModel, BaseDefaults)
{
    CBaseModel model;
    CViewVolume bounds;
    model.GetBoundingBox(bounds);
    const double unit[6] = {0, 1, 0, 1, 0, 1};
    ExpectRanges(bounds, unit);
    EXPECT_FALSE(model.IsSolid());
    EXPECT_EQ(model.GetRenderMode(), CBaseModel::kRenderSolid);
    EXPECT_EQ(model.GetOrientationSign(), 1);
    EXPECT_TRUE(model.IsGlobalAxesShown());
    EXPECT_EQ(model.ReservedValue(), 0.0);
    EXPECT_EQ(model.GetViewEngine(), nullptr);
    EXPECT_EQ(model.GetLights().GetCount(), 0);

    // The first argument picks the set and the second the index within it. The colour test below
    // shows that set 0 feeds the points and set 1 the lines.
    ExpectColor(model.GetColor(0, 0), 0, 0, 0);
    ExpectColor(model.GetColor(0, 1), 1.0f, 0.8f, 0);
    ExpectColor(model.GetColor(0, 2), 0.7f, 0.7f, 0.7f);
    ExpectColor(model.GetColor(0, 3), 0, 1.0f, 0.2f);
    ExpectColor(model.GetColor(1, 1), 0, 0, 0);
    ExpectColor(model.GetColor(1, 3), 0, 1.0f, 0);
    for (int i : {0, 1, 3}) EXPECT_EQ(model.GetLineWidth(i), 1);
}

TEST(BaseModel, OrientationSignFollowsTheSignOfItsArgument)
{
    struct Case {
        int start;
        int argument;
        int expected;
    };
    // Only the sign of the argument counts, so -7 gives -1 and 5 gives 1. Zero keeps the present
    // sign, which is why each case needs a start value.
    const Case cases[] = {{1, 0, 1}, {-1, 0, -1}, {1, -7, -1}, {-1, 5, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        CBaseModel model;
        model.SetOrientationSign(c.start);
        model.SetOrientationSign(c.argument);
        EXPECT_EQ(model.GetOrientationSign(), c.expected) << c.start << " then " << c.argument;
    }
}

TEST(BaseModel, ColoursAndWidthsReachTheRenderDC)
{
    CBaseModel model;
    model.SetColor(0, 1, CGLColor(0.1f, 0.2f, 0.3f));
    model.SetColor(1, 3, CGLColor(0.4f, 0.5f, 0.6f));
    model.SetColor(2, 1, CGLColor(0.9f, 0.9f, 0.9f));  // no such set
    model.SetColor(0, 4, CGLColor(0.9f, 0.9f, 0.9f));  // no such index
    model.SetLineWidth(7, 3, 5);                       // the set is not used
    CRenderDC dc;
    model.SetupRenderDC(&dc);
    ExpectColor(dc.m_pointColors[1], 0.1f, 0.2f, 0.3f);
    ExpectColor(dc.m_lineColors[3], 0.4f, 0.5f, 0.6f);
    // Still the default black: the colour sent to the missing set did not spill into the line
    // colours.
    ExpectColor(dc.m_lineColors[1], 0, 0, 0);
    ExpectColor(dc.m_pointColors[3], 0, 1.0f, 0.2f);
    EXPECT_EQ(dc.m_lineWidths[3], 5);
    EXPECT_EQ(dc.m_lineWidths[1], 1);
    // A null DC is accepted; the test passes by returning from the call.
    model.SetupRenderDC(nullptr);
}

TEST(BaseModel, AttachViewReachesEveryAttachedModel)
{
    CBaseModel model;
    AttachRecorder first;
    AttachRecorder second;
    model.GetAttachedModels().Add(&first);
    model.GetAttachedModels().Add(&second);
    FixedView view;
    // Made-up handle values. They are only compared here, so no window or context is needed.
    auto* hdc = reinterpret_cast<HDC>(0x10);
    auto* hglrc = reinterpret_cast<HGLRC>(0x20);
    EXPECT_TRUE(model.AttachView(hdc, hglrc, &view));
    EXPECT_EQ(model.GetViewEngine(), &view);
    for (AttachRecorder* m : {&first, &second}) {
        EXPECT_EQ(m->calls, 1);
        EXPECT_EQ(m->lastDC, hdc);
        EXPECT_EQ(m->lastRC, hglrc);
        EXPECT_EQ(m->GetViewEngine(), &view);
    }
}

TEST(BaseModel, AxesSizeFromTheModelExtentOrFromTheEngineDepth)
{
    const double box[6] = {0, 2, 0, 4, 0, 1};
    BoxModel model(box);
    CViewVolume fitted;
    model.ComputeViewVolume(fitted);
    // No engine is attached yet, so each axis gets 0.7 of the model's extent along it: 1.4, 2.8
    // and 0.7.
    model.UpdateAxesSize(3);
    EXPECT_NEAR(model.GetAxesFrame().lengths[0], 1.4, 1e-12);
    EXPECT_NEAR(model.GetAxesFrame().lengths[1], 2.8, 1e-12);
    EXPECT_NEAR(model.GetAxesFrame().lengths[2], 0.7, 1e-12);

    FixedView view;
    const double shown[6] = {-9, 9, -9, 9, -20, 20};
    view.shown.SetRanges(shown);
    model.AttachView(nullptr, nullptr, &view);
    // With an engine the three lengths are equal and come from the shown depth: -20 to 20 is 40
    // deep, and a tenth of that is 4. The model's own extents no longer matter.
    model.UpdateAxesSize(3);
    for (double length : model.GetAxesFrame().lengths) EXPECT_NEAR(length, 4.0, 1e-12);
}

TEST(BaseModel, LightsAreSerialisedWithTheGivenSchema)
{
    CBaseModel written;
    written.GetLights().SetCount(2);
    CMemFile file;
    {
        // The archive writes through a buffer, so it is closed and goes out of scope before the
        // bytes are taken from the file.
        CArchive ar(&file, CArchive::store);
        written.SerializeLights(ar, ZNLight::kSchema);
        ar.Close();
    }
    std::vector<BYTE> bytes = file.Detach();
    // Stops the test here, since loading from an empty buffer would say nothing about the lights.
    ASSERT_FALSE(bytes.empty());
    CMemFile in(std::move(bytes));
    CBaseModel read;
    CArchive ar(&in, CArchive::load);
    read.SerializeLights(ar, ZNLight::kSchema);
    EXPECT_EQ(read.GetLights().GetCount(), 2);
}

// The tests on this fixture issue GL calls directly and therefore need the current context that
// its base sets up.
class BaseModelDrawing : public OffscreenGL {};

TEST_F(BaseModelDrawing, OnlyRenderType3DrawsTheGlobalAxes)
{
    CBaseModel model;
    CViewVolume fitted;
    model.ComputeViewVolume(fitted);
    model.UpdateAxesSize(3);  // unit box: 0.7 on every axis
    // White has full green and blue as well, so the cleared background is not counted as red.
    const auto isRed = [](const Rgba& p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    // Type 3 comes first, so the later passes would find its axes again if the buffer were not
    // cleared each time.
    for (int renderType : {3, 2, 0}) {
        CDrawParams params;
        params.m_nRenderType = renderType;
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        model.Draw(nullptr, &params);
        const int red = CountPixels(Present(), isRed);
        if (renderType == 3)
            EXPECT_GT(red, 10);
        else
            EXPECT_EQ(red, 0) << "render type " << renderType;
    }
    model.ShowGlobalAxes(false);
    EXPECT_FALSE(model.IsGlobalAxesShown());
    CDrawParams params;
    glClear(GL_COLOR_BUFFER_BIT);
    model.Draw(nullptr, &params);
    EXPECT_EQ(CountPixels(Present(), isRed), 0);
}

TEST_F(BaseModelDrawing, ApplyLineWidthOnlyInMode1)
{
    CBaseModel model;
    model.SetLineWidth(0, 1, 3);
    // Sets a known width different from the model's 3, so the next check can tell that mode 0 left
    // the GL state alone.
    glLineWidth(1.0f);
    model.ApplyLineWidth(0, 1);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    model.ApplyLineWidth(1, 1);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
}

}  // namespace
