// Every file in fuzz/model_regressions once made the model-file fuzz target find a fault. Each is
// replayed through the target's own loader: it must be refused with the model left empty, or
// load, and then what the model saves must load again. Memory faults and leaks (a shared clip
// plane nobody releases, say) are the sanitizers' to report (the asan preset).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoadModelFile.h"
#include "ReplayInputs.h"

namespace {

const std::filesystem::path kFolder = VISTREL_FUZZ_MODEL_REGRESSIONS;

class ModelRegressionReplayTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(ModelRegressionInputsTest, FolderHoldsTheFindings) { EXPECT_FALSE(replay::InputsIn(kFolder).empty()); }

TEST_P(ModelRegressionReplayTest, IsRefusedLeavingTheModelEmptyOrLoadsAndReloadsWhatItSaves)
{
    const std::vector<std::uint8_t> input = replay::ReadBytes(kFolder / GetParam());
    ASSERT_FALSE(input.empty());
    const ModelFileTrip trip = LoadModelFile(input);
    if (!trip.loaded) {
        EXPECT_TRUE(trip.emptyWhenRefused) << "a refused file left sections behind";
        return;
    }
    EXPECT_TRUE(trip.reloaded) << "the model refuses what it saved";
}

INSTANTIATE_TEST_SUITE_P(Findings, ModelRegressionReplayTest, ::testing::ValuesIn(replay::InputsIn(kFolder)),
                         replay::TestName);
