#include <gtest/gtest.h>

#include "CException.h"

TEST(RuntimeClass, ExceptionDerivesFromObject)
{
    CException e;
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(e.IsSerializable());
}
