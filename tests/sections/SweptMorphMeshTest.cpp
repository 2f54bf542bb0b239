// A swept section whose outline of three arcs on a circle of radius 10 is morphed along its
// axis: scaled from 1 at z 0 down to one half at z 10 and turned a quarter turn on the way. The
// circle stays a circle at every z, so the swept shape is a frustum of radii 10 and 5 and
// length 10 whatever the turn; meshed whole at two resolutions it must close into that
// frustum, with well-formed facets no longer than the step allows and the same mesh every time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CBundleMorphism.h"
#include "CCellColumn.h"
#include "CCellFree.h"
#include "CCellQuad.h"
#include "FlatMeshCheck.h"
#include "MeshQuality.h"
#include "PlanarCellSection.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

constexpr double kStartRadius = C3DSection::kDefaultRadius;
constexpr double kEndScale = 0.5;
constexpr double kEndRadius = kStartRadius * kEndScale;
constexpr double kTurn = kPi / 2;

double FrustumArea()
{
    const double side = kPi * (kStartRadius + kEndRadius) * std::hypot(kLength, kStartRadius - kEndRadius);
    return side + kPi * (kStartRadius * kStartRadius + kEndRadius * kEndRadius);
}

double FrustumVolume()
{
    return kPi * kLength *
           (kStartRadius * kStartRadius + kStartRadius * kEndRadius + kEndRadius * kEndRadius) / 3.0;
}

struct MorphResolutionCase {
    const char* name;
    int resolution;
};

void PrintTo(const MorphResolutionCase& c, std::ostream* os) { *os << c.name; }

class SweptMorphMeshTest : public SweptTest, public ::testing::WithParamInterface<MorphResolutionCase> {
protected:
    // The default three arcs, morphed, meshed whole.
    static ::testing::AssertionResult BuildTapered(C3DSection& section, int resolution)
    {
        section.GetAxialBase().SetMorphingEnabled(true);
        section.SetResolution(resolution);
        if (!section.BuildDefault()) return ::testing::AssertionFailure() << "no default outline";
        CBundlePolarMorphism* morphism = section.GetAxialBase().GetMorphism();
        if (morphism == nullptr) return ::testing::AssertionFailure() << "no morphism";
        morphism->GetScale().SetConstant(1.0);
        if (morphism->GetScale().SetValueAtZ(kLength, kEndScale, false) < 1) {
            return ::testing::AssertionFailure() << "the scale refused its end value";
        }
        morphism->GetRotation().SetConstant(0.0);
        if (morphism->GetRotation().SetValueAtZ(kLength, kTurn, false) < 1) {
            return ::testing::AssertionFailure() << "the rotation refused its end value";
        }
        if (!section.Update(true)) return ::testing::AssertionFailure() << "no update";
        section.BuildMesh();
        if (!section.IsMeshBuilt()) return ::testing::AssertionFailure() << "no mesh";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(SweptMorphMeshTest, WholeMeshClosesIntoTheFrustum)
{
    C3DSection section;
    ASSERT_TRUE(BuildTapered(section, GetParam().resolution));
    ASSERT_EQ(section.GetOutline().GetSegmentCount(), 3);
    ASSERT_NE(section.GetCoverCell(0), nullptr);
    ASSERT_NE(section.GetCoverCell(1), nullptr);
    EXPECT_TRUE(section.IsClosedSolid());

    const MeshSummary m = Summarise(WholeMesh(section));
    EXPECT_TRUE(IsClosedSurface(m));
    // Chords cut a little off the round shape: at most what the longest chord the limits
    // allow cuts off the narrowest circle, relatively (chord / radius)^2 / 6.
    const double chord = mesh_quality::Limits{}.maxEdgeSteps * section.GetStep();
    const double slack = chord * chord / (kEndRadius * kEndRadius) / 6.0;
    EXPECT_NEAR(m.area, FrustumArea(), slack * FrustumArea());
    EXPECT_NEAR(m.volume, FrustumVolume(), slack * FrustumVolume()) << "a negative volume faces inward";
}

TEST_P(SweptMorphMeshTest, FacetsAreWellFormedAndAsLongAsTheStepAllows)
{
    C3DSection section;
    ASSERT_TRUE(BuildTapered(section, GetParam().resolution));
    // The checks evaluate the cells' surfaces, which morph through the published morphism.
    section.Activate(true);
    const double step = section.GetStep();
    ASSERT_GT(step, 0.0);
    const mesh_quality::Limits limits;
    CCellGrid& grid = section.GetCellGrid();
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
        const CCellColumn* column = grid.GetColumn(c);
        for (int j = 0; j < column->GetSize(); ++j) {
            const CCellQuad& cell = *column->GetCell(j);
            EXPECT_TRUE(mesh_quality::FacetsWellFormed(cell, limits)) << "cell " << c << ", " << j;
            EXPECT_TRUE(mesh_quality::EdgeLengthsWithin(cell, step, limits)) << "cell " << c << ", " << j;
        }
    }
    for (int e = 0; e < 2; ++e) {
        const MeshTriangleList& triangles = section.GetCoverCell(e)->GetPlanarSection().GetTriangles();
        EXPECT_GT(triangles.GetCount(), 0) << "cover " << e;
        EXPECT_TRUE(flat_mesh::EdgesAtMost(triangles, limits.maxEdgeSteps * step)) << "cover " << e;
    }
}

TEST_P(SweptMorphMeshTest, SameInputGivesTheSameMesh)
{
    C3DSection first;
    ASSERT_TRUE(BuildTapered(first, GetParam().resolution));
    const std::vector<Triangle> once = WholeMesh(first);
    C3DSection second;
    ASSERT_TRUE(BuildTapered(second, GetParam().resolution));
    const std::vector<Triangle> again = WholeMesh(second);
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(again, once);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SweptMorphMeshTest,
                         ::testing::Values(MorphResolutionCase{"Coarse", 10}, MorphResolutionCase{"Fine", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
