#pragma once
// The GoogleTest fixture of the surface patch tests: a PatchWorld that lives as long as the test.
#include <gtest/gtest.h>

#include "PatchWorld.h"

namespace patch_test {

// The GoogleTest face of PatchWorld.
class PatchFixture : public ::testing::Test {
protected:
    PatchWorld world;
};

}  // namespace patch_test
