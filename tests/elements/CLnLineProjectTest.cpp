#include <gtest/gtest.h>

#include <cmath>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "PatchCases.h"

using namespace patch_test;

namespace {

// A point off the patch in the cross-section plane of (s, t): offset along the in-plane normal of
// the (morphed) ruling.
SMat OffsetPoint(const Reference& ref, double s, double t, double offset)
{
    const SMat a = ref.Point(s, 0.0);
    const SMat b = ref.Point(s, 1.0);
    const double dx = b(1) - a(1);
    const double dy = b(2) - a(2);
    const double len = std::hypot(dx, dy);
    const SMat p = ref.Point(s, t);
    return SMat(p(1) - offset * dy / len, p(2) + offset * dx / len, p(3));
}

}  // namespace

TEST(CLnLineProject, FootOfAnOffsetPointGivesItsParametersAndDistance)
{
    ForEachCase([](BuiltPatch& b) {
        for (double s : {0.0, 0.3, 0.85, 1.0}) {
            for (double t : {0.0, 0.45, 1.0}) {
                for (double offset : {0.0, 0.2, -0.05}) {
                    C2DPoint param;
                    const SMat p = OffsetPoint(b.ref, s, t, offset);
                    for (bool check : {false, true}) {
                        EXPECT_NEAR(b.patch->Project(p, &param, check), std::fabs(offset), 1e-12);
                        EXPECT_NEAR(param.x, s, 1e-12);
                        EXPECT_NEAR(param.y, t, 1e-12);
                    }
                    EXPECT_NEAR(b.patch->ProjectToSurf(p, &param), std::fabs(offset), 1e-12);
                    EXPECT_NEAR(b.patch->Project(p, nullptr, true), std::fabs(offset), 1e-12);
                }
            }
        }
    });
}

// Beyond either curve the checked projection refuses; unchecked it answers the nearer end.
TEST(CLnLineProject, PointsBeyondThePatchAreUnreliable)
{
    ForEachCase([](BuiltPatch& b) {
        struct Case {
            double t;
            double z;  // the axial position, when it is not that of s = 0.4
            double nearestT;
        };
        const double zIn = b.patch->GetZAtParam(0.4);
        const Case cases[] = {{1.3, zIn, 1.0}, {-0.2, zIn, 0.0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.t);
            const SMat p = OffsetPoint(b.ref, 0.4, c.t, 0.0);
            C2DPoint param;
            EXPECT_EQ(b.patch->Project(p, &param, true), -1.0);
            EXPECT_THROW(b.patch->ProjectToSurf(p, &param), CGeometryException);
            const double d = b.patch->Project(p, &param, false);
            EXPECT_NEAR(d, p.Distance(b.ref.Point(0.4, c.nearestT)), 1e-12);
            EXPECT_EQ(param.y, c.nearestT);
        }
        // Outside the axis the checked projection has no cross-section to use.
        SMat outside = b.ref.Point(0.5, 0.5);
        outside(3) = kAxisLast + 1.0;
        EXPECT_EQ(b.patch->Project(outside, nullptr, true), -1.0);
        try {
            b.patch->ProjectToSurf(outside, nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const CGeometryException& e) {
            EXPECT_STREQ(e.GetMessage(), "Unreliable projection");
            EXPECT_STREQ(static_cast<const char*>(e.m_className), "CLnLine");
            EXPECT_STREQ(static_cast<const char*>(e.m_methodName), "ProjectToSurf");
        }
    });
}

// Where the two curves meet the cross-section is a point: every t gives it.
TEST(CLnLineProject, CollapsedCrossSectionProjectsOntoItsPoint)
{
    BuiltPatch tri = BuildPatch({{1, 1}, {0, 0}}, {{1, 3}, {0, 0}}, 0.0, 1.0, std::nullopt, 0.0, 1.0);
    const SMat p(1.0, 2.0, 0.0);
    C2DPoint param;
    EXPECT_DOUBLE_EQ(tri.patch->Project(p, &param, false), 2.0);
    EXPECT_EQ(param.x, 0.0);
    EXPECT_EQ(param.y, 0.0);
    EXPECT_EQ(tri.patch->Project(p, &param, true), -1.0);
}
