// The cylindrical section: one flat patch across its circle by default, and its validity.
#include <gtest/gtest.h>

#include <string>

#include "C2DPoint.h"
#include "CCylindSect.h"
#include "CPrPoint.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

// Follows one section from its default outline through its validity check to its mesh.
// BuildDefault comes first in each test, since it lays out the outline and the knots that the
// later steps alter or mesh. The validity cases then change one or more lengths and ask again,
// while the mesh test updates the section before building its facets and sums them up.
TEST_F(SweptTest, CylinderDefaultIsOneFlatPatchAcrossTheCircle)
{
    CCylindSect s;
    EXPECT_EQ(s.GetCylinderRadius(), 10.0);
    EXPECT_EQ(s.GetRadius(), 10.0);
    ASSERT_TRUE(s.BuildDefault());
    ASSERT_EQ(s.GetOutline().GetSegmentCount(), 1);
    EXPECT_EQ(std::string(s.GetOutline().GetSegment(0)->GetRuntimeClass()->m_lpszClassName), "CPrLine");
    ASSERT_EQ(s.GetOutline().GetJointCount(), 2);
    const double expected[2][2] = {{10, 0}, {-10, 0}};
    for (int k = 0; k < 2; ++k) {
        C2DPoint p;
        s.GetOutline().GetJoint(k)->GetCrossection(0.0, p, false);
        EXPECT_NEAR(p.x, expected[k][0], 1e-9);
        EXPECT_NEAR(p.y, expected[k][1], 1e-9);
        EXPECT_EQ(s.GetOutline().GetJoint(k)->GetJointFlag(), '0');
    }
    EXPECT_EQ(s.GetAxialBase().GetKnotCount(), 2);
    EXPECT_EQ(s.GetAxialBase().GetKnot(0), 0.0);
    EXPECT_EQ(s.GetAxialBase().GetKnot(1), 10.0);
    EXPECT_EQ(s.GetEdgeCount(), 0);
    EXPECT_FALSE(s.IsCoverWanted(0));
    EXPECT_FALSE(s.IsCoverWanted(1));
    EXPECT_TRUE(s.IsValid());
}

struct ValidityCase {
    const char* name;
    double cylinderRadius;
    double radius;
    bool collapsedAxis;
    bool valid;
};

class CylinderValidity : public SweptTest, public ::testing::WithParamInterface<ValidityCase> {};

// The radii are set after BuildDefault, so each case alters a section that already has its outline
// and axis.
TEST_P(CylinderValidity, EveryLengthMustBePositive)
{
    const ValidityCase& c = GetParam();
    CCylindSect s;
    ASSERT_TRUE(s.BuildDefault());
    s.SetCylinderRadius(c.cylinderRadius);
    s.SetRadius(c.radius);
    // Moves the second knot from 10 onto the first at 0, which leaves the section without length
    // along its axis.
    if (c.collapsedAxis) s.GetAxialBase().SetKnotRaw(1, 0.0);
    EXPECT_EQ(s.IsValid(), c.valid);
}

// The bound is a small tolerance, not zero, and it belongs to the valid side: 1e-10 passes for
// both radii, while 1e-11 is refused although it is positive.
INSTANTIATE_TEST_SUITE_P(Lengths, CylinderValidity,
                         ::testing::Values(ValidityCase{"Default", 10.0, 10.0, false, true},
                                           ValidityCase{"AtTheTolerance", 1e-10, 1e-10, false, true},
                                           ValidityCase{"ZeroCylinderRadius", 0.0, 10.0, false, false},
                                           ValidityCase{"NegativeCylinderRadius", -2.0, 10.0, false, false},
                                           ValidityCase{"TinyOutlineRadius", 10.0, 1e-11, false, false},
                                           ValidityCase{"CollapsedAxis", 10.0, 10.0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweptTest, CylinderMeshesItsOpenPatch)
{
    CCylindSect s;
    ASSERT_TRUE(s.BuildDefault());
    ASSERT_TRUE(s.Update(true));
    s.BuildMesh();
    const MeshSummary m = Summarise(WholeMesh(s));
    EXPECT_GT(m.triangles, 0);
    EXPECT_EQ(m.degenerate, 0);
    EXPECT_EQ(m.misturnedEdges, 0);
    // A flat 20 x 10 strip through the axis.
    EXPECT_NEAR(m.area, 200.0, 1e-6);
}

}  // namespace
