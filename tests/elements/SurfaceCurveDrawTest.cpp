// Drawing of surface curves and their strips, read back through OpenGL feedback and selection.
#include <algorithm>
#include <cmath>

#include "AxiPoint3D.h"
#include "CLnPoint.h"
#include "CLnPointStrip.h"
#include "DrawParams.h"
#include "IScreenMapper.h"
#include "OffscreenGL.h"
#include "RenderDC.h"
#include "SurfaceCurveTestSupport.h"

namespace {

// One window pixel is kWorldPerPixel world units.
constexpr double kWorldPerPixel = 0.01;

// Window y grows downwards and world y upwards, hence the sign change. The scale is the same on
// both axes, so 3 pixels are 0.03 world units in either direction.
class PixelMapper : public IScreenMapper {
public:
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) override
    {
        *x = pt.x * kWorldPerPixel;
        *y = -pt.y * kWorldPerPixel;
        return TRUE;
    }
};

// Gives each test a GL context, a current axial base with three knots and an empty strip, which
// BuildStrip fills. The order of the members matters: the mapper exists before the device context
// that takes its address, and the strip is destroyed before the base it was built over.
class SurfaceCurveDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        base = axial_test::MakeBase({0.0, 0.5, 1.0});
        g_modelContext.axiBase = base.get();
        g_modelContext.pixelStep = 3;
        dc.m_lineColors[CRenderDC::kNormalColor] = CGLColor(1.0f, 0.0f, 0.0f);
        dc.m_lineColors[CRenderDC::kHighlightColor] = CGLColor(0.0f, 1.0f, 0.0f);
    }

    // A strip of two curves with x from -0.5 to 0.5 and y 0.25 over knots 0, 0.5 and 1.
    void BuildStrip()
    {
        strip.Resize(2);
        for (int i = 0; i < 2; ++i) {
            auto* x = CreateAxiElement(0, CAxiPointBase::kRealKind, i, CAxiLine::kOwnedPoints);
            auto* y = CreateAxiElement(0, CAxiPointBase::kRealKind, i, CAxiLine::kOwnedPoints);
            // Curve 0 runs from -0.5 to 0 and curve 1 from 0 to 0.5, so they meet at x = 0.
            x->GetStart()->SetValue(-0.5 + 0.5 * i, false);
            x->GetEnd()->SetValue(0.5 * i, false);
            y->GetStart()->SetValue(0.25, false);
            y->GetEnd()->SetValue(0.25, false);
            strip.GetCurve(i)->SetElements(x, y, true);
        }
        // Linking comes last, when both curves have their elements and so their end points.
        strip.LinkKnots();
    }

    // Window x of a world x under the identity projection.
    static double WindowX(double x) { return (x + 1.0) * kWidth / 2; }

    ModelContextScope context;
    std::unique_ptr<CAxiBase> base;
    PixelMapper mapper;
    CRenderDC dc{&mapper};
    CDrawParams params;
    CLnPointStrip strip;
};

}  // namespace

TEST_F(SurfaceCurveDrawTest, CurveIsAStripOfPointsPixelStepsApart)
{
    BuildStrip();
    CLnPoint& c = *strip.GetCurve(0);
    const double length = c.GetTotalLength();
    const auto lines = Feedback(GL_3D, [&] { c.Draw(&dc, &params); });
    // Steps of 3 pixels (0.03 world) from u = 0, then the end.
    const int expected = static_cast<int>(std::ceil(length / (3 * kWorldPerPixel)));
    // Rounding up counts the shorter last piece: a length of 0.5 would give 0.5 / 0.03 = 16.7, so
    // 17 lines.
    ASSERT_EQ(static_cast<int>(lines.size()), expected);
    EXPECT_NEAR(lines.front().vertices[0].position[0], WindowX(-0.5), 1e-3);
    EXPECT_NEAR(lines.back().vertices[1].position[0], WindowX(0.0), 1e-3);
    // Without a pixel size (no engine) nothing is drawn.
    CRenderDC detached;
    EXPECT_TRUE(Feedback(GL_3D, [&] { c.Draw(&detached, &params); }).empty());
}

TEST_F(SurfaceCurveDrawTest, SelectedCurvesHighlightUnlessAKnotIsSelected)
{
    BuildStrip();
    strip.GetCurve(1)->SetSelected(true);
    params.m_nDrawStyle = 2;  // no knots
    // Returns the green channel of each primitive's first vertex in drawing order. The normal
    // colour is pure red and the highlight pure green, so 0 means normal and 1 highlighted; with
    // knots switched off, the front value comes from curve 0 and the back value from curve 1.
    const auto colours = [&] {
        std::vector<float> green;
        for (const auto& p : Feedback(GL_3D_COLOR, [&] { strip.Draw(&dc, &params); })) {
            green.push_back(p.vertices[0].color[1]);
        }
        return green;
    };
    auto green = colours();
    ASSERT_FALSE(green.empty());
    EXPECT_EQ(green.front(), 0.0f);
    EXPECT_EQ(green.back(), 1.0f);
    // Curve 1 stays selected throughout; the selected knot alone takes the highlight away.
    strip.GetKnot(0)->SetSelected(true);
    green = colours();
    EXPECT_TRUE(std::all_of(green.begin(), green.end(), [](float g) { return g == 0.0f; }));
    // The knot is deselected first, so that only the cleared options can explain the missing
    // highlight in the last check.
    strip.GetKnot(0)->SetSelected(false);
    params.m_nOptions = 0;
    green = colours();
    EXPECT_TRUE(std::all_of(green.begin(), green.end(), [](float g) { return g == 0.0f; }));
}

TEST_F(SurfaceCurveDrawTest, PickModeNamesKnotsAndCurves)
{
    BuildStrip();
    struct Case {
        int mode, style;
        bool knots, names;
    };
    // Modes 1 and 3 draw knots in style 1, but only mode 1 gives names. Style 2 drops the knots
    // and keeps the curve names, and mode 0 has neither.
    const Case cases[] = {{1, 1, true, true}, {3, 1, true, false}, {1, 2, false, true}, {0, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.style);
        params.m_nInteractionMode = c.mode;
        params.m_nDrawStyle = c.style;
        const auto prims = Feedback(GL_3D, [&] { strip.Draw(&dc, &params); });
        const auto points = std::count_if(prims.begin(), prims.end(), [](const auto& p) { return p.token == GL_POINT_TOKEN; });
        // Two curves joined at the middle knot have three knots, not four.
        EXPECT_EQ(points, c.knots ? 3 : 0);
        // OpenGL feedback and selection are separate render modes, so the strip is drawn once for
        // each.
        const auto hits = Select([&] { strip.Draw(&dc, &params); });
        std::vector<GLuint> names;
        // A hit carries the whole name stack, so the stacks are flattened before searching for one
        // element.
        for (const auto& h : hits) names.insert(names.end(), h.names.begin(), h.names.end());
        const auto named = [&](const CElem* e) {
            return std::find(names.begin(), names.end(), CElem::PickNameOf(e)) != names.end();
        };
        EXPECT_EQ(named(strip.GetCurve(0)), c.names);
        // A knot that is not drawn cannot be hit, so it needs both conditions.
        EXPECT_EQ(named(strip.GetKnot(2)), c.names && c.knots);
    }
}
