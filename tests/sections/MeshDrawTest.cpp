// Drawing of facets, flat triangles and cell edges, read back through OpenGL feedback on the
// headless back end.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "../primitives/GLCapture.h"
#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CSectionAxiBase.h"
#include "DrawParams.h"
#include "IScreenMapper.h"
#include "Mesh.h"
#include "MeshTestSupport.h"
#include "ModelContext.h"
#include "RenderBits.h"
#include "RenderDC.h"
#include "SMat.h"

using namespace mesh_test;
using namespace render_bits;

namespace {

using Point3 = std::array<double, 3>;

constexpr double kFeedbackTolerance = 1e-3;  // feedback positions are floats

// A view of fixed world units per pixel, world y growing upwards.
class FixedScaleMapper : public IScreenMapper {
public:
    explicit FixedScaleMapper(double unitsPerPixel) : m_units(unitsPerPixel) {}
    // Pixel (0, 0) maps to the world origin, and y is negated because screen rows count downwards.
    // Only the scale matters to a caller that compares two pixels: neighbours are m_units apart
    // wherever they lie.
    BOOL ScreenToWorld(const POINT& pt, double* x, double* y) override
    {
        *x = m_units * pt.x;
        *y = -m_units * pt.y;
        return TRUE;
    }

private:
    double m_units;
};

// The render bits choose the passes to draw. The defaults leave normals off and the winding
// natural, so a test names only what it varies.
CDrawParams Params(int renderBits, bool naturalWinding = true, int showNormals = 0)
{
    CDrawParams params;
    params.SetRenderMode(renderBits);
    params.m_bNaturalWinding = naturalWinding ? 1 : 0;
    params.m_bShowNormals = showNormals;
    return params;
}

void ExpectAt(const CapturedVertex& v, const Point3& p)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v.p[k], p[k], kFeedbackTolerance) << "coordinate " << k;
}

// The caller's colour survives a draw. Checked in render mode: after a primitive in feedback
// mode, Mesa can leave a colour set and popped without a vertex as the current one.
void ExpectColorKept(const std::function<void()>& draw)
{
    // Red differs in channel 0 from the black the outlines, edges and normals are drawn in, so a
    // black left current after the draw fails the check.
    const double red[4] = {1, 0, 0, 1};
    glColor4dv(red);
    draw();
    double c[4];
    glGetDoublev(GL_CURRENT_COLOR, c);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], red[k], 1e-6) << "channel " << k;
}

// The fixture holds one triangle whose corners keep two normals each. The arrays normals and slots
// are indexed by corner and must agree with the records set in SetUp: normals[i] is what slot
// slots[i] of corners[i] holds.
class MeshDrawTest : public GLCaptureTest {
protected:
    void SetUp() override
    {
        // OpenGL calls need a current context, so the base fixture is set up before the colour is
        // set at the end.
        GLCaptureTest::SetUp();
        const Point3 positions[3] = {{0, 0, 0}, {0.5, 0, 0.25}, {0, 0.5, -0.25}};
        for (int i = 0; i < 3; ++i) {
            corners[i].SetPosition(positions[i][0], positions[i][1], positions[i][2]);
            // Two records per corner give the facet a slot to choose. Corner 0 holds (0, -1, 0) in
            // slot 0 and (0, 0, 1) in slot 1, so a draw that ignored the slots and read slot 0
            // throughout would send the wrong normal there.
            corners[i].SetRecordCount(2);
        }
        // Slot 1 of corner 0 and slot 0 of the others are the ones the facet reads.
        corners[0].SetNormal(0, Record(0, -1, 0));
        corners[0].SetNormal(1, Record(0, 0, 1));
        corners[1].SetNormal(0, Record(0, 1, 0));
        corners[2].SetNormal(0, Record(1, 0, 0));
        // A red current colour lets the tests tell lines drawn in black (channel 0 is 0) from
        // primitives that keep the caller's colour (channel 0 is 1).
        glColor4d(1, 0, 0, 1);
    }

    // Runs the draw once and keeps the primitives of one kind in drawing order. OpenGL reports a
    // segment that restarts the line stipple, such as the first of a strip, with
    // GL_LINE_RESET_TOKEN, so asking for lines must accept both tokens or the first segment would
    // be lost.
    std::vector<CapturedPrimitive> CaptureOf(GLenum token, const std::function<void()>& draw)
    {
        std::vector<CapturedPrimitive> matching;
        for (const auto& p : Capture(draw))
            if (p.token == token || (token == GL_LINE_TOKEN && p.token == GL_LINE_RESET_TOKEN))
                matching.push_back(p);
        return matching;
    }

    CVertex corners[3];
    const Point3 normals[3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    const BYTE slots[3] = {1, 0, 0};
};

}  // namespace

TEST_F(MeshDrawTest, FacetSendsItsCornersInWindingOrderWithTheirSlotNormals)
{
    MeshFacet facet(&corners[0], &corners[1], &corners[2]);
    facet.SetSlots(slots[0], slots[1], slots[2]);
    for (bool natural : {true, false}) {
        const CDrawParams params = Params(kSurface, natural);
        const auto polygons = Capture([&] { facet.Draw(&params); });
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(polygons[0].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        ASSERT_EQ(polygons[0].v.size(), 3u);
        // Feedback records carry no normals, so the same draw is repeated to collect them. Both
        // lists follow the order in which vertices are sent, which lets one index k serve
        // positions and normals.
        const auto sent = CaptureNormals([&] { facet.Draw(&params); });
        ASSERT_EQ(sent.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // Reversed winding sends corners 2, 1, 0. The normals must turn round with the
            // positions, so both are looked up through this index.
            const int corner = natural ? k : 2 - k;
            SCOPED_TRACE(testing::Message() << (natural ? "natural" : "reversed") << " vertex " << k);
            SMat p;
            corners[corner].GetPosition(p);
            ExpectAt(polygons[0].v[k], {p(1), p(2), p(3)});
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(sent[k][c], normals[corner][c], 1e-2);
        }
    }
}

TEST_F(MeshDrawTest, FacetOutlineIsAClosedStrip)
{
    MeshFacet facet(&corners[0], &corners[1], &corners[2]);
    const CDrawParams params = Params(kOutline);
    const auto lines = CaptureOf(GL_LINE_TOKEN, [&] { facet.Draw(&params); });
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SMat from, to;
        corners[k].GetPosition(from);
        // The modulo closes the outline: segment 2 runs from corner 2 back to corner 0.
        corners[(k + 1) % 3].GetPosition(to);
        ExpectAt(lines[k].v[0], {from(1), from(2), from(3)});
        ExpectAt(lines[k].v[1], {to(1), to(2), to(3)});
    }
    const CDrawParams both = Params(kSurface | kOutline);
    const auto all = Capture([&] { facet.Draw(&both); });
    // One polygon and three outline segments, with the fill first so that the outline is drawn
    // over it.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
}

TEST_F(MeshDrawTest, FacetNormalsAreBlackLinesScaledByTheAxialLength)
{
    MeshFacet facet(&corners[0], &corners[1], &corners[2]);
    facet.SetSlots(slots[0], slots[1], slots[2]);
    // With no render bits set, the facet draws its normals alone, which is why exactly three lines
    // are expected below.
    const CDrawParams params = Params(0, true, 1);
    CAxiBase base;
    base.InsertKnot(0, 1.0);
    base.InsertKnot(1, 3.0);
    CSectionAxiBase sectionBase;
    sectionBase.InsertKnot(0, 0.0);
    sectionBase.InsertKnot(1, 0.5);
    // Each case pairs the bases in force with the expected length. At this scale 0.6 is 0.3 times
    // the axial knot span 3 - 1, and 0.15 is 0.3 times the section span 0.5 - 0. The second case
    // sets both bases and expects the axial length, not the section's.
    const struct {
        CAxiBase* axiBase;
        CSectionAxiBase* sectionAxiBase;
        double length;
    } cases[] = {{nullptr, nullptr, 0.9}, {&base, &sectionBase, 0.6}, {nullptr, &sectionBase, 0.15}};
    SetScale(2.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal length " << c.length);
        CSectionAxiBase* savedSection = g_modelContext.sectionAxiBase;
        g_modelContext.sectionAxiBase = c.sectionAxiBase;
        std::vector<CapturedPrimitive> lines;
        {
            // The inner block ends the scope as soon as the lines are captured, so the axial base
            // is in force for this draw only.
            AxiBaseScope scope(c.axiBase);
            lines = CaptureOf(GL_LINE_TOKEN, [&] { facet.Draw(&params); });
        }
        // Restored before the assertions: a failing ASSERT returns from the test at once and would
        // leave the global context pointing at the local sectionBase.
        g_modelContext.sectionAxiBase = savedSection;
        ASSERT_EQ(lines.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            SMat p;
            corners[k].GetPosition(p);
            ExpectAt(lines[k].v[0], {p(1), p(2), p(3)});
            // Each line ends at the corner plus the length times its normal. Corner 1 at (0.5, 0,
            // 0.25) with normal (0, 1, 0) and length 0.6 gives (0.5, 0.6, 0.25).
            ExpectAt(lines[k].v[1], {p(1) + c.length * normals[k][0], p(2) + c.length * normals[k][1],
                                     p(3) + c.length * normals[k][2]});
            EXPECT_EQ(lines[k].v[0].color[0], 0.0f);
        }
        ExpectColorKept([&] { facet.Draw(&params); });
    }
}

TEST_F(MeshDrawTest, TriangleSetDrawsItsFacetsInOrderInBlackOutline)
{
    CellTriangleSet set;
    CVertex extra;
    extra.SetPosition(-0.5, -0.5, 0);
    set.AddFacet(&corners[0], &corners[1], &corners[2], slots);
    const BYTE zeroSlots[3] = {0, 0, 0};
    set.AddFacet(&extra, &corners[1], &corners[0], zeroSlots);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetFacet(0)->GetSlot(0), 1);
    // The set refers to the caller's vertices by address, so they must outlive its use. An index
    // one past the last facet gives null.
    EXPECT_EQ(set.GetFacet(1)->GetVertex(0), &extra);
    EXPECT_EQ(set.GetFacet(2), nullptr);

    const CDrawParams outline = Params(kOutline);
    const auto lines = CaptureOf(GL_LINE_TOKEN, [&] { set.Draw(&outline); });
    ASSERT_EQ(lines.size(), 6u);
    ExpectAt(lines[3].v[0], {-0.5, -0.5, 0});
    for (const auto& line : lines) EXPECT_EQ(line.v[0].color[0], 0.0f);
    ExpectColorKept([&] { set.Draw(&outline); });

    const CDrawParams surface = Params(kSurface);
    const auto polygons = Capture([&] { set.Draw(&surface); });
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].v[0].color[0], 1.0f);  // no outline: the current colour stays
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(Capture([&] { set.Draw(&surface); }).empty());
}

TEST_F(MeshDrawTest, FlatTrianglesFillInWindingOrderOrJoinInOneStrip)
{
    const C2DPoint nodes[4] = {C2DPoint(0, 0), C2DPoint(0.5, 0), C2DPoint(0, 0.5), C2DPoint(-0.5, -0.25)};
    MeshTriangleList list;
    list.Add(&nodes[0], &nodes[1], &nodes[2]);
    list.Add(&nodes[3], &nodes[0], &nodes[2]);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetTriangle(1)->GetNode(0), &nodes[3]);
    // The node indices of the two Add calls above, in the same order; the two must be changed
    // together.
    const int order[2][3] = {{0, 1, 2}, {3, 0, 2}};

    for (bool natural : {true, false}) {
        const CDrawParams params = Params(kSurface, natural);
        const auto polygons = Capture([&] { list.Draw(&params); });
        ASSERT_EQ(polygons.size(), 2u);
        for (int t = 0; t < 2; ++t)
            for (int k = 0; k < 3; ++k) {
                const C2DPoint& node = nodes[order[t][natural ? k : 2 - k]];
                ExpectAt(polygons[t].v[k], {node.x, node.y, 0});
            }
    }

    const CDrawParams outline = Params(kOutline);
    const auto lines = CaptureOf(GL_LINE_TOKEN, [&] { list.Draw(&outline); });
    // Eight points make seven segments: 0-1-2-0 closes the first triangle, 0-3 is the join, and
    // 3-0-2-3 closes the second. Separate outlines would give only six.
    const int strip[8] = {0, 1, 2, 0, 3, 0, 2, 3};  // both outlines, joined
    ASSERT_EQ(lines.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        ExpectAt(lines[k].v[0], {nodes[strip[k]].x, nodes[strip[k]].y, 0});
        ExpectAt(lines[k].v[1], {nodes[strip[k + 1]].x, nodes[strip[k + 1]].y, 0});
        EXPECT_EQ(lines[k].v[0].color[0], 0.0f);
    }
    ExpectColorKept([&] { list.Draw(&outline); });
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(MeshDrawTest, EdgeInMeshEdgePassIsAStripThroughItsVertices)
{
    // Two inner vertices and the two ends make four, indexed 0 to 3, and so three segments.
    CCellEdge edge(2, CCellEdge::makeAndOwnBoth);
    for (int i = 0; i <= 3; ++i) edge.GetVertex(i)->SetPosition(-0.6 + 0.4 * i, 0.1 * i, 0);
    const CDrawParams params = Params(kMeshEdges);
    const auto lines = CaptureOf(GL_LINE_TOKEN, [&] { edge.Draw(nullptr, &params); });
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ExpectAt(lines[i].v[0], {-0.6 + 0.4 * i, 0.1 * i, 0});
        EXPECT_EQ(lines[i].v[0].color[0], 0.0f);
        // Alpha 0 is particular to this pass; the fixture's current colour has alpha 1, so the
        // value must come from the edge.
        EXPECT_EQ(lines[i].v[0].color[3], 0.0f);
    }
    ExpectColorKept([&] { edge.Draw(nullptr, &params); });
}

TEST_F(MeshDrawTest, EdgeCurveHasOnePointPerPixelStepBetweenTwoAndFiveHundred)
{
    // Three pixels (the default pixel step) are 0.001 world units.
    FixedScaleMapper mapper(0.001 / 3);
    CRenderDC dc(&mapper);
    // The count is the length over 0.001, cut to a whole number and held between 2 and 500. So
    // 0.4995 gives 499.5 and then 499, while 0.5015 gives 501 and is capped at 500. A length of
    // 1e-9 still gets the minimum of 2, but 1e-10 counts as no length.
    const struct {
        double length;
        int points;  // 0: nothing drawn
    } cases[] = {{1.5, 500}, {0.5015, 500}, {0.4995, 499}, {0.2005, 200}, {0.0025, 2},
                 {1e-9, 2},  {1e-10, 0},    {0.0, 0}};
    CDrawParams params = Params(kSurface);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        CCellEdge edge(0, CCellEdge::makeAndOwnBoth);
        edge.GetStart()->SetPosition(0, 0, 0);
        edge.GetEnd()->SetPosition(c.length, 0, 0);
        // The length has to be computed before drawing; an edge without it draws nothing, as the
        // next test shows.
        edge.GetLength(true);
        // The curve's ends differ from the edge's vertices, so the captured points prove that the
        // curve is sampled, while the count still follows the distance between the vertices.
        auto* sampler = new SegmentSampler({-0.5, 0, 0}, {0.5, 0.25, 0});
        edge.SetSideCurve(sampler);
        const auto lines = CaptureOf(GL_LINE_TOKEN, [&] { edge.Draw(&dc, &params); });
        ExpectColorKept([&] { edge.Draw(&dc, &params); });
        // A strip of n points has n - 1 segments: 499 points give 498 lines.
        EXPECT_EQ(lines.size(), static_cast<size_t>(c.points > 0 ? c.points - 1 : 0));
        const std::vector<int> requested(c.points > 0 ? 2 : 0, c.points);  // feedback, then the colour check
        EXPECT_EQ(sampler->requests, requested);
        // The checks above do not stop the test when they fail, so an empty list must be skipped
        // before front() and back() are used.
        if (c.points == 0 || lines.empty()) continue;
        ExpectAt(lines.front().v[0], {-0.5, 0, 0});
        ExpectAt(lines.back().v[1], {0.5, 0.25, 0});
        EXPECT_EQ(lines.front().v[0].color[0], 0.0f);
    }
}

TEST_F(MeshDrawTest, EdgeWithoutAViewOrAComputedLengthDrawsTheMinimumOrNothing)
{
    CCellEdge edge(0, CCellEdge::makeAndOwnBoth);
    edge.GetStart()->SetPosition(0, 0, 0);
    edge.GetEnd()->SetPosition(1, 0, 0);
    auto* sampler = new SegmentSampler({-0.5, 0, 0}, {0.5, 0, 0});
    edge.SetSideCurve(sampler);
    CRenderDC noView;
    CDrawParams params = Params(kSurface);
    EXPECT_TRUE(CaptureOf(GL_LINE_TOKEN, [&] { edge.Draw(&noView, &params); }).empty());  // length not computed
    edge.GetLength(true);
    // Without a pixel scale the count falls to the minimum of two points, hence one segment,
    // whether the context has no mapper or there is no context at all.
    EXPECT_EQ(CaptureOf(GL_LINE_TOKEN, [&] { edge.Draw(&noView, &params); }).size(), 1u);
    EXPECT_EQ(CaptureOf(GL_LINE_TOKEN, [&] { edge.Draw(nullptr, &params); }).size(), 1u);
    // Two requests for three draws: the first, made before the length was computed, never reached
    // the curve.
    EXPECT_EQ(sampler->requests, (std::vector<int>{2, 2}));
}
