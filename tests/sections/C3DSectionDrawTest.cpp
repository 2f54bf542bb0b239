// A meshed swept section drawn on the headless back end and read back as pixels, looking down
// its axis: solid, its cover fills the circle; as a wire frame only its cell edges are drawn;
// outside the circle the background stays. Built from a section kind's settings, its own outline
// fills the view instead. Lit and seen from aside, the solid pass of the cells and of
// the covers gives the pixels of their triangles sent one by one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "../fixtures/OffscreenGL.h"
#include "C2DPoint.h"
#include "CCellColumn.h"
#include "CCellFree.h"
#include "CCellQuad.h"
#include "CVertex.h"
#include "DrawParams.h"
#include "MeshFacet.h"
#include "MeshTriangle.h"
#include "PlanarCellSection.h"
#include "RenderBits.h"
#include "RenderDC.h"
#include "SectionKindSettings.h"
#include "SweptTestSupport.h"

using namespace render_bits;
using namespace swept_test;

namespace {

// World units across half the drawable: a point (x, y) lands on pixel ((x / kHalf + 1) 32, ...).
constexpr double kHalf = 12.0;

class SweptDrawTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        RegisterOutlineTypes();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalf, kHalf, -kHalf, kHalf, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        section.SetShowLocalAxes(false);
        section.SetUseColor(true);
        section.GetColors().SetColor(CGLColor(1.0f, 0.0f, 0.0f), CColorPair::kNormal);
        ASSERT_TRUE(section.BuildDefault());
        ASSERT_TRUE(section.Update(true));
        section.BuildMesh();
    }

    bool RedAt(double x, double y)
    {
        const Rgba p = PixelAfterFinish(static_cast<int>((x / kHalf + 1) * 32), static_cast<int>((y / kHalf + 1) * 32));
        return p[0] > 100 && p[1] < 40 && p[2] < 40;
    }

    // Pixels the drawing lit, whatever their colour.
    int LitPixels()
    {
        int n = 0;
        for (int i = 0; i < kWidth; ++i)
            for (int j = 0; j < kHeight; ++j) {
                const Rgba p = PixelAfterFinish(i, j);
                n += p[0] > 60 || p[1] > 60 || p[2] > 60 ? 1 : 0;
            }
        return n;
    }

    int RedPixels()
    {
        int n = 0;
        for (int i = 0; i < kWidth; ++i)
            for (int j = 0; j < kHeight; ++j) {
                const Rgba p = PixelAfterFinish(i, j);
                n += p[0] > 100 && p[1] < 40 && p[2] < 40 ? 1 : 0;
            }
        return n;
    }

    void Draw(int renderBits)
    {
        params.SetRenderMode(renderBits);
        section.Draw(&dc, &params);
    }

    section_test::PublishedValuesScope published;
    C3DSection section;
    CRenderDC dc;
    CDrawParams params;
};

TEST_F(SweptDrawTest, SolidFillsTheCircleAndNothingElse)
{
    Draw(kSurface);
    EXPECT_TRUE(RedAt(0.0, 0.0));
    EXPECT_TRUE(RedAt(6.0, -4.0));
    EXPECT_TRUE(RedAt(-7.0, 6.0));
    EXPECT_FALSE(RedAt(11.0, 11.0));
    EXPECT_FALSE(RedAt(-11.0, -11.0));
    // Within a pixel or two of the circle's area, pi 10^2 of (2 12)^2 pixels' worth.
    const double expected = kPi * 100 / (4 * kHalf * kHalf) * kWidth * kHeight;
    EXPECT_NEAR(RedPixels(), expected, 0.08 * expected);
}

// Four straight elements on a circle of radius 6: a square standing on its corners (6, 0),
// (0, 6), (-6, 0) and (0, -6), its covers filling |x| + |y| <= 6.
TEST_F(SweptDrawTest, SquareFromSettingsFillsItsOwnOutline)
{
    SectionKindSettings settings;
    settings.m_elementCount = 4;
    settings.m_elementKind = SectionKindSettings::straight;
    settings.m_radius = 6.0;
    ASSERT_TRUE(section.CreateFromParams(&settings));
    section.BuildMesh();
    ASSERT_TRUE(section.IsMeshBuilt());
    Draw(kSurface);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.5}, {-1.5, 3.5}, {2.0, -2.0}}) {
        EXPECT_TRUE(RedAt(x, y)) << "(" << x << ", " << y << ")";
    }
    // Inside the default circle of radius 10, outside the square.
    for (const auto& [x, y] : {std::pair{4.0, 4.0}, {-4.0, -4.0}, {7.5, 0.0}, {0.0, -7.5}}) {
        EXPECT_FALSE(RedAt(x, y)) << "(" << x << ", " << y << ")";
    }
    // The square's area, 2 6^2, of (2 12)^2 pixels' worth.
    const double expected = 72.0 / (4 * kHalf * kHalf) * kWidth * kHeight;
    EXPECT_NEAR(RedPixels(), expected, 0.1 * expected);
}

TEST_F(SweptDrawTest, WireFrameDrawsEdgesOnly)
{
    // The cell edges draw in black: on a white background.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw(kWireFrame);
    const int edges = kWidth * kHeight - LitPixels();
    EXPECT_GT(edges, 0);
    const Rgba corner = PixelAfterFinish(1, 1);
    EXPECT_TRUE(corner[0] > 200 && corner[1] > 200 && corner[2] > 200);
    const double disc = kPi * 100 / (4 * kHalf * kHalf) * kWidth * kHeight;
    EXPECT_LT(edges, 0.9 * disc) << "the wire frame is not filled";
    EXPECT_EQ(section.GetWireFrameState(), 1);
}

TEST_F(SweptDrawTest, ATreeAsDeepAsAllowedDrawsWithinTheStacksOpenGLPromises)
{
    C3DSection* parent = &section;
    for (int level = 2; level <= CSection::kMaxTreeDepth; ++level) {
        auto* child = new C3DSection;
        child->SetUseColor(true);  // the translucent pass pushes one more entry
        ASSERT_TRUE(child->BuildDefault());
        child->SetResolution(4);  // the depth is what counts here, not the mesh
        ASSERT_TRUE(parent->AddChild(child));
        parent = child;
    }
    section.UpdateTree(true);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &attributes);
    EXPECT_GE(attributes, 16);
    for (int renderBits : {kSurface, kWireFrame, kSurface | kOutline}) {
        SCOPED_TRACE(renderBits);
        glPushAttrib(GL_LIGHTING_BIT);  // as the engine's pass does around the model
        Draw(renderBits);
        glPopAttrib();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Every facet of the cells in its own block, each corner with its slot's normal.
void DrawFacetsOneByOne(C3DSection& section, bool natural)
{
    CCellGrid& grid = section.GetCellGrid();
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        const CCellColumn* column = grid.GetColumn(c);
        for (int j = 0; j < column->GetSize(); ++j) {
            const CellTriangleSet& facets = column->GetCell(j)->GetTriangles();
            for (int f = 0; f < facets.GetCount(); ++f) {
                const MeshFacet* facet = facets.GetFacet(f);
                glBegin(GL_TRIANGLES);
                for (int k = 0; k < MeshFacet::kCornerCount; ++k) {
                    const int corner = natural ? k : MeshFacet::kCornerCount - 1 - k;
                    facet->GetVertex(corner)->GlNormal(facet->GetSlot(corner));
                    facet->GetVertex(corner)->GlVertex();
                }
                glEnd();
            }
        }
    }
}

std::vector<BYTE> ReadImage(int width, int height)
{
    glFinish();
    std::vector<BYTE> pixels(static_cast<size_t>(4 * width * height));
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    return pixels;
}

// Every triangle of a cover in its own block, in the cover's plane, with the plane's normal.
void DrawCoverOneByOne(const CCellFree& cover, bool natural)
{
    const PlanarCellSection& plane = cover.GetPlanarSection();
    glPushMatrix();
    LocalFrame frame = plane.GetLocalFrame();
    frame.MultGLMatrix();
    glNormal3f(0.0f, 0.0f, 1.0f);
    const MeshTriangleList& triangles = plane.GetTriangles();
    for (int i = 0; i < triangles.GetCount(); ++i) {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < MeshTriangle::kCornerCount; ++k) {
            const C2DPoint* node = triangles.GetTriangle(i)->GetNode(natural ? k : MeshTriangle::kCornerCount - 1 - k);
            glVertex2d(node->x, node->y);
        }
        glEnd();
    }
    glPopMatrix();
}

int DifferingBytes(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    int differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

void LightAndTurn()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glRotated(-70.0, 1.0, 0.0, 0.0);
    glRotated(25.0, 0.0, 0.0, 1.0);
    glTranslated(0.0, 0.0, -5.0);
}

TEST_F(SweptDrawTest, LitCoversGiveThePixelsOfTheirTrianglesDrawnOneByOne)
{
    LightAndTurn();
    for (const BYTE natural : {BYTE{1}, BYTE{0}}) {
        SCOPED_TRACE(natural != 0 ? "natural winding" : "reversed winding");
        params.SetRenderMode(kSurface);
        params.m_bNaturalWinding = natural;
        for (int e = 0; e < 2; ++e) {
            CCellFree* cover = section.GetCoverCell(e);
            ASSERT_NE(cover, nullptr);
            ASSERT_GT(cover->GetPlanarSection().GetTriangles().GetCount(), 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            cover->Draw(&dc, &params);
            const std::vector<BYTE> drawn = ReadImage(kWidth, kHeight);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawCoverOneByOne(*cover, natural != 0);
            EXPECT_EQ(DifferingBytes(drawn, ReadImage(kWidth, kHeight)), 0) << "cover " << e;
            // Turned away from the light, the reversed covers stay dark.
            if (natural == 0) continue;
            int lit = 0;
            for (size_t i = 0; i < drawn.size(); i += 4) lit += drawn[i] > 10 || drawn[i + 1] > 10 || drawn[i + 2] > 10 ? 1 : 0;
            EXPECT_GT(lit, kWidth * kHeight / 10) << "cover " << e;
        }
    }
}

TEST_F(SweptDrawTest, LitCellsGiveThePixelsOfTheirFacetsDrawnOneByOne)
{
    LightAndTurn();
    for (const BYTE natural : {BYTE{1}, BYTE{0}}) {
        SCOPED_TRACE(natural != 0 ? "natural winding" : "reversed winding");
        params.SetRenderMode(kSurface);
        params.m_bNaturalWinding = natural;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        section.GetCellGrid().Draw(&dc, &params);
        const std::vector<BYTE> cells = ReadImage(kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawFacetsOneByOne(section, natural != 0);
        EXPECT_EQ(DifferingBytes(cells, ReadImage(kWidth, kHeight)), 0);
        // The light shades the bands: the normals reach the pixels.
        std::set<std::array<BYTE, 3>> shades;
        for (size_t i = 0; i < cells.size(); i += 4) {
            if (cells[i] > 10 || cells[i + 1] > 10 || cells[i + 2] > 10) shades.insert({cells[i], cells[i + 1], cells[i + 2]});
        }
        EXPECT_GT(shades.size(), 2u);
    }
}

TEST_F(SweptDrawTest, HiddenSectionDrawsNothing)
{
    section.SetClippingOff(true);
    Draw(kSurface);
    EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
