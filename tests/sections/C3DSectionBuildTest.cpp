// The swept section's builders: the regular outline of the section's own settings and the
// outline of a section kind's parameter block, with their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AxialSymmetry.h"
#include "C2DPoint.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "SectionKindSettings.h"
#include "SweptTestSupport.h"
#include "TranslationSymmetry.h"

using namespace swept_test;

namespace {

// Joints are curves along the section's axis, so the position is taken at axial parameter 0.
void ExpectJoint(const C3DSection& s, int i, double x, double y)
{
    C2DPoint p;
    s.GetOutline().GetJoint(i)->GetCrossection(0.0, p, false);
    EXPECT_NEAR(p.x, x, 1e-9) << "joint " << i;
    EXPECT_NEAR(p.y, y, 1e-9) << "joint " << i;
}

// Returns -1 when the segment is not an arc. The tests expect positive curvatures, so a wrong
// element type fails the comparison instead of crashing.
double CurvatureOf(const C3DSection& s, int i)
{
    auto* arc = dynamic_cast<CPrArc*>(s.GetOutline().GetSegment(i));
    return arc == nullptr ? -1.0 : arc->GetCurvatureProfile().GetValue(0.0);
}

TEST_F(SweptTest, NewSectionHasItsDefaults)
{
    C3DSection s;
    EXPECT_EQ(s.GetElementCount(), 3);
    EXPECT_EQ(std::string(s.GetElementType()), "CPrArc");
    EXPECT_EQ(s.GetRadius(), 10.0);
    EXPECT_EQ(s.GetOption(0), 0);
    // Construction only stores settings. The outline, the axial base, the mesh and the cover cells
    // stay empty until a build.
    EXPECT_FALSE(s.IsMeshBuilt());
    EXPECT_FALSE(s.IsGeometryCurrent());
    EXPECT_EQ(s.GetCoverCell(0), nullptr);
    EXPECT_EQ(s.GetCoverCell(1), nullptr);
    EXPECT_EQ(s.GetOutline().GetSegmentCount(), 0);
    EXPECT_EQ(s.GetAxialBase().GetKnotCount(), 0);
    EXPECT_EQ(s.GetWireFrameState(), 0);
    EXPECT_FALSE(s.IsSinglePointMode());
}

TEST_F(SweptTest, DefaultIsACircleOfThreeArcs)
{
    C3DSection s;
    ASSERT_TRUE(s.BuildDefault());
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 3);
    ASSERT_EQ(s.GetOutline().GetJointCount(), 3);
    EXPECT_TRUE(s.GetOutline().IsClosed());
    for (int k = 0; k < 3; ++k) {
        // The joints lie 120 degrees apart on radius 10, starting on the x axis: joint 1 is at
        // about (-5, 8.66). The last arc ends on joint 0, so there are as many joints as segments.
        ExpectJoint(s, k, 10 * std::cos(2 * kPi * k / 3), 10 * std::sin(2 * kPi * k / 3));
        // An arc stores the reciprocal of the radius, 1 / 10.
        EXPECT_NEAR(CurvatureOf(s, k), 0.1, 1e-12);
    }
    EXPECT_EQ(s.GetAxialBase().GetKnotCount(), 2);
    EXPECT_EQ(s.GetAxialBase().GetKnot(0), 0.0);
    EXPECT_EQ(s.GetAxialBase().GetKnot(1), 10.0);
    EXPECT_EQ(s.GetEdgeCount(), 2);
    EXPECT_EQ(s.GetEdgePosition(0), 0.0);
    EXPECT_EQ(s.GetEdgePosition(1), 10.0);
    EXPECT_EQ(s.GetAxisLength(), 10.0);
    EXPECT_EQ(s.GetLength(), 10.0);
}

// One row per element count; the joints are listed in order from angle 0.
struct CountCase {
    const char* name;
    int count;
    const char* type;
    bool closed;
    std::vector<std::pair<double, double>> joints;  // on the circle of radius 10
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// SweptTest is already a fixture, so the parameter is mixed in through WithParamInterface, which
// does not derive from the test class a second time.
class SweptCountTest : public SweptTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SweptCountTest, ElementCountSetsTheRing)
{
    const CountCase& c = GetParam();
    C3DSection s;
    s.SetElementCount(c.count);
    s.SetElementType(c.type);
    ASSERT_TRUE(s.BuildDefault());
    EXPECT_EQ(s.GetOutline().GetSegmentCount(), c.count);
    EXPECT_EQ(s.GetOutline().IsClosed(), c.closed);
    ASSERT_EQ(s.GetOutline().GetJointCount(), static_cast<int>(c.joints.size()));
    for (size_t i = 0; i < c.joints.size(); ++i) ExpectJoint(s, static_cast<int>(i), c.joints[i].first, c.joints[i].second);
    // Edges exist only where a cover could go, so an open outline reports none.
    EXPECT_EQ(s.GetEdgeCount(), c.closed ? 2 : 0);
    // An open outline has nothing to cover.
    EXPECT_EQ(s.IsCoverWanted(0), c.closed);
    EXPECT_EQ(s.IsCoverWanted(1), c.closed);
}

// The corner at 120 degrees: about -5 and 8.66. Its mirror image in y is the corner at 240
// degrees.
const double kC = 10 * std::cos(2 * kPi / 3);
const double kS = 10 * std::sin(2 * kPi / 3);

// A closed ring of n elements divides the circle into n parts, an open chain into n + 1, with the
// last part left out. One open element therefore spans 180 degrees, from (10, 0) to (-10, 0), and
// two span 120 degrees each.
INSTANTIATE_TEST_SUITE_P(
    Counts, SweptCountTest,
    ::testing::Values(CountCase{"OneElement", 1, "CPrArc", false, {{10, 0}, {-10, 0}}},
                      CountCase{"TwoElementsOpen", 2, "CPrArc", false, {{10, 0}, {kC, kS}, {kC, -kS}}},
                      CountCase{"Square", 4, "CPrLine", true, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}},
                      CountCase{"Hexagon", 6, "CPrLine", true,
                                {{10, 0}, {5, 10 * std::sin(kPi / 3)}, {-5, 10 * std::sin(kPi / 3)}, {-10, 0},
                                 {-5, -10 * std::sin(kPi / 3)}, {5, -10 * std::sin(kPi / 3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweptTest, NoElementsBuildNothing)
{
    // The count is refused before anything is placed, so not even a start joint is left in the
    // outline.
    for (int n : {0, -2}) {
        C3DSection s;
        s.SetElementCount(n);
        EXPECT_FALSE(s.BuildDefault());
        EXPECT_EQ(s.GetOutline().GetSegmentCount(), 0);
        EXPECT_EQ(s.GetOutline().GetJointCount(), 0);
    }
}

TEST_F(SweptTest, RadiusZeroGivesTheFlatCircleCurvature)
{
    C3DSection s;
    s.SetRadius(0.0);
    ASSERT_TRUE(s.BuildDefault());
    // Zero has no reciprocal, so the arcs get a fixed large curvature instead of a division by
    // zero.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CurvatureOf(s, k), 100000.0);
}

TEST_F(SweptTest, RadiusModeHoldsTheRadiusItself)
{
    C3DSection s;
    SectionKindSettings settings;
    settings.m_radius = 4.0;
    settings.m_radiusMode = 1;
    ASSERT_TRUE(s.CreateFromParams(&settings));
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 4);
    for (int k = 0; k < 4; ++k) {
        // In radius mode the profile holds 4 and not 1 / 4. Code that reads the profile must ask
        // IsRadiusMode before treating the value as a curvature.
        EXPECT_EQ(CurvatureOf(s, k), 4.0);
        EXPECT_TRUE(dynamic_cast<CPrArc*>(s.GetOutline().GetSegment(k))->IsRadiusMode());
    }
}

TEST_F(SweptTest, UnregisteredElementTypeIsShownAndKept)
{
    // Has to exist before the call that fails, so that it can catch the message.
    MessageRecorder messages;
    C3DSection s;
    s.SetElementType("CNoSuchPatch");
    // The refused name leaves the earlier type in place, so the section can still be built.
    EXPECT_EQ(std::string(s.GetElementType()), "CPrArc");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], " Section type CNoSuchPatch is not registered");
    s.SetElementType("CPrLine");
    EXPECT_EQ(std::string(s.GetElementType()), "CPrLine");
    // The count is still one, so the registered type raised no message of its own.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(SweptTest, SettingsBuildTheirRingAndCovers)
{
    C3DSection s;
    SectionKindSettings settings;
    settings.m_elementCount = 5;
    settings.m_elementKind = SectionKindSettings::straight;
    settings.m_radius = 3.0;
    settings.m_knotCount = 4;
    // Asks for no cover at the second edge, although the closed ring would allow one.
    settings.m_cover[1] = 0;
    settings.m_name = "Keel";
    ASSERT_TRUE(s.CreateFromParams(&settings));
    EXPECT_EQ(std::string(s.GetName()), "Keel");
    EXPECT_EQ(std::string(s.GetElementType()), "CPrLine");
    EXPECT_EQ(s.GetElementCount(), 5);
    EXPECT_EQ(s.GetRadius(), 3.0);
    EXPECT_EQ(s.GetAxialBase().GetKnotCount(), 4);
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 5);
    EXPECT_TRUE(s.GetOutline().IsClosed());
    // Five joints 72 degrees apart on radius 3; joint 1 is at about (0.927, 2.853).
    for (int k = 0; k < 5; ++k) ExpectJoint(s, k, 3 * std::cos(2 * kPi * k / 5), 3 * std::sin(2 * kPi * k / 5));
    EXPECT_TRUE(s.IsCoverWanted(0));
    EXPECT_FALSE(s.IsCoverWanted(1));
    // Built from settings, the section is ready: geometry current, one column per element.
    EXPECT_TRUE(s.IsGeometryCurrent());
    EXPECT_EQ(s.GetCellGrid().GetColumnCount(), 5);
    EXPECT_NE(s.GetCoverCell(0), nullptr);
    // No cell is made for an edge whose cover was switched off, so callers must expect null here.
    EXPECT_EQ(s.GetCoverCell(1), nullptr);
    EXPECT_EQ(s.GetCrossPosition(), 5.0);
}

TEST_F(SweptTest, SettingsRefuseNoBlockAndNegativeCounts)
{
    C3DSection s;
    EXPECT_FALSE(s.CreateFromParams(nullptr));
    SectionKindSettings settings;
    settings.m_elementCount = -1;
    EXPECT_FALSE(s.CreateFromParams(&settings));
    // Both refusals happen before the outline is touched.
    EXPECT_EQ(s.GetOutline().GetJointCount(), 0);
}

TEST_F(SweptTest, OpenBlockHasNoCover)
{
    C3DSection s;
    SectionKindSettings settings;
    settings.m_elementCount = 3;
    settings.m_closed = 0;
    ASSERT_TRUE(s.CreateFromParams(&settings));
    EXPECT_FALSE(s.GetOutline().IsClosed());
    EXPECT_EQ(s.GetOutline().GetJointCount(), 4);
    // Four divisions of the circle for three elements of an open chain.
    ExpectJoint(s, 3, 0.0, -10.0);
    // The side count is -1, not 0, for an edge that cannot be covered.
    EXPECT_EQ(s.GetCoverSideCount(0), -1);
    EXPECT_FALSE(s.CanCoverEdge(0));
    EXPECT_FALSE(s.IsCoverWanted(0));
    EXPECT_FALSE(s.IsCoverWanted(1));
}

TEST_F(SweptTest, SingleElementModeRepeatsOneQuarterRoundTheAxis)
{
    C3DSection s;
    SectionKindSettings settings;
    settings.m_singleElementMode = 1;
    settings.m_closed = 0;
    // Three elements of an open chain divide the circle into four, so the one element that is
    // built spans 90 degrees.
    settings.m_elementCount = 3;
    ASSERT_TRUE(s.CreateFromParams(&settings));
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 1);
    ExpectJoint(s, 0, 10.0, 0.0);
    ExpectJoint(s, 1, 0.0, 10.0);
    ASSERT_EQ(s.GetSymmetries()->GetCount(), 1);
    auto* axial = dynamic_cast<AxialSymmetry*>(s.GetSymmetries()->GetSymmetry(0));
    ASSERT_NE(axial, nullptr);
    // The repeat count leaves out the element itself: 3 repeats and the original make the 4 sides
    // counted below.
    EXPECT_EQ(axial->GetRepeatCount(), 3);
    EXPECT_NEAR(axial->GetAngle(), kPi / 2, 1e-12);
    // Four copies of the quarter close the circle: each cover has 4 x 1 sides.
    EXPECT_EQ(s.GetCoverSideCount(0), 4);
    EXPECT_TRUE(s.CanCoverEdge(1));
}

// The only element of a closed block closes on its own start: it spans no angle, and no
// number of copies of it makes a ring.
TEST_F(SweptTest, SingleElementSpanningNoAngleFailsTheBuild)
{
    C3DSection s;
    SectionKindSettings settings;
    settings.m_singleElementMode = 1;
    settings.m_elementCount = 1;
    EXPECT_FALSE(s.CreateFromParams(&settings));
    // The half-made symmetry must not stay in the section after the failure.
    EXPECT_EQ(s.GetSymmetries()->GetCount(), 0);
}

// The ring takes as many copies of its element as close the circle, or none: a count the
// symmetry or the section's symmetries refuse fails the build and adds no symmetry. Two copies
// are the count a new symmetry already has.
TEST_F(SweptTest, SingleElementRingOfTooManyCopiesFailsTheBuild)
{
    constexpr int kNone = -1;
    // The repeat count asked for equals the element count, so the limit is tested at
    // kMaxRepeatCount and one above it. In the last two rows each symmetry is within its own
    // limit, and it is the combination of both that decides: 3 repeats beside a full translation
    // still pass, 4 do not.
    const struct {
        const char* what;
        int elements;  // of an open ring: the element spans 1 / (elements + 1) of the circle
        int otherRepeat;  // a symmetry the section has before the build
        bool built;
    } cases[] = {
        {"two copies", 1, kNone, true},
        {"the most copies a symmetry makes", Symmetry::kMaxRepeatCount, kNone, true},
        {"one copy more", Symmetry::kMaxRepeatCount + 1, kNone, false},
        {"within the copies the section may draw", 3, Symmetry::kMaxRepeatCount, true},
        {"past the copies the section may draw", 4, Symmetry::kMaxRepeatCount, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C3DSection s;
        if (c.otherRepeat != kNone) {
            auto* other = new TranslationSymmetry;
            ASSERT_TRUE(other->SetRepeatCount(c.otherRepeat));
            ASSERT_EQ(s.GetSymmetries()->AddSymmetry(other), 0);
        }
        // Taken before the build, so it is also the index at which the ring's symmetry must
        // appear, whether or not another one is already there.
        const int before = s.GetSymmetries()->GetCount();
        SectionKindSettings settings;
        settings.m_singleElementMode = 1;
        settings.m_closed = 0;
        settings.m_elementCount = c.elements;
        EXPECT_EQ(s.CreateFromParams(&settings), c.built);
        ASSERT_EQ(s.GetSymmetries()->GetCount(), before + (c.built ? 1 : 0));
        // After a refused build there is no ring to look at, and the unchanged count has just been
        // checked.
        if (!c.built) continue;
        const Symmetry* ring = s.GetSymmetries()->GetSymmetry(before);
        EXPECT_EQ(ring->GetRepeatCount(), c.elements);
        // One element of an open ring spans half the circle, 2 pi / 2, and three span a quarter
        // each. The cast is unchecked and relies on the ring being an axial symmetry.
        EXPECT_NEAR(static_cast<const AxialSymmetry*>(ring)->GetAngle(), 2 * kPi / (c.elements + 1), 1e-12);
    }
}

TEST_F(SweptTest, CreateShapeBuildsTheRingWithArcPoints)
{
    C3DSection s;
    // One flag per joint the builder places, entries 1 to n; entry 0 is the start joint's.
    const BYTE cartesian[4] = {1, 1, 1, 1};
    ASSERT_TRUE(s.CreateShape(3, true, cartesian));
    EXPECT_EQ(s.GetOutline().GetSegmentCount(), 3);
    EXPECT_TRUE(s.GetOutline().IsClosed());
    // A second call on the same section replaces the outline: there are 2 segments afterwards, not
    // 5. The 0 is a null flag array, which is allowed.
    ASSERT_TRUE(s.CreateShape(2, false, 0));
    EXPECT_EQ(s.GetOutline().GetSegmentCount(), 2);
    EXPECT_FALSE(s.GetOutline().IsClosed());
}

TEST_F(SweptTest, OrientationCodeBecomesEveryJointFlag)
{
    C3DSection s;
    // The code is the character '0', not the number 0, and each joint carries it unchanged.
    s.SetOrientation('0');
    ASSERT_TRUE(s.BuildDefault());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.GetOutline().GetJoint(k)->GetJointFlag(), '0');
}

TEST_F(SweptTest, OnlyOptionZeroIsKept)
{
    C3DSection s;
    s.SetOption(0, 1);
    // An index other than 0 is ignored on writing and reads back as 0.
    s.SetOption(1, 7);
    EXPECT_EQ(s.GetOption(0), 1);
    EXPECT_EQ(s.GetOption(1), 0);
}

TEST_F(SweptTest, CoverCellsAnswerOnlyForTheirEdges)
{
    C3DSection s;
    ASSERT_TRUE(s.BuildDefault());
    // Geometry first, then the mesh: the cover cells checked below are there once both steps have
    // run on the built outline.
    ASSERT_TRUE(s.Update(true));
    s.BuildMesh();
    // Numbers on either side of the two edges answer false instead of reading outside the cells.
    EXPECT_FALSE(s.HasCoverCell(-1));
    EXPECT_FALSE(s.HasCoverCell(2));
    EXPECT_TRUE(s.HasCoverCell(0));
    EXPECT_TRUE(s.HasCoverCell(1));
    EXPECT_TRUE(s.IsClosedSolid());
    EXPECT_EQ(s.GetCoverSideCount(0), 3);
    EXPECT_EQ(s.GetCoverSideCount(2), -1);
    // Removing one cover is enough to open the solid, even though the outline itself is still
    // closed.
    s.SetCoverEdge(1, false);
    EXPECT_FALSE(s.HasCoverCell(1));
    EXPECT_FALSE(s.IsClosedSolid());
}

TEST_F(SweptTest, SinglePointOutlineHasNoCells)
{
    C3DSection s;
    SectionKindSettings settings;
    // Zero elements are accepted in an open block and leave just the start joint, whereas
    // BuildDefault refuses the same count.
    settings.m_elementCount = 0;
    settings.m_closed = 0;
    ASSERT_TRUE(s.CreateFromParams(&settings));
    EXPECT_TRUE(s.IsSinglePointMode());
    EXPECT_EQ(s.GetSingleJoint(), s.GetOutline().GetFirstJoint());
    EXPECT_EQ(s.GetEdgeCount(), 0);
    EXPECT_EQ(s.GetCellGrid().GetColumnCount(), 0);
    // The curve shown is the single joint itself, the same object and not a copy.
    EXPECT_EQ(s.GetCurveModel().GetCurve(), s.GetSingleJoint());
}

TEST_F(SweptTest, CopyTakesTheBuilderSettings)
{
    // Never built: the settings alone have to carry over, and each differs from its default, so a
    // value left uncopied would show.
    C3DSection a;
    a.SetRadius(2.5);
    a.SetElementCount(7);
    a.SetElementType("CPrLine");
    C3DSection b;
    b.CopyFrom(&a);
    EXPECT_EQ(b.GetRadius(), 2.5);
    EXPECT_EQ(b.GetElementCount(), 7);
    EXPECT_EQ(std::string(b.GetElementType()), "CPrLine");
}

}  // namespace
