// The folder the model-file tests write into: each test's goes whole at its tear-down, also for
// a parameterised test, whose name holds a '/'.
#include <gtest/gtest.h>

#include <filesystem>

#include "ModelTestSupport.h"

namespace {

namespace fs = std::filesystem;

class ModelFileFolderTest : public model_test::ModelFileTestBase, public testing::WithParamInterface<int> {};

TEST_P(ModelFileFolderTest, TheTearDownRemovesEverythingTheTestMade)
{
    const fs::path temporary = fs::temp_directory_path();
    ASSERT_TRUE(fs::is_directory(folder));
    WriteFile("scratch.glm", {1, 2, 3});
    const fs::path made = temporary / *folder.lexically_relative(temporary).begin();

    TearDown();
    EXPECT_FALSE(fs::exists(made)) << made;
    SetUp();  // for the tear-down that follows the test
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelFileFolderTest, testing::Values(1, 2));

}  // namespace
