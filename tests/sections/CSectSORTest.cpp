// The surface of revolution: its default and built shapes, the revolved mesh, its boundary
// rims and the circle of a single-joint profile.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CCellEdge.h"
#include "CEdge.h"
#include "CSORJoint.h"
#include "CSORSegment.h"
#include "EdgeCell.h"
#include "CSectSOR.h"
#include "CVertex.h"
#include "NumericConstants.h"
#include "RevolvedMeshCheck.h"
#include "SMat.h"
#include "SORMeshCheck.h"
#include "SORTestSupport.h"
#include "SectionKindSettings.h"
#include "SectionTestSupport.h"

using namespace sor_test;

namespace {

// A section built and meshed as a model builds it: update, then the mesh at its own step.
void Build(CSectSOR& s)
{
    s.Update(true);
    s.BuildMesh();
}

// A sphere of radius 5 about the origin: two quarter arcs from the axis at z = -5 over (0, 5)
// to the axis at z = 5, their centre right of their chords.
void SphereProfile(CSectSOR& s)
{
    auto* first = new CMArc(3);
    first->SetStart(-5.0, 0.0);
    first->SetEnd(0.0, 5.0);
    first->curvature = -0.2;
    s.GetStrip().AddProfileSegment(first);
    first->Update();
    auto* second = new CMArc(2);
    second->SetEnd(5.0, 0.0);
    second->curvature = -0.2;
    s.GetStrip().AddProfileSegment(second);
    second->Update();
}

class SectSORTest : public testing::Test {
protected:
    section_test::PublishedValuesScope published;
};

}  // namespace

TEST_F(SectSORTest, NewSectionStartsAtResolutionTwenty)
{
    const int before = g_currentResolution;
    CSectSOR s;
    EXPECT_EQ(s.GetResolution(), 20);
    EXPECT_EQ(g_currentResolution, before);
    EXPECT_EQ(s.GetLength(), -1.0);
    EXPECT_EQ(s.SplitAtCrossPosition(), nullptr);
}

TEST_F(SectSORTest, DefaultIsACylinderOfRadiusTenWithTwoEdges)
{
    CSectSOR s;
    ASSERT_TRUE(s.BuildDefault());
    Build(s);
    EXPECT_TRUE(s.IsValid());
    EXPECT_EQ(s.GetEdgeCount(), 2);
    EXPECT_DOUBLE_EQ(s.GetEdgePosition(0), 0.0);
    EXPECT_DOUBLE_EQ(s.GetEdgePosition(1), 10.0);
    CViewVolume box;
    s.GetExtents(box);
    double ranges[6];
    box.GetRanges(ranges);
    const double expected[6] = {-10, 10, -10, 10, 0, 10};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(ranges[i], expected[i]) << i;
    s.SetCoverEdge(0, false);
    EXPECT_FALSE(s.IsClosedSolid());
    s.SetCoverEdge(0, true);
    s.SetCoverEdge(1, true);
    EXPECT_TRUE(s.IsClosedSolid());
    EXPECT_FALSE(s.CanCoverEdge(2));
    // Caps wanted and set enclose nothing without a surface between them.
    CSectSOR empty;
    empty.SetCoverEdge(0, true);
    empty.SetCoverEdge(1, true);
    EXPECT_FALSE(empty.IsClosedSolid());
    EXPECT_FALSE(s.HasCoverCell(2));
}

TEST_F(SectSORTest, CreateShapeMakesACircleOfArcs)
{
    CSectSOR s;
    ASSERT_TRUE(s.CreateShape(4, true, 0));
    EXPECT_EQ(s.GetProfile().GetCount(), 4);
    EXPECT_TRUE(s.GetStrip().IsProfileClosed());
    EXPECT_EQ(s.GetEdgeCount(), 0);
    EXPECT_FALSE(s.CanCoverEdge(0));
    EXPECT_TRUE(s.IsClosedSolid());
    for (POSITION pos = s.GetProfile().GetHeadPosition(); pos != nullptr;) {
        auto* arc = dynamic_cast<CMArc*>(s.GetProfile().GetNext(pos));
        ASSERT_NE(arc, nullptr);
        EXPECT_DOUBLE_EQ(arc->GetCurvature(), 0.2);
        // Every joint lies on the circle of radius 5 about (5, 5).
        EXPECT_NEAR(std::hypot(arc->GetStart()->x - 5, arc->GetStart()->y - 5), 5.0, 1e-12);
    }
    EXPECT_FALSE(s.CreateShape(-1, true, 0));
    ASSERT_TRUE(s.CreateShape(3, false, 0));
    EXPECT_EQ(s.GetProfile().GetCount(), 3);
    EXPECT_EQ(s.GetEdgeCount(), 2);
    EXPECT_TRUE(s.GetCoverEdgeFlag(0));
    EXPECT_TRUE(s.IsValid());
}

TEST_F(SectSORTest, SettingsBuildTheirShapeAndJointFlags)
{
    struct Case {
        const char* name;
        int kind;
        BYTE closed;
        int count;
        int joints;
    };
    const Case cases[] = {{"closed arcs", SectionKindSettings::arc, 1, 4, 4},
                          {"open lines", SectionKindSettings::straight, 0, 3, 4},
                          {"one joint", SectionKindSettings::arc, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionKindSettings settings;
        settings.m_elementKind = c.kind;
        settings.m_closed = c.closed;
        settings.m_elementCount = c.count;
        settings.m_radius = 10.0;
        settings.m_secondLength = 4.0;
        settings.m_name = "Spindle";
        CSectSOR s;
        ASSERT_TRUE(s.CreateFromParams(&settings));
        EXPECT_EQ(s.GetName().GetString(), std::string("Spindle"));
        EXPECT_EQ(s.GetProfile().GetJoints().GetCount(), c.joints);
        EXPECT_EQ(s.GetProfile().GetCount(), c.count);
        if (c.count == 0) continue;
        // Circle of radius 4 about (cx, 10): cx = 10 for straight segments, 0 for arcs.
        const double cx = c.kind == SectionKindSettings::straight ? 10.0 : 0.0;
        for (POSITION pos = s.GetProfile().GetJoints().GetHeadPosition(); pos != nullptr;) {
            const auto* p = static_cast<const C2DPoint*>(s.GetProfile().GetJoints().GetNext(pos));
            EXPECT_NEAR(std::hypot(p->x - cx, p->y - 10.0), 4.0, 1e-12);
        }
        EXPECT_EQ(s.GetCoverEdgeFlag(0), c.closed == 0);
    }
    CSectSOR s;
    EXPECT_FALSE(s.CreateFromParams(nullptr));
    SectionKindSettings negative;
    negative.m_elementCount = -1;
    EXPECT_FALSE(s.CreateFromParams(&negative));
}

TEST_F(SectSORTest, SettingsFlagOfOneMakesSmoothJoints)
{
    SectionKindSettings settings;
    settings.m_elementKind = SectionKindSettings::straight;
    settings.m_closed = 0;
    settings.m_elementCount = 3;
    settings.m_defaultJointFlag = 1;
    CSectSOR s;
    ASSERT_TRUE(s.CreateFromParams(&settings));
    const CSORStrip& strip = s.GetStrip();
    ASSERT_EQ(strip.GetJointCount(), 4);
    EXPECT_TRUE(strip.GetJoint(0)->IsCorner());
    EXPECT_FALSE(strip.GetJoint(1)->IsCorner());
    EXPECT_FALSE(strip.GetJoint(2)->IsCorner());
    EXPECT_TRUE(strip.GetJoint(3)->IsCorner());
}

TEST_F(SectSORTest, AngularResolutionFollowsTheSectionStep)
{
    CSectSOR s;
    s.BuildDefault();
    Build(s);
    // The box of the cylinder is 20 wide: step 20 / 20 = 1, so N = 65 (L = 62.83, M = 5).
    EXPECT_DOUBLE_EQ(s.GetStep(), 1.0);
    EXPECT_EQ(s.GetStrip().GetAngularCount(), 65);
    EXPECT_EQ(s.GetStrip().GetMeridianCount(), 5);
}

TEST_F(SectSORTest, CappedCylinderIsAClosedOrientedMesh)
{
    CSectSOR s;
    s.BuildDefault();
    s.SetCoverEdge(0, true);
    s.SetCoverEdge(1, true);
    Build(s);
    const sor_mesh::Mesh mesh = sor_mesh::RevolvedMesh(s, true);
    EXPECT_TRUE(sor_mesh::ClosedAndOriented(mesh));
    EXPECT_TRUE(sor_mesh::NonDegenerate(mesh, 2.0));
    // An inscribed 65-gon prism: N r^2 sin(2 pi / N) / 2 times the height.
    const int n = s.GetStrip().GetAngularCount();
    EXPECT_NEAR(sor_mesh::Volume(mesh), n * 100.0 * std::sin(2 * num::kPi / n) / 2 * 10.0, 1e-6);
    EXPECT_FALSE(sor_mesh::ClosedAndOriented(sor_mesh::RevolvedMesh(s, false)));
}

// An element without length (its ends a rounding apart, as an edit or an old file can leave
// one) has no surface: nothing of it is drawn, and the surface stays closed around it. A point
// a rounding off the axis is revolved as on it, so the band and the cap there meet in a point.
// A short element that has a length is drawn as the thin band it is, far out along the axis too.
TEST_F(SectSORTest, ElementWithoutLengthDrawsNoFlatBand)
{
    const std::vector<std::vector<ProfilePoint>> profiles = {
        {{0.0, 10.0}, {2.7e-19, 10.0}, {10.0, 10.0}},
        {{0.0, 10.0}, {5.0, 10.0}, {5.0 + 1e-14, 10.0}, {10.0, 8.0}},
        {{0.0, 10.0}, {10.0, 10.0}, {10.0, 10.0 - 1e-13}},
        {{0.0, 10.0}, {10.0, 10.0}, {10.0, -4e-312}},
        {{0.0, 1e-11}, {0.0, 10.0}, {10.0, 10.0}},
        {{0.0, 10.0}, {3.5e-9, 10.0}, {10.0, 10.0}},
        {{1e9, 10.0}, {1e9 + 0.05, 10.0}, {1e9 + 10.0, 10.0}},
    };
    for (const auto& points : profiles) {
        CSectSOR s;
        AddPolyline(s.GetStrip(), points);
        s.SetCoverEdge(0, true);
        s.SetCoverEdge(1, true);
        Build(s);
        SCOPED_TRACE(points.size());
        ASSERT_GT(s.GetStrip().GetAngularCount(), 0);
        // Unwelded: a band a rounding wide shows as flat facets, which welding would hide.
        const auto drawn = section_mesh_check::RevolvedFacets(s);
        EXPECT_EQ(section_mesh_check::FirstFault(drawn, false, section_mesh_check::kExactFacets), "");
        EXPECT_EQ(section_mesh_check::FirstRevolvedFault(s), "");
        EXPECT_TRUE(sor_mesh::ClosedAndOriented(sor_mesh::RevolvedMesh(s, true)));
    }
}

TEST_F(SectSORTest, ProfileMeetingTheAxisClosesTheSurface)
{
    CSectSOR s;
    SphereProfile(s);
    s.SetCoverFlag(0, false);
    s.SetCoverFlag(1, false);
    Build(s);
    ASSERT_GT(s.GetStrip().GetAngularCount(), 0);
    const sor_mesh::Mesh mesh = sor_mesh::RevolvedMesh(s, false);
    EXPECT_TRUE(sor_mesh::ClosedAndOriented(mesh));
    EXPECT_TRUE(sor_mesh::NonDegenerate(mesh, 1.0));
    const double sphere = 4.0 / 3.0 * num::kPi * 125.0;
    EXPECT_GT(sor_mesh::Volume(mesh), 0.95 * sphere);
    EXPECT_LT(sor_mesh::Volume(mesh), sphere);
}

// A closed profile has no ends to cap. A file can still carry cover flags set on one; drawn,
// its caps would be two discs facing apart in the plane of the first joint, each rim edge run
// twice each way.
TEST_F(SectSORTest, ClosedProfileDrawsNoCapsWhateverItsCoverFlags)
{
    const std::vector<std::vector<ProfilePoint>> rings = {
        {{0.0, 5.0}, {10.0, 5.0}, {10.0, 8.0}, {0.0, 8.0}},
        {{2.0, 4.0}, {8.0, 4.0}, {5.0, 8.0}},
    };
    for (const auto& points : rings) {
        SCOPED_TRACE(points.size());
        CSectSOR s;
        AddPolyline(s.GetStrip(), points, true);
        for (int e = 0; e < 2; ++e) {
            s.SetCoverFlag(e, true);
            s.SetCoverEdge(e, true);
        }
        Build(s);
        ASSERT_TRUE(s.GetStrip().IsProfileClosed());
        ASSERT_GT(s.GetStrip().GetAngularCount(), 0);
        EXPECT_TRUE(s.IsClosedSolid());
        EXPECT_TRUE(sor_mesh::ClosedAndOriented(sor_mesh::RevolvedMesh(s, true)));
        EXPECT_EQ(section_mesh_check::FirstRevolvedFault(s), "");
    }
}

TEST_F(SectSORTest, OpenProfileCapsFaceOutwards)
{
    CSectSOR s;
    s.BuildDefault();
    s.SetCoverEdge(0, true);
    s.SetCoverEdge(1, true);
    Build(s);
    const int n = s.GetStrip().GetAngularCount();
    for (int e = 0; e < 2; ++e) {
        double p0[3];
        double p1[3];
        ASSERT_TRUE(s.GetStrip().GetRimPoint(e, 0, p0));
        ASSERT_TRUE(s.GetStrip().GetRimPoint(e, n, p1));
        EXPECT_DOUBLE_EQ(p0[2], e == 0 ? 0.0 : 10.0);
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(p0[c], p1[c]) << "angle index N wraps to 0";
    }
}

// ---- boundary rims ----

// The rim is a closed cell edge of N vertices: the start (which is also the end) and N - 1
// inner ones, vertex k at angle index k. Built twice, the second build resizes the first cell
// edge, and must come to the same count.
TEST_F(SectSORTest, RimHasTheSameVertexCountOnEveryBuild)
{
    CSectSOR s;
    s.BuildDefault();
    Build(s);
    const int n = s.GetStrip().GetAngularCount();
    ASSERT_GT(n, 0);
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build == 0 ? "first build" : "rebuild");
        s.BuildEdges();
        for (int e = 0; e < 2; ++e) {
            CCellEdge* rim = s.GetEdges().GetAt(e)->GetFirstCellEdge();
            ASSERT_NE(rim, nullptr);
            EXPECT_EQ(rim->GetInnerCount(), n - 1);
            EXPECT_EQ(rim->GetStart(), rim->GetEnd());
            for (int k = 0; k < n; ++k) {
                const double angle = k * 2 * num::kPi / n;
                const CVertex* v = rim->GetVertex(k);
                EXPECT_NEAR(v->GetX(), 10 * std::cos(angle), 1e-9) << k;
                EXPECT_NEAR(v->GetY(), 10 * std::sin(angle), 1e-9) << k;
                EXPECT_DOUBLE_EQ(v->GetZ(), e == 0 ? 0.0 : 10.0);
            }
        }
    }
}

TEST_F(SectSORTest, ProfileWithoutAnglesHasNoRim)
{
    CSectSOR s;
    AddPolyline(s.GetStrip(), {{0, 0}, {10, 0}});
    Build(s);
    ASSERT_EQ(s.GetStrip().GetAngularCount(), 0);
    for (int build = 0; build < 2; ++build) {
        s.BuildEdges();
        for (int e = 0; e < 2; ++e) {
            CEdge* edge = s.GetEdges().GetAt(e);
            EXPECT_TRUE(edge->IsEmpty()) << "edge " << e;
            EXPECT_EQ(edge->GetFirstCellEdge(), nullptr);
        }
    }
}

TEST_F(SectSORTest, EdgeOfAnotherSectionGivesItsAngles)
{
    CSectSOR s;
    s.BuildDefault();
    Build(s);
    s.BuildEdges();
    CEdge other;
    auto* rim = new CCellEdge(3, CCellEdge::makeStart);
    rim->SetOwnsEnds(true);
    rim->MakeEnds();
    const double angles[4] = {0.0, num::kPi / 2, num::kPi, -num::kPi / 2};
    for (int k = 0; k < 4; ++k) rim->GetVertex(k)->SetPosition(std::cos(angles[k]) * 10, std::sin(angles[k]) * 10, 0.0);
    other.AddCell(rim);
    rim->Release();
    s.CollectEdgeCells(&other, 0);
    EXPECT_TRUE(s.GetStrip().IsCustomAngles());
    ASSERT_EQ(s.GetStrip().GetAngularCount(), 5);  // the four rim points and the end, which is the start again
    EXPECT_TRUE(other.IsRegistered());
    EXPECT_EQ(s.GetEdges().GetAt(0)->GetCell(0)->GetLink(), &other);
}

// An update of the surface refreshes every segment at the section's step, not only the edited
// ones: after a change of resolution with nothing edited, each segment is sampled as a section
// built at the new resolution samples it.
TEST_F(SectSORTest, UpdateSurfaceSamplesEverySegmentAtTheCurrentStep)
{
    const auto build = [](CSectSOR& s, int resolution) {
        AddPolyline(s.GetStrip(), {{0, 5}, {4, 8}, {10, 5}});
        s.SetResolution(resolution);
        Build(s);
    };
    CSectSOR fine;
    build(fine, 60);
    CSectSOR s;
    build(s, 6);
    ASSERT_EQ(s.GetStrip().GetSegmentCount(), 2);
    ASSERT_LT(s.GetStrip().GetSegment(1)->GetSampleCount(), fine.GetStrip().GetSegment(1)->GetSampleCount());

    s.SetResolution(60);
    s.ComputeStep();
    ASSERT_TRUE(s.UpdateSurface());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.GetStrip().GetSegment(i)->GetSampleCount(), fine.GetStrip().GetSegment(i)->GetSampleCount()) << "segment " << i;
    }
    EXPECT_EQ(s.GetStrip().GetAngularCount(), fine.GetStrip().GetAngularCount());
}

// A frame turns and moves a surface but cannot shrink it, so wherever it is placed the profile
// is sampled about as finely as at the origin: a turn can narrow the largest extent of the box
// by at most the square root of 3. Far out, the box's extents along an axis are lost to
// rounding, and a step taken from the rest would sample the profile without bound.
TEST_F(SectSORTest, PlacedFarOutSamplesItsProfileAsAtTheOrigin)
{
    const auto build = [](CSectSOR& s) {
        AddPolyline(s.GetStrip(), {{0.0, 10.0}, {1000.0, 10.0}, {1000.0, 20.0}});
        Build(s);
    };
    CSectSOR atOrigin;
    build(atOrigin);
    const struct {
        const char* placement;
        double x, y, z;
        double turn;  // about the frame's own Y, which lays the axis of revolution along X
    } cases[] = {
        {"near, turned", 3.0, -2.0, 7.0, num::kPi / 2},
        {"far along its axis", 0.0, 0.0, 1e30, 0.0},
        {"far across its axis", 1e30, -1e30, 0.0, 0.0},
        {"far along its axis, turned", 1e30, 0.0, 0.0, num::kPi / 2},
        {"far out on every axis, turned", 3.4e180, 3.4e180, 3.4e180, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        CSectSOR s;
        s.GetLocalFrame().RotateAboutOwnAxis(c.turn, 1);
        s.GetLocalFrame().SetOrigin(c.x, c.y, c.z);
        build(s);
        for (int i = 0; i < 2; ++i) {
            const int nearCount = atOrigin.GetStrip().GetSegment(i)->GetSampleCount();
            EXPECT_LE(s.GetStrip().GetSegment(i)->GetSampleCount(), std::sqrt(3.0) * (nearCount + 1)) << "segment " << i;
        }
        EXPECT_LE(s.GetStrip().GetAngularCount(), std::sqrt(3.0) * atOrigin.GetStrip().GetAngularCount());
    }
}

// ---- the single-joint circle ----

// The circle's segments follow 2 pi y / tolerance; a tolerance computed from the section's own
// extent (a fortieth of its largest size, at least 2 y) never gives more than 40 pi = 125.7.
TEST_F(SectSORTest, SingleJointCircleSegmentsAreBounded)
{
    CSectSOR s;
    s.GetProfile().GetJoints().AddTail(new C2DPoint(3.0, 4.0));
    Build(s);
    // The box is 8 wide: tolerance 8 / 40 = 0.2 and 2 pi 4 / 0.2 = 125.66.
    EXPECT_DOUBLE_EQ(s.GetTolerance(), 0.2);
    EXPECT_EQ(s.SingleJointSegments(4.0), 125);
    EXPECT_EQ(s.SingleJointSegments(1.0), 31);
    // A joint moved far out without an update keeps the old tolerance.
    EXPECT_EQ(s.SingleJointSegments(1e12), CSectSOR::kMaxSingleJointSegments);
    EXPECT_EQ(s.SingleJointSegments(1e6), CSectSOR::kMaxSingleJointSegments);
}
