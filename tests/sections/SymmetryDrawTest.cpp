// Symmetries on the headless OpenGL back end: a quad drawn after one step of each kind lands
// where the transform puts it, and the markers show only when the symmetry is visible.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "../primitives/GLCapture.h"
#include "AxialSymmetry.h"
#include "DrawParams.h"
#include "IBoundsSource.h"
#include "MirrorSymmetry.h"
#include "OffscreenGL.h"
#include "RenderDC.h"
#include "SymmetryPtr.h"
#include "TranslationSymmetry.h"
#include "ViewVolume.h"

namespace {

using Point2 = std::array<double, 2>;

// The quad spans 0.4 to 0.6 in x and 0.15 to 0.35 in y, clear of both axes and of the line x = y,
// so turns and mirrors about them move it to a separate place.
constexpr double kQuadHalfSize = 0.1;
constexpr Point2 kQuadCentre = {0.5, 0.25};
// Half a pixel of the 64-pixel drawable in normalised device coordinates: a line there runs
// through the centres of one pixel row.
constexpr double kHalfPixel = 1.0 / 64.0;

// The model whose box the render DC hands to the markers.
class FixedBounds : public IBoundsSource {
public:
    FixedBounds(double x, double y, double z) { m_box.SetRanges(std::array<double, 6>{-x / 2, x / 2, -y / 2, y / 2, -z / 2, z / 2}.data()); }
    void GetBoundingBox(CViewVolume& out) override { out = m_box; }

private:
    CViewVolume m_box;
};

Symmetry* Translation(double x, double y, double z)
{
    auto* s = new TranslationSymmetry;
    s->SetVector(x, y, z);
    return s;
}

// A repeat count of n also sets the angle to a full turn divided by n + 1, so 3 gives quarter
// turns: the original and three copies fill the circle.
Symmetry* Rotation(const StraightLine& axis, int repeatCount)
{
    auto* s = new AxialSymmetry;
    s->SetAxis(axis);
    s->SetRepeatCount(repeatCount);
    return s;
}

// The line's direction is the plane's normal, so (1, 0, 0) through x = 0.1 is the plane x = 0.1.
Symmetry* Mirror(const StraightLine& plane)
{
    auto* s = new MirrorSymmetry;
    s->SetPlane(plane);
    return s;
}

StraightLine LineThrough(double px, double py, double pz, double dx, double dy, double dz)
{
    StraightLine line(dx, dy, dz);
    line.SetPoint(px, py, pz);
    return line;
}

class SymmetryDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Maps -1 to 1 onto the pixels, so 0.5 gives column 48 of 64. A coordinate of exactly 1 would
    // fall one past the last pixel.
    static int Column(double x) { return static_cast<int>((x + 1.0) * kWidth / 2); }
    static int Row(double y) { return static_cast<int>((y + 1.0) * kHeight / 2); }

    Rgba At(const Point2& p) { return PixelAfterFinish(Column(p[0]), Row(p[1])); }

    static void DrawQuad()
    {
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3d(kQuadCentre[0] - kQuadHalfSize, kQuadCentre[1] - kQuadHalfSize, 0);
        glVertex3d(kQuadCentre[0] + kQuadHalfSize, kQuadCentre[1] - kQuadHalfSize, 0);
        glVertex3d(kQuadCentre[0] + kQuadHalfSize, kQuadCentre[1] + kQuadHalfSize, 0);
        glVertex3d(kQuadCentre[0] - kQuadHalfSize, kQuadCentre[1] + kQuadHalfSize, 0);
        glEnd();
    }

    // Counts pixels with any colour at all, so a dim or blended marker counts too. Alpha is
    // ignored.
    int CountLit()
    {
        glFinish();
        std::vector<BYTE> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
        return lit;
    }

    // The render DC is new on each call and only borrows bounds, which must outlive the call.
    void DrawMarkerOf(Symmetry& s, IBoundsSource* bounds)
    {
        CRenderDC dc;
        dc.m_pModel = bounds;
        CDrawParams params;
        s.DrawMarker(&dc, &params);
    }
};

bool IsBlack(const offscreen_gl::Rgba& p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

bool IsWhite(const offscreen_gl::Rgba& p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

}  // namespace

TEST_F(SymmetryDrawTest, QuadLandsWhereTheStepsPutIt)
{
    struct Case {
        const char* label;
        std::function<Symmetry*()> make;
        int steps;
        Point2 centre;
    };
    // The quarter turn about (0.25, 0) takes the offset (0.25, 0.25) to (-0.25, 0.25), hence the
    // centre (0, 0.25). The mirror in x = 0.1 sends 0.5 to 2 x 0.1 - 0.5 = -0.3. A new axial
    // symmetry has one repeat and so makes a half turn.
    const Case cases[] = {
        {"generic", [] { return new Symmetry; }, 1, {0.5, 0.25}},
        {"translation", [] { return Translation(-0.75, 0.5, 0); }, 1, {-0.25, 0.75}},
        {"translation twice", [] { return Translation(-0.5, 0, 0); }, 2, {-0.5, 0.25}},
        {"half turn about z", [] { return new AxialSymmetry; }, 1, {-0.5, -0.25}},
        {"quarter turn about a shifted axis", [] { return Rotation(LineThrough(0.25, 0, 0, 0, 0, 1), 3); }, 1, {0.0, 0.25}},
        {"quarter turn twice", [] { return Rotation(LineThrough(0, 0, 0, 0, 0, 1), 3); }, 2, {-0.5, -0.25}},
        {"mirror in x = 0", [] { return new MirrorSymmetry; }, 1, {-0.5, 0.25}},
        {"mirror in x = 0.1", [] { return Mirror(LineThrough(0.1, 0, 0, 1, 0, 0)); }, 1, {-0.3, 0.25}},
        {"mirror in x = y", [] { return Mirror(LineThrough(0, 0, 0, 1, -1, 0)); }, 1, {0.25, 0.5}},
        {"mirror twice is the identity", [] { return Mirror(LineThrough(0.1, 0, 0, 1, 0, 0)); }, 2, {0.5, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        glClear(GL_COLOR_BUFFER_BIT);
        SymmetryPtr s(c.make());
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // Each ApplyGL multiplies onto the current matrix, so two calls are two steps; the push
        // and pop keep them out of the next case.
        for (int i = 0; i < c.steps; ++i) s->ApplyGL();
        DrawQuad();
        glPopMatrix();
        EXPECT_TRUE(IsWhite(At(c.centre)));
        const bool moved = c.centre != kQuadCentre;
        // A moved quad must also be gone from its old place, while an unmoved one must still be
        // there.
        EXPECT_EQ(IsWhite(At(kQuadCentre)), !moved);
        // The whole quad and nothing else: 0.2 x 0.2 of the 2 x 2 drawable.
        EXPECT_NEAR(CountLit(), kWidth * kHeight / 100, kWidth / 2);
    }
}

// The GL step and the point step agree: the centre moved by TransformPoint is where the quad is.
TEST_F(SymmetryDrawTest, TransformPointMatchesApplyGL)
{
    // A repeat count of 5 turns by 60 degrees. The results have to stay inside the drawable to be
    // read back: the mirror, for example, has the centre 0.34 from its plane and moves it to about
    // (0.092, -0.294).
    std::vector<SymmetryPtr> symmetries;
    symmetries.emplace_back(Rotation(LineThrough(-0.2, 0.1, 0, 0, 0, 1), 5));
    symmetries.emplace_back(Mirror(LineThrough(0.0, 0.2, 0, 0.6, 0.8, 0)));
    symmetries.emplace_back(Translation(-0.6, -0.3, 0.0));
    for (const SymmetryPtr& s : symmetries) {
        SCOPED_TRACE(s->GetRuntimeClass()->m_lpszClassName);
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        s->ApplyGL();
        DrawQuad();
        glPopMatrix();
        // SMat counts its elements from 1, so centre(1) is x and centre(2) is y once
        // TransformPoint has changed the point in place.
        SMat centre(kQuadCentre[0], kQuadCentre[1], 0.0);
        s->TransformPoint(centre);
        EXPECT_TRUE(IsWhite(At({centre(1), centre(2)})));
    }
}

TEST_F(SymmetryDrawTest, AxialMarkerIsAnArrowAlongTheAxisWhenVisible)
{
    // If z counted, the shaft would be 1.15 x 3 = 3.45 long and would light the pixel tested at x
    // = 0.75.
    FixedBounds bounds(0.2, 0.5, 3.0);  // z is not counted
    AxialSymmetry s;
    s.SetAxis(LineThrough(0, kHalfPixel, 0, 1, 0, 0));
    DrawMarkerOf(s, &bounds);
    EXPECT_EQ(CountLit(), 0);

    s.SetVisible(true);
    DrawMarkerOf(s, &bounds);
    const Rgba onShaft = At({0.4, kHalfPixel});
    EXPECT_EQ(onShaft[0], 0);
    EXPECT_NEAR(onShaft[1], 26, 1);  // 0.1 of full green and blue
    EXPECT_NEAR(onShaft[2], 26, 1);
    EXPECT_TRUE(IsBlack(At({0.75, kHalfPixel})));  // past 1.15 x 0.5 and its cone
    EXPECT_TRUE(IsBlack(At({-0.3, kHalfPixel})));  // it starts at the axis point
    EXPECT_TRUE(IsBlack(At({0.4, 0.3})));
}

TEST_F(SymmetryDrawTest, MirrorMarkerIsADiscOnThePlaneAsLargeAsTheModel)
{
    FixedBounds bounds(0.2, 0.5, 0.1);
    MirrorSymmetry s;
    // The normal points along the line of sight, so the disc is seen face on.
    s.SetPlane(LineThrough(0, 0, 0, 0, 0, 1));
    DrawMarkerOf(s, &bounds);
    EXPECT_EQ(CountLit(), 0);

    s.SetVisible(true);
    DrawMarkerOf(s, &bounds);
    // This point is 0.43 from the centre, inside the radius. The one at (0.35, -0.42) is 0.55
    // away, outside the disc but inside a square of the same half width, so it tells the two
    // shapes apart.
    const Rgba inside = At({0.42, 0.1});
    EXPECT_GT(inside[0], 0);
    EXPECT_EQ(inside[0], inside[1]);  // the marker's yellow, blended
    EXPECT_EQ(inside[2], 0);
    EXPECT_TRUE(IsBlack(At({0.35, -0.42})));  // radius 0.5 is the largest extent
    EXPECT_TRUE(IsBlack(At({0.6, 0.0})));
}

TEST_F(SymmetryDrawTest, KindsWithoutAMarkerDrawNothing)
{
    FixedBounds bounds(1, 1, 1);
    std::vector<SymmetryPtr> symmetries;
    symmetries.emplace_back(new Symmetry);
    symmetries.emplace_back(new TranslationSymmetry);
    for (const SymmetryPtr& s : symmetries) {
        // Visible is set so that an empty picture comes from the kind itself and not from the
        // hidden state.
        s->SetVisible(true);
        DrawMarkerOf(*s, &bounds);
    }
    EXPECT_EQ(CountLit(), 0);
}

// ---- the arrow's length, read back through feedback ----

class SymmetryMarkerCaptureTest : public GLCaptureTest {};

TEST_F(SymmetryMarkerCaptureTest, ArrowLengthIs1Point15TimesTheLargerPlanExtent)
{
    struct Case {
        std::array<double, 3> extents;
        double length;
    };
    // 1.15 x 0.5 = 0.575 with y the larger extent, and 1.15 x 0.6 = 0.69 with x the larger; the z
    // of 9 in the first case must have no effect.
    const Case cases[] = {{{0.2, 0.5, 9.0}, 0.575}, {{0.6, 0.1, 0.0}, 0.69}};
    for (const Case& c : cases) {
        FixedBounds bounds(c.extents[0], c.extents[1], c.extents[2]);
        AxialSymmetry s;
        s.SetVisible(true);
        s.SetAxis(LineThrough(0.1, 0.2, 0, 1, 0, 0));
        const auto primitives = Capture([&] {
            CRenderDC dc;
            dc.m_pModel = &bounds;
            CDrawParams params;
            s.DrawMarker(&dc, &params);
        });
        ASSERT_FALSE(primitives.empty());
        // The shaft has to be the first thing the marker draws. OpenGL feedback gives a line
        // segment either token, the reset one when the stipple pattern restarts.
        const CapturedPrimitive& shaft = primitives.front();
        ASSERT_TRUE(shaft.token == GL_LINE_TOKEN || shaft.token == GL_LINE_RESET_TOKEN) << shaft.token;
        EXPECT_NEAR(shaft.v[0].p[0], 0.1, 1e-6);
        EXPECT_NEAR(shaft.v[1].p[0], 0.1 + c.length, 1e-6);
        EXPECT_NEAR(shaft.v[1].p[1], 0.2, 1e-6);
    }
}
