// The curve-editing model: its defaults, the curve it shows, its view volume and its drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "../elements/PrPointTestSupport.h"
#include "../primitives/GLCapture.h"
#include "DrawParams.h"
#include "IScreenMapper.h"
#include "ModPrPoint.h"
#include "ModelContext.h"
#include "RenderDC.h"

using prpoint_test::MakeAxis;
using prpoint_test::MakePoint;
using prpoint_test::PointPtr;

namespace {

// Curves are sampled a few pixels apart; this sets how many world units a pixel is.
class PixelMapper : public IScreenMapper {
public:
    explicit PixelMapper(double unitsPerPixel) : m_units(unitsPerPixel) {}
    // Screen rows grow downwards, so y changes sign: at 0.05 units a pixel, the point (20, 40)
    // becomes (1, -2).
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) override
    {
        *x = m_units * pt.x;
        *y = -m_units * pt.y;
        return TRUE;
    }

private:
    double m_units;
};

// The six values are the low and high ends for x, then y, then z.
void ExpectRanges(const CViewVolume& v, const double expected[6], double tol = 1e-12)
{
    double r[6];
    v.GetRanges(r);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], expected[i], tol) << "range value " << i;
}

TEST(ModPrPoint, NewModelMirrorsXAndShowsNothing)
{
    ModPrPoint model;
    EXPECT_EQ(model.GetOrientationSign(), -1);
    EXPECT_EQ(model.GetCurve(), nullptr);
    EXPECT_EQ(model.GetSampleCount(), 50);
    EXPECT_DOUBLE_EQ(model.GetMargin(), 0.02);
    // The step stays at -1 until SetCurve can derive one from an axis.
    EXPECT_DOUBLE_EQ(model.GetSampleStep(), -1.0);
    EXPECT_FALSE(model.IsShown());
    EXPECT_FALSE(model.IsHighlighted());
    EXPECT_EQ(model.GetAxialBase(), nullptr);
    EXPECT_TRUE(model.IsKindOf(RUNTIME_CLASS(CBaseModel)));
    EXPECT_STREQ(model.GetRuntimeClass()->m_lpszClassName, "ModPrPoint");
}

TEST(ModPrPoint, SetCurveTakesTheContextAxisItsStepAndTheCurveSelection)
{
    auto axis = MakeAxis(10.0, 2);
    PointPtr point(MakePoint(*axis, CPrPoint::kCartesian, {1, 2, 3}, {2, 4, 6}));
    point->SetSelected(true);
    ModPrPoint model;
    {
        // The axis is the context's only during SetCurve. The checks after the scope has closed
        // show that the model keeps the axis for itself.
        AxiBaseScope scope(axis.get());
        EXPECT_EQ(model.SetCurve(point.get()), nullptr);
    }
    EXPECT_EQ(model.GetAxialBase(), axis.get());
    // The axis length divided by the default 50 samples, here 0.2.
    EXPECT_DOUBLE_EQ(model.GetSampleStep(), 10.0 / 50);
    // The highlight was taken over from the curve, which was selected before the call.
    EXPECT_TRUE(model.IsHighlighted());
    EXPECT_TRUE(model.IsShown());
    EXPECT_DOUBLE_EQ(model.GetAxisStart(), 0.0);
    EXPECT_DOUBLE_EQ(model.GetAxisEnd(), 10.0);
}

TEST(ModPrPoint, SetCurveNullReturnsThePreviousCurveAndHidesIt)
{
    auto axis = MakeAxis(10.0, 1);
    PointPtr point(MakePoint(*axis, CPrPoint::kCartesian, {1, 3}, {2, 6}));
    ModPrPoint model;
    model.SetAxialBase(axis.get());
    model.SetCurve(point.get());
    ASSERT_TRUE(model.IsShown());
    // The model gives the old pointer back, and the test still holds the curve through point.
    EXPECT_EQ(model.SetCurve(nullptr), point.get());
    EXPECT_FALSE(model.IsShown());
    EXPECT_EQ(model.GetCurve(), nullptr);
    // Dropping the curve leaves the axis in place, so a later curve can use it.
    EXPECT_EQ(model.GetAxialBase(), axis.get());
}

TEST(ModPrPoint, AxisRangeComesFromItsOwnBaseElseFromTheContext)
{
    auto own = MakeAxis(4.0, 2);
    auto context = MakeAxis(7.0, 1);
    ModPrPoint model;
    AxiBaseScope scope(context.get());
    EXPECT_DOUBLE_EQ(model.GetAxisEnd(), 7.0);
    // The context still offers the axis of length 7, so the 4 below shows that the model's own
    // base wins.
    model.SetAxialBase(own.get());
    EXPECT_DOUBLE_EQ(model.GetAxisEnd(), 4.0);
    EXPECT_DOUBLE_EQ(model.GetAxisStart(), 0.0);
}

TEST(ModPrPoint, ViewVolumeOfACurveTable)
{
    auto axis = MakeAxis(10.0, 1);
    const struct {
        const char* name;
        int kind;
        double first[2];
        double second[2];
        // The 2 % equals the model's default margin. Cartesian z ends at 10 * 1.02 = 10.2. In the
        // polar case 5 % of the axis at each end gives -0.5 and 10.5, and the same factor turns
        // these into -0.51 and 10.71.
        double expected[6];
    } cases[] = {
        // Cartesian: x and y from the profiles' ranges, z the axis plus 2 %.
        {"cartesian", CPrPoint::kCartesian, {1, 3}, {2, 6}, {1, 3, 2, 6, 0, 10.2}},
        // Polar: radius 4 widened by 1.15 across, the axis plus 5 % of it along x.
        {"polar", CPrPoint::kPolar, {2, 4}, {0, 0.5}, {-0.51, 10.71, -4.6, 4.6, -4.6, 4.6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointPtr point(MakePoint(*axis, c.kind, {c.first[0], c.first[1]}, {c.second[0], c.second[1]}));
        ModPrPoint model;
        model.SetAxialBase(axis.get());
        model.SetCurve(point.get());
        CViewVolume out;
        model.ComputeViewVolume(out);
        ExpectRanges(out, c.expected, 1e-9);
        // RefreshCurve has to store the same volume that ComputeViewVolume hands to its caller.
        model.RefreshCurve();
        ExpectRanges(model.GetStoredViewVolume(), c.expected, 1e-9);
    }
}

TEST(ModPrPoint, BoundingBoxIsTheCurveBoxOverTheAxis)
{
    auto axis = MakeAxis(10.0, 1);
    PointPtr point(MakePoint(*axis, CPrPoint::kCartesian, {1, 3}, {2, 6}));
    ModPrPoint model;
    model.SetAxialBase(axis.get());
    model.SetCurve(point.get());
    CViewVolume box;
    model.GetBoundingBox(box);
    // Unlike the view volume, the box has no margin: z ends at 10, not at 10.2.
    const double expected[6] = {1, 3, 2, 6, 0, 10};
    ExpectRanges(box, expected, 1e-9);
}

class ModPrPointDrawTest : public GLCaptureTest {
protected:
    void SetUp() override
    {
        GLCaptureTest::SetUp();
        SetScale(12.0);
        axis = MakeAxis(10.0, 1);
        point.reset(MakePoint(*axis, CPrPoint::kCartesian, {1, 3}, {2, 6}));
        model.SetAxialBase(axis.get());
    }

    // Every captured vertex lies on the line x = 1 + 0.2 z, y = 2 + 0.4 z for z in [0, 10].
    static void ExpectOnTheCurve(const std::vector<CapturedPrimitive>& all)
    {
        int vertices = 0;
        double zMin = 1e9;
        double zMax = -1e9;
        for (const auto& p : all)
            for (const auto& v : p.v) {
                ++vertices;
                EXPECT_NEAR(v.p[0], 1.0 + 0.2 * v.p[2], 1e-2);
                EXPECT_NEAR(v.p[1], 2.0 + 0.4 * v.p[2], 1e-2);
                zMin = std::min(zMin, v.p[2]);
                zMax = std::max(zMax, v.p[2]);
            }
        EXPECT_GT(vertices, 1);
        // Points bunched in one place could still satisfy the line equation, so the extremes check
        // that the drawing reaches both ends of the axis. With no vertices, the starting values of
        // 1e9 and -1e9 fail here too.
        EXPECT_NEAR(zMin, 0.0, 1e-2);
        EXPECT_NEAR(zMax, 10.0, 1e-2);
    }

    // Declared before the curve and the model so that it is destroyed after them; the model is
    // given only a raw pointer to it.
    std::unique_ptr<CAxiBase> axis;
    PointPtr point;
    ModPrPoint model;
    CDrawParams params;
    // Must be declared before dc, which is constructed with its address.
    PixelMapper mapper{0.05};
    CRenderDC dc{&mapper};
};

TEST_F(ModPrPointDrawTest, WithoutACurveNothingIsDrawn)
{
    // Both the model and the context have an axis, so only the missing curve can explain an empty
    // capture.
    AxiBaseScope scope(axis.get());
    EXPECT_TRUE(Capture([&] { model.Draw(&dc, &params); }).empty());
    EXPECT_TRUE(Capture([&] { model.DrawHighlightPoint(5.0, &dc, &params); }).empty());
}

TEST_F(ModPrPointDrawTest, TheCurveDrawsItselfInBothOptionModes)
{
    model.SetCurve(point.get());
    AxiBaseScope scope(axis.get());
    // The option value may change how the curve is drawn, but the captured vertices must lie on
    // the same line over the whole axis.
    for (int options : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "options " << options);
        params.m_nOptions = options;
        ExpectOnTheCurve(Capture([&] { model.Draw(&dc, &params); }));
    }
}

TEST_F(ModPrPointDrawTest, HighlightPointIsTheCurvePointAtZInOrangeRed)
{
    model.SetCurve(point.get());
    AxiBaseScope scope(axis.get());
    // Switched on beforehand so that the check after the drawing can tell whether the call left
    // lighting as it found it.
    glEnable(GL_LIGHTING);
    const auto all = Capture([&] { model.DrawHighlightPoint(5.0, &dc, &params); });
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].token, static_cast<GLenum>(GL_POINT_TOKEN));
    // At z = 5 the line gives x = 1 + 0.2 * 5 = 2 and y = 2 + 0.4 * 5 = 4.
    EXPECT_NEAR(all[0].v[0].p[0], 2.0, 1e-2);
    EXPECT_NEAR(all[0].v[0].p[1], 4.0, 1e-2);
    EXPECT_NEAR(all[0].v[0].p[2], 5.0, 1e-2);
    EXPECT_NEAR(all[0].v[0].color[0], 1.0f, 1e-2);
    EXPECT_NEAR(all[0].v[0].color[1], 0.2f, 1e-2);
    EXPECT_NEAR(all[0].v[0].color[2], 0.0f, 1e-2);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    GLfloat size = 0;
    // The size must be back at GL's default of 1 after the call, so that the highlight does not
    // affect later points.
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_FLOAT_EQ(size, 1.0f);
    glDisable(GL_LIGHTING);
}

// A curve along z seen from the side: its pixel width is the model's width for the highlight.
class ModPrPointWidthTest : public OffscreenGL {};

TEST_F(ModPrPointWidthTest, WithTheOptionBitTheModelWidthOfTheHighlightDecides)
{
    auto axis = MakeAxis(10.0, 1);
    // Zero profiles put the curve on the z axis, which the projection below shows as a vertical
    // line in the centre of the image.
    PointPtr point(MakePoint(*axis, CPrPoint::kCartesian, {0, 0}, {0, 0}));
    const struct {
        int options;
        int drawStyle;
        bool highlight;
        int expectedWidth;
    } cases[] = {
        {2, 2, true, 5}, {2, 2, false, 1}, {2, 1, true, 1},  // style 1 asks the sampled curve
        {0, 2, true, 1},                                      // without the bit the caller's width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "options " << c.options << " style " << c.drawStyle << " highlight "
                                        << c.highlight);
        ModPrPoint model;
        model.SetAxialBase(axis.get());
        model.SetCurve(point.get());
        // Has to follow SetCurve, which takes over the curve's own selection and would overwrite
        // the flag.
        model.SetHighlight(c.highlight);
        // Three different widths let the measured one tell which was chosen: 5 is expected for the
        // highlight and 1 without it, while 3 would match no case.
        model.SetLineWidth(1, 3, 5);
        PixelMapper mapper(0.2);
        CRenderDC dc(&mapper);
        // A black line on the white background lets the count below treat a red value under 128 as
        // part of the line.
        dc.m_lineColors[CRenderDC::kNormalColor] = CGLColor(0.0f, 0.0f, 0.0f);
        CDrawParams params;
        params.m_nOptions = c.options;
        params.m_nDrawStyle = c.drawStyle;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The vertical range of -1 to 11 leaves one unit free beyond each end of the curve, and
        // its middle is z = 5.
        glOrtho(-3.2, 3.2, -1.0, 11.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90.0, 1.0, 0.0, 0.0);  // z up the screen
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // This is the caller's width: the case without the option bit must draw with it, and each
        // case must find it unchanged afterwards.
        glLineWidth(1.0f);
        {
            AxiBaseScope scope(axis.get());
            model.Draw(&dc, &params);
        }
        const DrawableImage image = Present();
        int width = 0;
        // Counts the dark pixels of the middle row, which crosses the line far from its ends, so
        // the count is the line's width in pixels.
        for (int x = 0; x < kWidth; ++x) width += image.Pixel(x, kHeight / 2)[0] < 128 ? 1 : 0;
        EXPECT_EQ(width, c.expectedWidth);
        GLfloat after = 0;
        glGetFloatv(GL_LINE_WIDTH, &after);
        EXPECT_FLOAT_EQ(after, 1.0f);
    }
}

}  // namespace
