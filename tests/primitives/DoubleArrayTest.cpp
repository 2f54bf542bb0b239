/*
 * Checks that a growable array of doubles reallocates only for more room and that copies keep
 * their own values.
 */
#include <gtest/gtest.h>

#include "DoubleArray.h"

namespace {

TEST(DoubleArray, GrowsOnlyWhenNeeded)
{
    DoubleArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetData(), nullptr);

    a.SetSize(4);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.GetCapacity(), 4);
    const double* first = a.GetData();
    for (int k = 0; k < 4; ++k) {
        a[k] = k;
    }

    a.SetSize(2);  // shrinking keeps the buffer
    EXPECT_EQ(a.GetCapacity(), 4);
    // An unchanged pointer shows that nothing was reallocated.
    EXPECT_EQ(a.GetData(), first);
    EXPECT_EQ(a[1], 1.0);

    a.Reserve(8);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(a.GetSize(), 2);  // reserving leaves the count
}

TEST(DoubleArray, CopiesOwnTheirValues)
{
    DoubleArray a;
    a.SetSize(3);
    a[2] = 7.0;
    DoubleArray b(a);
    DoubleArray c;
    c = a;
    // Changed after both copies were taken, so a shared buffer would read 1.0 in b and c.
    a[2] = 1.0;
    EXPECT_EQ(b[2], 7.0);
    EXPECT_EQ(c[2], 7.0);
    EXPECT_EQ(c.GetSize(), 3);
}

}  // namespace
