// The sample models under models/ are what their builders make today, byte for byte, and each
// loads and saves back to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "C3DSection.h"

#include "GeomRegistration.h"
#include "Model.h"
#include "ModelTestSupport.h"
#include "SampleModels.h"

namespace {

using model_test::Bytes;

constexpr std::string_view kMarker = "PersistManager_Shema:";
size_t MarkerAt(const Bytes& bytes)
{
    return static_cast<size_t>(std::search(bytes.begin(), bytes.end(), kMarker.begin(), kMarker.end()) - bytes.begin());
}

class SampleModelsTest : public model_test::ModelFileTestBase {
protected:
    void SetUp() override
    {
        ModelFileTestBase::SetUp();
        RegisterGeomClasses();
    }
};

TEST_F(SampleModelsTest, CommittedFilesMatchTheirBuilders)
{
    for (const sample_models::Sample& sample : sample_models::Samples()) {
        SCOPED_TRACE(sample.fileName);
        const Bytes committed = model_test::ReadBytes(std::filesystem::path(VISTREL_MODELS_DIR) / sample.fileName);
        ASSERT_FALSE(committed.empty());
        ASSERT_TRUE(sample_models::Build(sample)->SerializeFile(PathOf("built.glm"), true));
        EXPECT_EQ(model_test::ReadBytes(folder / "built.glm"), committed);

        C3DModel loaded;
        ASSERT_TRUE(loaded.SerializeFile(CString((std::string(VISTREL_MODELS_DIR) + "/" + sample.fileName).c_str()), false));
        EXPECT_TRUE(messages.empty());
        EXPECT_GT(loaded.GetSectionCount(), 0);
        ASSERT_TRUE(loaded.SerializeFile(PathOf("saved.glm"), true));
        EXPECT_EQ(model_test::ReadBytes(folder / "saved.glm"), committed);
    }
}

// A cut that ends after the light set and before a whole marker leaves a file without a
// persistence block, which loads; every other cut is refused.
TEST_F(SampleModelsTest, EveryTruncationIsRefused)
{
    for (const sample_models::Sample& sample : sample_models::Samples()) {
        SCOPED_TRACE(sample.fileName);
        const Bytes bytes = model_test::ReadBytes(std::filesystem::path(VISTREL_MODELS_DIR) / sample.fileName);
        const size_t marker = MarkerAt(bytes);
        ASSERT_LT(marker, bytes.size());
        for (size_t n = 0; n < bytes.size(); ++n) {
            const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            if (n >= marker && n < marker + kMarker.size()) {
                EXPECT_TRUE(Accepts(prefix)) << n;
            } else {
                ExpectRefused(prefix, "cut at " + std::to_string(n));
            }
        }
    }
}

TEST_F(SampleModelsTest, TheCubeIsAClosedSolid)
{
    CModel cube;
    ASSERT_TRUE(cube.SerializeFile(CString(VISTREL_MODELS_DIR "/Cube.glm"), false));
    ASSERT_EQ(cube.GetSectionCount(), 1);
    EXPECT_TRUE(cube.IsSolid());
    // The square's side is the axis length: its corners lie on a circle of radius side / sqrt 2.
    auto* section = dynamic_cast<C3DSection*>(cube.GetSection(0));
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->GetAxisLength(), 10.0, 1e-9);
    EXPECT_NEAR(section->GetRadius() * std::sqrt(2.0), 10.0, 1e-9);
    EXPECT_EQ(section->GetOutline().GetSegmentCount(), 4);
    EXPECT_TRUE(section->GetCoverEdgeFlag(0));
    EXPECT_TRUE(section->GetCoverEdgeFlag(1));
}

}  // namespace
