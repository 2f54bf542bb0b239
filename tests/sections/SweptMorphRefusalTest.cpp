// A swept section whose morphism stretches its surface out of all proportion to the extent its
// step is made from: the update refuses it with a meshing failure before its cell sides are laid
// out at the step, so the work spent on a mesh that will be refused stays within what a sound
// mesh at that resolution costs. A morphism within the editor's limits still meshes.
#include <gtest/gtest.h>

#include <string>

#include "CBundleMorphism.h"
#include "CCellColumn.h"
#include "CCellEdge.h"
#include "CCellQuad.h"
#include "ExceptMeshing.h"
#include "PieceCount.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

constexpr int kResolution = 16;
// What a refused section may have laid out on its sides, against the unmorphed section at the
// same resolution: a few dozen times as much, never the hundreds of times its morphism asks.
constexpr long kMostSidePointsFactor = 64;

struct MorphCase {
    const char* name;
    CProfile& (*profile)(CBundlePolarMorphism&);
    double first;  // at the first knot
    double last;   // at the last knot
    bool meshes;
};

void PrintTo(const MorphCase& c, std::ostream* os) { *os << c.name; }

CProfile& Scale(CBundlePolarMorphism& m) { return m.GetScale(); }
CProfile& Rotation(CBundlePolarMorphism& m) { return m.GetRotation(); }
CProfile& XTranslation(CBundlePolarMorphism& m) { return m.GetXTranslation(); }

class SweptMorphRefusalTest : public SweptTest, public ::testing::WithParamInterface<MorphCase> {
protected:
    // The default three arcs with the case's profile running from its first to its last value.
    static void Build(C3DSection& section, const MorphCase* c)
    {
        section.GetAxialBase().SetMorphingEnabled(true);
        section.SetResolution(kResolution);
        ASSERT_TRUE(section.BuildDefault());
        if (c == nullptr) return;
        CProfile& profile = c->profile(*section.GetAxialBase().GetMorphism());
        profile.SetConstant(c->first);
        ASSERT_GE(profile.SetKnotValueAt(profile.GetKnotPointCount() - 1, c->last, false), 1);
    }

    // Every inner point on every side of every cell.
    static long SidePoints(C3DSection& section)
    {
        long points = 0;
        CCellGrid& grid = section.GetCellGrid();
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            for (int j = 0; j < grid.GetColumn(c)->GetSize(); ++j) {
                const CCellQuad& cell = *grid.GetColumn(c)->GetCell(j);
                for (int k = 0; k < CCellQuad::kSides; ++k) {
                    if (const CCellEdge* edge = cell.GetSideEdge(k)) points += edge->GetInnerCount();
                }
            }
        }
        return points;
    }

    // The failure's message, empty when the section meshed.
    static std::string Mesh(C3DSection& section)
    {
        try {
            section.Update(true);
            section.BuildMesh();
        } catch (const ExceptMeshing& failure) {
            return failure.GetMessage();
        }
        return {};
    }
};

TEST_P(SweptMorphRefusalTest, IsRefusedBeforeItsSidesAreLaidOutOrMeshes)
{
    const MorphCase& c = GetParam();
    C3DSection plain;
    Build(plain, nullptr);
    ASSERT_EQ(Mesh(plain), "");
    const long plainPoints = SidePoints(plain);
    ASSERT_GT(plainPoints, 0);

    C3DSection section;
    Build(section, &c);
    const std::string failure = Mesh(section);
    if (c.meshes) {
        EXPECT_EQ(failure, "");
        EXPECT_TRUE(section.IsMeshBuilt());
    } else {
        EXPECT_EQ(failure, piece_count::kTooManyPieces);
    }
    EXPECT_LE(SidePoints(section), kMostSidePointsFactor * plainPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Morphs, SweptMorphRefusalTest,
    ::testing::Values(MorphCase{"ScaledAThousandfold", Scale, 1.0, 1000.0, false},
                      MorphCase{"ShiftedAThousandRadii", XTranslation, 0.0, 1e4, false},
                      MorphCase{"WithinTheEditorsLimits", Rotation, -3.0, 3.0, true},
                      MorphCase{"ScaledThreefold", Scale, 1.0, 3.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
