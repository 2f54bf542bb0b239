/*
 * Checks the square matrix type and an affine map: construction, assignment, block copies and the
 * 4 x 4 homogeneous form. Expected matrices are listed row by row and compared with tolerance 0.0,
 * as small integers are copied and multiplied without rounding.
 */
#include <gtest/gtest.h>

#include "MatTestSupport.h"

TEST(SquareMat, ConstructionAndIdentity)
{
    const SquareMat zero(3);
    ExpectMatNear(zero, Mat(3, 3), 0.0);
    const SquareMat identity = SquareMat::Identity(3);
    ExpectMatNear(identity, MakeMat(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 0.0);
    const SquareMat copy(MakeMat(2, 3, {1, 2, 3, 4, 5, 6}));  // a copy of any matrix
    EXPECT_EQ(copy.GetCols(), 3);

    SquareMat m(3);
    m.Fill(4.0);
    m.SetIdentity();
    ExpectMatNear(m, identity, 0.0);
    m.SetDiagonal(2, 3, 4);
    ExpectMatNear(m, MakeMat(3, 3, {2, 0, 0, 0, 3, 0, 0, 0, 4}), 0.0);
}

TEST(SquareMat, AssignmentCopiesTheOverlappingBlockAndKeepsTheOrder)
{
    SquareMat m = SquareMat::Identity(3);
    m = MakeMat(2, 2, {5, 6, 7, 8});
    // Only the leading 2 x 2 block is replaced; the last row and column still come from the
    // identity.
    ExpectMatNear(m, MakeMat(3, 3, {5, 6, 0, 7, 8, 0, 0, 0, 1}), 0.0);

    SquareMat small(2);
    small = SquareMat::Identity(4);
    ExpectMatNear(small, SquareMat::Identity(2), 0.0);
}

TEST(SquareMat, ProductAndBlocks)
{
    SquareMat rotation(3);
    rotation.SetValues(MakeMat(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 1}).GetData());
    ExpectMatNear(rotation * MakeMat(3, 1, {1, 2, 3}), MakeMat(3, 1, {-2, 1, 3}), 0.0);

    SquareMat homogeneous = SquareMat::Identity(4);
    homogeneous.SetLeadingBlock(rotation);
    ExpectMatNear(homogeneous, MakeMat(4, 4, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 0.0);

    Mat topLeft(2, 3);
    // The shape of the target, 2 x 3, decides how much is copied.
    homogeneous.CopyTopLeftTo(topLeft);
    ExpectMatNear(topLeft, MakeMat(2, 3, {0, -1, 0, 1, 0, 0}), 0.0);
}

TEST(AffineMap, HomogeneousMatrix)
{
    AffineMap map(3);
    ExpectMatNear(map.b, Mat(3, 1), 0.0);
    ExpectMatNear(map.A, Mat(3, 3), 0.0);
    map.A.SetDiagonal(-1, 1, 1);
    map.b(1) = 4.0;
    map.b(3) = -2.0;

    // Whatever shape out has beforehand, the result must be the same 4 x 4 matrix, so
    // GetHomogeneous has to set the size itself.
    for (Mat out : {Mat(), Mat(4, 4), Mat(2, 5)}) {
        map.GetHomogeneous(out);
        ExpectMatNear(out, MakeMat(4, 4, {-1, 0, 0, 4, 0, 1, 0, 0, 0, 0, 1, -2, 0, 0, 0, 1}), 0.0);
    }
}
