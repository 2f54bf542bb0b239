// The sample cube as a viewer shows it: loaded from its file, lit and seen from a corner, each
// of its flat faces is drawn in one shade. A vertex whose normal leans towards a neighbouring
// face shows as a smear of another shade near an edge or a corner.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../fixtures/OffscreenGL.h"
#include "CVertex.h"
#include "C3DSection.h"
#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CModel.h"
#include "DrawParams.h"
#include "GeomRegistration.h"
#include "MeshFacet.h"
#include "ModelContext.h"
#include "RenderDC.h"
#include "SMat.h"

namespace {

// The cube spans x and y in [-5, 5] and z in [0, 10] in the model's coordinates.
constexpr double kHalfSide = 5.0;
constexpr double kTop = 10.0;
// World units across half the drawable.
constexpr double kHalfView = 11.0;
// Pixels nearer an edge of their face than this, in world units, may mix with the next face.
constexpr double kEdgeMargin = 0.4;
// Shades of one face may differ by rounding only.
constexpr int kShadeTolerance = 2;
constexpr int kSurface = 1;

using Vec3 = std::array<double, 3>;

// A face of the box: the axis it is normal to and the side (-1 or +1) it lies on.
struct Face {
    int axis;
    int side;
    bool operator<(const Face& o) const { return axis != o.axis ? axis < o.axis : side < o.side; }
};

std::string Name(const Face& f)
{
    return std::string(f.side < 0 ? "-" : "+") + "xyz"[f.axis];
}

// The face the ray (origin o, direction d) enters the box through, and whether it enters well
// inside that face; false when it misses the box.
bool EnteredFace(const Vec3& o, const Vec3& d, Face& face, bool& inside)
{
    const Vec3 low{-kHalfSide, -kHalfSide, 0.0};
    const Vec3 high{kHalfSide, kHalfSide, kTop};
    double enter = -1e300;
    double leave = 1e300;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12) {
            if (o[a] < low[a] || o[a] > high[a]) return false;
            continue;
        }
        double t0 = (low[a] - o[a]) / d[a];
        double t1 = (high[a] - o[a]) / d[a];
        int side = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1;
        }
        if (t0 > enter) {
            enter = t0;
            face = {a, side};
        }
        leave = std::min(leave, t1);
    }
    if (enter > leave) return false;
    inside = true;
    for (int a = 0; a < 3; ++a) {
        if (a == face.axis) continue;
        const double p = o[a] + enter * d[a];
        inside = inside && p > low[a] + kEdgeMargin && p < high[a] - kEdgeMargin;
    }
    return true;
}

class SampleCubeShadingTest : public OffscreenGL {
protected:
    void SetUp() override
    {
        OffscreenGL::SetUp();
        RegisterGeomClasses();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
        // A light from the viewer's upper left gives each face in sight its own shade.
        const GLfloat light[4] = {-0.4f, 0.5f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -50, 50);
    }

    // Seen from beyond one corner, the top and two sides; turned over about the diagonal
    // (1, 1, 0), the bottom and the other two sides.
    void LookAt(bool turnedOver)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-55.0, 1.0, 0.0, 0.0);
        glRotated(-35.0, 0.0, 0.0, 1.0);
        if (turnedOver) glRotated(180.0, 1.0, 1.0, 0.0);
        glTranslated(0.0, 0.0, -kTop / 2);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    }

    // The ray through the middle of pixel (i, j) in model coordinates: the view's inverse of the
    // eye-space ray along -z (the model view is a rotation and a translation).
    void RayAt(int i, int j, Vec3& origin, Vec3& direction) const
    {
        const double eye[3] = {((i + 0.5) / kWidth * 2 - 1) * kHalfView, ((j + 0.5) / kHeight * 2 - 1) * kHalfView, 0.0};
        const double along[3] = {0.0, 0.0, -1.0};
        for (int r = 0; r < 3; ++r) {
            // Column-major: element (row r, column c) is modelView[c * 4 + r]; the inverse
            // rotation is the transpose.
            origin[r] = 0.0;
            direction[r] = 0.0;
            for (int c = 0; c < 3; ++c) {
                origin[r] += modelView[r * 4 + c] * (eye[c] - modelView[12 + c]);
                direction[r] += modelView[r * 4 + c] * along[c];
            }
        }
    }

    // The cube of the sample file, meshed.
    C3DSection* LoadCube()
    {
        if (!cube.SerializeFile(CString(VISTREL_MODELS_DIR "/Cube.glm"), false)) return nullptr;
        auto* section = dynamic_cast<C3DSection*>(cube.GetSection(0));
        if (section != nullptr && !section->IsMeshBuilt()) section->BuildMesh();
        return section;
    }

    double modelView[16] = {};
    ModelContextScope context;
    CModel cube;
    CRenderDC dc;
    CDrawParams params;
};

TEST_F(SampleCubeShadingTest, EachFlatFaceIsDrawnInOneShade)
{
    C3DSection* section = LoadCube();
    ASSERT_NE(section, nullptr);
    section->SetShowLocalAxes(false);
    params.SetRenderMode(kSurface);

    std::map<Face, std::vector<offscreen_gl::Rgba>> shades;
    for (const bool turnedOver : {false, true}) {
        LookAt(turnedOver);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        section->Draw(&dc, &params);
        glFinish();
        for (int i = 0; i < kWidth; ++i) {
            for (int j = 0; j < kHeight; ++j) {
                Vec3 origin;
                Vec3 direction;
                RayAt(i, j, origin, direction);
                Face face{};
                bool inside = false;
                if (EnteredFace(origin, direction, face, inside) && inside) shades[face].push_back(PixelAfterFinish(i, j));
            }
        }
    }
    ASSERT_EQ(shades.size(), 6u) << "every face in sight once";
    for (const auto& [face, pixels] : shades) {
        ASSERT_GT(pixels.size(), 100u) << Name(face);
        for (int c = 0; c < 3; ++c) {
            const auto [low, high] = std::minmax_element(pixels.begin(), pixels.end(),
                                                         [c](const auto& a, const auto& b) { return a[c] < b[c]; });
            EXPECT_LE((*high)[c] - (*low)[c], kShadeTolerance) << Name(face) << " channel " << c;
        }
        // Lit: not the background.
        EXPECT_GT(std::max({pixels[0][0], pixels[0][1], pixels[0][2]}), 20) << Name(face);
    }
}

// What the pixels rest on: every corner of every facet of the sides is drawn with the normal of
// its own face, the corners on the vertical edges too (the covers are drawn with their plane's
// normal and read no vertex's).
TEST_F(SampleCubeShadingTest, EveryCornerOfASideFacetCarriesItsFacesNormal)
{
    C3DSection* section = LoadCube();
    ASSERT_NE(section, nullptr);
    CCellGrid& grid = section->GetCellGrid();
    ASSERT_EQ(grid.GetColumnCount(), 4);
    int corners = 0;
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        for (int j = 0; j < grid.GetColumn(c)->GetSize(); ++j) {
            const CellTriangleSet& facets = grid.GetColumn(c)->GetCell(j)->GetTriangles();
            for (int i = 0; i < facets.GetCount(); ++i) {
                const MeshFacet& f = *facets.GetFacet(i);
                SMat p[3];
                for (int k = 0; k < 3; ++k) p[k] = SMat(f.GetVertex(k)->GetX(), f.GetVertex(k)->GetY(), f.GetVertex(k)->GetZ());
                SMat u = p[1];
                u -= p[0];
                SMat v = p[2];
                v -= p[0];
                SMat face;
                face.CrossProduct(u, v);
                ASSERT_TRUE(face.Normalize());
                for (int k = 0; k < 3; ++k) {
                    SMat n;
                    f.GetVertex(k)->GetNormal(f.GetSlot(k), n);
                    EXPECT_NEAR(n(1) * face(1) + n(2) * face(2) + n(3) * face(3), 1.0, 1e-9)
                        << "column " << c << " at (" << p[k](1) << ' ' << p[k](2) << ' ' << p[k](3) << ')';
                    ++corners;
                }
            }
        }
    }
    EXPECT_GT(corners, 0);
}

}  // namespace
