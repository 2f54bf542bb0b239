// The exported drawing primitives, as the renderer receives them: vertex positions and order in
// feedback mode, normals through lighting, winding through face culling.
#include "GLPrimitives.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "CapturedPoint.h"
#include "GLCapture.h"
#include "NumericConstants.h"

namespace {

using Point = std::array<double, 3>;
using num::kPi;

// The primitives take their angles in degrees; the expected points are worked out with the radian
// functions of the standard library.
double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

class GLPrimitivesTest : public GLCaptureTest {
protected:
    // The vertices of one line strip, in order: the strip arrives as segments, each starting
    // where the previous one ended (whether the first is marked as a reset is the renderer's
    // choice).
    std::vector<Point> CaptureStrip(const std::function<void()>& draw) {
        const auto primitives = Capture(draw);
        std::vector<Point> strip;
        for (std::size_t i = 0; i < primitives.size(); ++i) {
            const auto& segment = primitives[i];
            EXPECT_TRUE(segment.token == GL_LINE_RESET_TOKEN || segment.token == GL_LINE_TOKEN) << i;
            // ASSERT macros return without a value and cannot be used in a function that returns a
            // vector, so the failure is added by hand and the points found so far go back.
            if (segment.v.size() != 2) {
                ADD_FAILURE() << "segment " << i << " has " << segment.v.size() << " vertices";
                return strip;
            }
            if (i == 0) {
                // Only the first segment gives its start point; each later start must equal the
                // point already stored. That turns n segments into n + 1 points, and an empty
                // capture into an empty strip.
                strip.push_back(segment.v[0].p);
            } else {
                EXPECT_TRUE(Near(segment.v[0].p, strip.back())) << "segment " << i << " is not joined";
            }
            strip.push_back(segment.v[1].p);
        }
        return strip;
    }
};

void ExpectStrip(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    // The loop indexes both lists, so the sizes have to match first. A failure here leaves this
    // helper only; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(Near(actual[i], expected[i])) << i << ": " << Show(actual[i]) << " expected " << Show(expected[i]);
    }
}

// --- zglCircumference ---

struct CircleCase {
    double r;
    int n;
};

TEST_F(GLPrimitivesTest, CircumferenceIsClosedStripFromTheXAxis) {
    // Feedback returns primitives after clipping, so the view has to take in the largest radius
    // used below, 2, before anything is captured.
    SetScale(2.5);
    ExpectStrip(CaptureStrip([] { zglCircumference(1.0, 4); }), {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}});
    // One segment is the smallest circle allowed: its two points, at 0 and 360 degrees, are both
    // (1.5, 0, 0), and the segment of no length must still arrive.
    const CircleCase cases[] = {{2.0, 3}, {0.5, 7}, {1.5, 1}, {2.0, 32}};
    for (const CircleCase& c : cases) {
        std::vector<Point> expected;
        // The bound is inclusive because the strip closes by repeating its first point: n = 4
        // gives five points.
        for (int i = 0; i <= c.n; ++i) {
            const double a = 2 * kPi * i / c.n;
            expected.push_back({c.r * std::cos(a), c.r * std::sin(a), 0});
        }
        SCOPED_TRACE("r " + std::to_string(c.r) + " n " + std::to_string(c.n));
        ExpectStrip(CaptureStrip([&] { zglCircumference(c.r, c.n); }), expected);
    }
}

TEST_F(GLPrimitivesTest, CircumferenceWithoutSegmentsDrawsNothing) {
    // A count of zero or less must leave neither a primitive nor an OpenGL error behind.
    for (int n : {0, -1, -100}) {
        EXPECT_TRUE(Capture([n] { zglCircumference(0.5, n); }).empty()) << n;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << n;
    }
}

// --- zglArc ---

struct ArcDrawCase {
    double r;
    double startDeg;
    double sweepDeg;
    int n;
};

TEST_F(GLPrimitivesTest, ArcCountsFromTheYAxisTowardsX) {
    SetScale(2.5);
    const double s = std::sqrt(2.0);
    // Zero degrees is the y axis and the angle grows clockwise towards x: radius 2 gives (0, 2) at
    // 0, (1.414, 1.414) at 45 and (2, 0) at 90 degrees.
    ExpectStrip(CaptureStrip([] { zglArc(2.0, 0, 90, 2); }), {{0, 2, 0}, {s, s, 0}, {2, 0, 0}});
    // The cases start before the y axis, run backwards, make a full turn that ends where it began,
    // and sweep nothing at all, which still gives two equal points.
    const ArcDrawCase cases[] = {{1.0, -45, 180, 4}, {1.5, 90, -90, 3}, {0.5, 30, 360, 12}, {2.0, 10, 0, 1}};
    for (const ArcDrawCase& c : cases) {
        std::vector<Point> expected;
        for (int i = 0; i <= c.n; ++i) {
            // A negative sweep needs no special case: from 90 by -90 in three steps the angles are
            // 90, 60, 30 and 0.
            const double t = Radians(c.startDeg + c.sweepDeg * i / c.n);
            expected.push_back({c.r * std::sin(t), c.r * std::cos(t), 0});
        }
        SCOPED_TRACE("arc from " + std::to_string(c.startDeg) + " by " + std::to_string(c.sweepDeg));
        ExpectStrip(CaptureStrip([&] { zglArc(c.r, c.startDeg, c.sweepDeg, c.n); }), expected);
    }
}

TEST_F(GLPrimitivesTest, ArcWithoutSegmentsDrawsNothing) {
    for (int n : {0, -1}) {
        EXPECT_TRUE(Capture([n] { zglArc(0.5, 0, 90, n); }).empty()) << n;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << n;
    }
}

// --- zSlicedCylinder ---

struct CylinderCase {
    double r0, r1, h;
    int nAround, nAlong;
    double startDeg, sweepDeg;
    bool outward;
};

// The second and third entries differ only in the side they face, so they show what that flag
// changes. The others add a straight wall, a widening full turn and a negative sweep.
const CylinderCase kCylinders[] = {
    {0.5, 0.5, 0.5, 2, 1, 0, 90, true},
    {0.5, 0.3, 0.5, 3, 2, 0, 90, true},
    {0.5, 0.3, 0.5, 3, 2, 0, 90, false},
    {0.4, 0.6, 0.8, 8, 3, -30, 360, true},
    {0.6, 0.2, 0.4, 5, 4, 100, -120, false},
};

// The four corners of quadrilateral k as the cylinder sends them.
std::array<Point, 4> ExpectedQuad(const CylinderCase& c, int k) {
    // The quadrilaterals are numbered around a ring before moving up to the next: with three
    // around, k = 4 is step 1 of ring 1.
    const int ring = k / c.nAround;
    const int step = k % c.nAround;
    // Start and sweep count from the y axis towards x, while sine and cosine here count from x
    // towards y, so the sector begins at 90 - start - sweep. Start 30 with sweep 60 begins at 0
    // and ends at 60; start 100 with sweep -120 begins at 110 and steps down to -10.
    const double a0 = Radians(90 - c.startDeg - c.sweepDeg);
    const double da = Radians(c.sweepDeg / c.nAround);
    const double a = a0 + step * da;
    const double next = a + da;
    const double dz = c.h / c.nAlong;
    const double z = ring * dz;
    const double zNext = z + dz;
    // The radius is linear in z: from 0.5 to 0.3 over a height of 0.5 it is 0.4 at z = 0.25.
    const double r = c.r0 + (c.r1 - c.r0) * z / c.h;
    const double rNext = c.r0 + (c.r1 - c.r0) * zNext / c.h;
    // For a positive sweep the corners run counter-clockwise seen from outside: lower right, upper
    // right, upper left, lower left. The order is the same for inward cylinders, because the
    // vertices do not depend on the outward flag.
    return {Point{r * std::cos(next), r * std::sin(next), z}, Point{rNext * std::cos(next), rNext * std::sin(next), zNext},
            Point{rNext * std::cos(a), rNext * std::sin(a), zNext}, Point{r * std::cos(a), r * std::sin(a), z}};
}

int IndexIn(const std::array<Point, 4>& quad, const Point& p) {
    for (int i = 0; i < 4; ++i) {
        if (Near(quad[static_cast<std::size_t>(i)], p)) {
            return i;
        }
    }
    return -1;
}

// The renderer splits each quadrilateral into two triangles, in the quadrilateral's order.
// Every triangle must use its corners in the same cyclic order as the quadrilateral, so that
// the winding, and hence the front face, is the one the cylinder sent.
TEST_F(GLPrimitivesTest, SlicedCylinderSendsItsQuadsInOrder) {
    for (const CylinderCase& c : kCylinders) {
        SCOPED_TRACE("cylinder " + std::to_string(&c - kCylinders));
        const auto triangles = Capture([&] {
            zSlicedCylinder(c.r0, c.r1, c.h, c.nAround, c.nAlong, c.startDeg, c.sweepDeg, c.outward);
        });
        // Two triangles for each quadrilateral: 2 around and 1 along give 4. The count also keeps
        // t / 2 below within the cylinder's quadrilaterals.
        ASSERT_EQ(triangles.size(), static_cast<std::size_t>(2 * c.nAround * c.nAlong));
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            const auto quad = ExpectedQuad(c, static_cast<int>(t / 2));
            ASSERT_EQ(triangles[t].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
            ASSERT_EQ(triangles[t].v.size(), 3u);
            int idx[3];
            for (int i = 0; i < 3; ++i) {
                idx[i] = IndexIn(quad, triangles[t].v[static_cast<std::size_t>(i)].p);
                ASSERT_GE(idx[i], 0) << "triangle " << t << " vertex " << Show(triangles[t].v[static_cast<std::size_t>(i)].p);
            }
            // The sum counts forward steps around the quadrilateral until the triangle closes.
            // Corners 0, 1, 2 give 1 + 1 + 2 = 4, and so does any rotation of them; the reversed
            // 0, 2, 1 gives 2 + 3 + 3 = 8.
            const int turns = (idx[1] - idx[0] + 4) % 4 + (idx[2] - idx[1] + 4) % 4 + (idx[0] - idx[2] + 4) % 4;
            EXPECT_EQ(turns, 4) << "triangle " << t << " reverses the quadrilateral's order";
        }
    }
}

TEST_F(GLPrimitivesTest, SlicedCylinderNormalsAreRadialWithSlope) {
    for (const CylinderCase& c : kCylinders) {
        SCOPED_TRACE("cylinder " + std::to_string(&c - kCylinders));
        auto draw = [&] { zSlicedCylinder(c.r0, c.r1, c.h, c.nAround, c.nAlong, c.startDeg, c.sweepDeg, c.outward); };
        const auto vertices = Vertices(Capture(draw));
        // The same draw is captured twice, once for positions and once for normals, and the lists
        // are paired by index. That holds only while both runs deliver the same vertices in the
        // same order.
        const auto normals = CaptureNormals(draw);
        ASSERT_EQ(normals.size(), vertices.size());
        const double nz = (c.r0 - c.r1) / c.h;  // (r - r') / dz, the same for every ring
        const double sign = c.outward ? 1 : -1;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Point& p = vertices[i].p;
            const double a = std::atan2(p[1], p[0]);
            // The horizontal part has length 1 and the slope is added to it, so the normal of a
            // tapered wall is longer than 1: from 0.5 to 0.3 over 0.5 the slope is 0.4 and the
            // length about 1.08. Facing inward reverses all three components.
            const Point expected{sign * std::cos(a), sign * std::sin(a), sign * nz};
            EXPECT_TRUE(Near(normals[i], expected, 2e-3)) << Show(p) << ": " << Show(normals[i]) << " expected " << Show(expected);
        }
    }
}

TEST_F(GLPrimitivesTest, SlicedCylinderWithEqualRadiiHasLevelNormals) {
    auto draw = [] { zSlicedCylinder(0.5, 0.5, 0.6, 4, 3, 0, 180, true); };
    for (const auto& n : CaptureNormals(draw)) {
        // Equal radii make the slope zero, so the whole unit length lies in x and y.
        EXPECT_NEAR(n[2], 0.0, 1e-3);
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1], 1.0, 5e-3);
    }
}

TEST_F(GLPrimitivesTest, SlicedCylinderSpansItsSector) {
    const double r = 0.5;
    const auto vertices = Vertices(Capture([&] { zSlicedCylinder(r, r, 0.5, 6, 1, 30, 60, true); }));
    ASSERT_FALSE(vertices.empty());
    double lowest = 1e9;
    double highest = -1e9;
    for (const auto& v : vertices) {
        // counted from the y axis towards x, as the arc counts
        const double fromY = std::atan2(v.p[0], v.p[1]) * 180.0 / kPi;
        lowest = std::min(lowest, fromY);
        highest = std::max(highest, fromY);
        EXPECT_NEAR(std::hypot(v.p[0], v.p[1]), r, kFeedbackTolerance);
    }
    // The two extremes fix both ends of the sector: it starts at 30 and ends at 30 + 60 = 90
    // degrees, on the x axis.
    EXPECT_NEAR(lowest, 30.0, 1e-4);
    EXPECT_NEAR(highest, 90.0, 1e-4);
}

TEST_F(GLPrimitivesTest, DegenerateCylindersDrawNothing) {
    // Height fails when it is zero, negative or as small as 1e-11, and either count fails at zero
    // or below. Each row spoils one value and keeps the others valid, so a failure points to the
    // check concerned.
    const CylinderCase cases[] = {
        {0.5, 0.5, 0.0, 4, 2, 0, 90, true},   {0.5, 0.5, 1e-11, 4, 2, 0, 90, true},
        {0.5, 0.5, -0.5, 4, 2, 0, 90, true},  {0.5, 0.5, 0.5, 0, 2, 0, 90, true},
        {0.5, 0.5, 0.5, 4, 0, 0, 90, false},  {0.5, 0.5, 0.5, -3, 2, 0, 90, true},
        {0.5, 0.5, 0.5, 4, -1, 0, 90, false},
    };
    for (const CylinderCase& c : cases) {
        EXPECT_TRUE(Capture([&] {
                        zSlicedCylinder(c.r0, c.r1, c.h, c.nAround, c.nAlong, c.startDeg, c.sweepDeg, c.outward);
                    }).empty())
            << "case " << &c - cases;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Seen from outside, an outward cylinder shows its front faces; an inward one shows its inside.
// The cylinder's axis is turned to point up the screen, so the sector around -y faces the
// viewer and the sector around +y is the far wall.
TEST_F(GLPrimitivesTest, WindingMakesTheChosenSideTheFront) {
    struct WindingCase {
        double startDeg;  // 135: sector around -y (near); -45: around +y (far)
        bool outward;
        bool visible;
    };
    const WindingCase cases[] = {{135, true, true}, {135, false, false}, {-45, true, false}, {-45, false, true}};
    // The turn sends z to y and y to -z, so the wall around -y ends up facing +z, towards the
    // viewer.
    glRotated(-90, 1, 0, 0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const WindingCase& c : cases) {
        const auto triangles = Capture([&] { zSlicedCylinder(0.6, 0.6, 0.5, 4, 2, c.startDeg, 90, c.outward); });
        // Culled triangles do not reach feedback, so a visible sector gives 4 * 2 * 2 = 16
        // triangles and a hidden one gives none.
        EXPECT_EQ(triangles.size(), c.visible ? 16u : 0u) << c.startDeg << (c.outward ? " outward" : " inward");
    }
}

TEST_F(GLPrimitivesTest, InwardCylinderRestoresTheFrontFace) {
    // Both settings are tried because a draw that always went back to GL_CCW would pass with the
    // default alone.
    for (GLenum before : {GL_CCW, GL_CW}) {
        glFrontFace(before);
        zSlicedCylinder(0.5, 0.5, 0.5, 4, 1, 0, 90, false);
        GLint after = 0;
        glGetIntegerv(GL_FRONT_FACE, &after);
        EXPECT_EQ(static_cast<GLenum>(after), before);
        GLint depth = -1;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        // Depth 0 means that attributes pushed during the draw have been popped again.
        EXPECT_EQ(depth, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLPrimitivesExportTest, MarginRatio) {
    EXPECT_EQ(dglMarginRatio, 1.3);
}

// Other programs find the primitives by their plain names even in a module that hides
// everything it does not export on purpose.
TEST(GLPrimitivesExportTest, PlainNamesAreExportedFromAModule) {
    // RTLD_NOW resolves the module's functions at load, so a missing one fails here and not at a
    // later call. RTLD_LOCAL keeps its names out of the global scope, and the lookups below go
    // through the handle.
    void* module = dlopen(PRIMITIVES_EXPORT_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // The lookup is by exact name, so a function exported under its mangled C++ name would not be
    // found.
    for (const char* name : {"zSlicedCylinder", "zglArc", "zglCircumference", "dglMarginRatio"}) {
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    }
    // For a variable dlsym gives its address, so the value is read through a pointer. The pointer
    // is valid only until dlclose, which therefore comes last.
    const auto* ratio = static_cast<const double*>(dlsym(module, "dglMarginRatio"));
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(*ratio, 1.3);
    dlclose(module);
}

}  // namespace
