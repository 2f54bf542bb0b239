// Normals at corners and along sides shared by quad cells: averaged over a smooth region, kept
// apart across a crease, and a fold reported as a meshing failure.
#include <gtest/gtest.h>

#include <cmath>

#include "CCellEdge.h"
#include "CSide.h"
#include "CVertex.h"
#include "CellSheet.h"
#include "ExceptMeshing.h"
#include "MeshFacet.h"
#include "SMat.h"

namespace {

using cell_test::CellSheet;
using cell_test::Joint;

// Two flat elements, (0, 0) to (1, 0) and (1, 0) to (2, 1), over two knot intervals. The
// normal of an element from a to b is (b - a) x (0, 0, 1), normalised.
const std::vector<std::vector<Joint>> kKinkedJoints(3, std::vector<Joint>{{0, 0}, {1, 0}, {2, 1}});
const SMat kNormal0(0.0, -1.0, 0.0);
const SMat kNormal1(1.0 / std::sqrt(2.0), -1.0 / std::sqrt(2.0), 0.0);

SMat Unit(const SMat& v)
{
    SMat u(v);
    u.Normalize();
    return u;
}

void ExpectVector(const SMat& actual, const SMat& expected, const char* what)
{
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(actual(i), expected(i), 1e-9) << what << " component " << i;
}

class KinkedSheet : public ::testing::Test {
protected:
    void Build(bool crease)
    {
        sheet.Build({0.0, 1.0, 2.0}, kKinkedJoints, {0.0, 0.0});
        if (crease) {
            for (int i = 0; i < sheet.Rows(); ++i) sheet.Curve(1, i).SetJointFlag('0');
        }
        sheet.Mesh(0.3);
        centre = sheet.Cell(0, 0).GetCornerVertex(2);
    }

    // The four cells round the middle joint at the middle knot, with their corner there.
    struct Around {
        int column;
        int row;
        int corner;
    };
    static constexpr Around kAround[4] = {{0, 0, 2}, {0, 1, 1}, {1, 0, 3}, {1, 1, 0}};

    // Every facet corner of the cell at the centre's position reads this normal.
    void ExpectFacetNormalsAtCentre(int column, int row, const SMat& expected)
    {
        const CellTriangleSet& t = sheet.Cell(column, row).GetTriangles();
        int found = 0;
        for (int i = 0; i < t.GetCount(); ++i) {
            for (int k = 0; k < 3; ++k) {
                const CVertex* v = t.GetFacet(i)->GetVertex(k);
                if (v->Distance(*centre) > 1e-9) continue;
                ++found;
                SMat n;
                v->GetNormal(t.GetFacet(i)->GetSlot(k), n);
                ExpectVector(n, expected, "facet corner normal");
            }
        }
        EXPECT_GT(found, 0);
    }

    CellSheet sheet;
    CVertex* centre = nullptr;
};

TEST_F(KinkedSheet, SmoothCornerHasOneAveragedNormal)
{
    Build(false);
    EXPECT_EQ(centre->GetRecordCount(), 1);
    const SMat expected = Unit(SMat(kNormal0 + kNormal0 + kNormal1 + kNormal1));
    for (const Around& a : kAround) {
        EXPECT_EQ(sheet.Cell(a.column, a.row).GetCornerVertex(a.corner), centre);
        EXPECT_EQ(sheet.Cell(a.column, a.row).GetCornerSlot(a.corner), 0);
        ExpectFacetNormalsAtCentre(a.column, a.row, expected);
    }
    SMat n;
    centre->GetNormal(0, n);
    ExpectVector(n, expected, "corner record");
}

TEST_F(KinkedSheet, SmoothSideSumsBothCellsNormals)
{
    Build(false);
    const CCellEdge* edge = sheet.Cell(0, 0).GetSideEdge(1);
    ASSERT_EQ(edge->GetInnerCount(), 3);  // length 1 at step 0.3
    const SMat expected = Unit(SMat(kNormal0 + kNormal1));
    for (int k = 0; k < edge->GetInnerCount(); ++k) {
        EXPECT_EQ(edge->GetInnerVertex(k, false)->GetRecordCount(), 1);
        SMat n;
        edge->GetInnerVertex(k, false)->GetNormal(0, n);
        ExpectVector(n, expected, "side vertex");
    }
}

TEST_F(KinkedSheet, CreaseKeepsEachColumnsNormal)
{
    Build(true);
    EXPECT_EQ(centre->GetRecordCount(), 2);
    const int slot0 = sheet.Cell(0, 0).GetCornerSlot(2);
    const int slot1 = sheet.Cell(1, 0).GetCornerSlot(3);
    EXPECT_NE(slot0, slot1);
    EXPECT_EQ(sheet.Cell(0, 1).GetCornerSlot(1), slot0);
    EXPECT_EQ(sheet.Cell(1, 1).GetCornerSlot(0), slot1);
    SMat n;
    centre->GetNormal(slot0, n);
    ExpectVector(n, kNormal0, "first column's record");
    centre->GetNormal(slot1, n);
    ExpectVector(n, kNormal1, "second column's record");
    ExpectFacetNormalsAtCentre(0, 0, kNormal0);
    ExpectFacetNormalsAtCentre(1, 1, kNormal1);
}

TEST_F(KinkedSheet, CreaseSideVerticesCarryBothNormals)
{
    Build(true);
    const CCellEdge* edge = sheet.Cell(0, 0).GetSideEdge(1);
    ASSERT_TRUE(edge->IsCrease());
    const int mine = sheet.Cell(0, 0).GetSide(1)->GetSideSlot();
    const int theirs = sheet.Cell(1, 0).GetSide(3)->GetSideSlot();
    EXPECT_NE(mine, theirs);
    for (int k = 0; k < edge->GetInnerCount(); ++k) {
        const CVertex* v = edge->GetInnerVertex(k, false);
        EXPECT_EQ(v->GetRecordCount(), 2);
        SMat n;
        v->GetNormal(mine, n);
        ExpectVector(n, kNormal0, "first column's side normal");
        v->GetNormal(theirs, n);
        ExpectVector(n, kNormal1, "second column's side normal");
    }
}

TEST(CellCornerFold, OppositeNormalsAtACornerFail)
{
    // The second element runs back over the first: at their joint the normals cancel.
    CellSheet sheet;
    const std::vector<std::vector<Joint>> joints(2, std::vector<Joint>{{0, 0}, {1, 0}, {0, 0}});
    sheet.Build({0.0, 1.0}, joints, {0.0, 0.0});
    try {
        sheet.Mesh(0.3);
        FAIL() << "a folded corner meshed";
    } catch (const ExceptMeshing& e) {
        EXPECT_STREQ(e.GetMessage(), "Folded surface");
        EXPECT_EQ(e.m_className, "CCellBase");
        EXPECT_EQ(e.m_methodName, "CalcCornerNormals()");
        EXPECT_EQ(e.GetMeshingCode(), ExceptMeshing::meshingFoldedSurface);
        EXPECT_EQ(e.m_sideIndex, 1);  // the first cell's corner at the joint, first knot
        EXPECT_EQ(e.m_pBlamedPoint, nullptr);
    }
}

}  // namespace
