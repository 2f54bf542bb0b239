// Every file in fuzz/model_regressions once made the model-file fuzz target find a fault. Each is
// replayed through the target's own open path: it must be refused with the model left empty, or
// load, and then what the model saves must load again and save the same bytes, and the update
// and first draw must take it (every mesh its section calls sound is, every vertex finite) or
// refuse it leaving the model empty. Memory faults and leaks (a shared clip plane nobody
// releases, say) are the sanitizers' to report (the asan preset).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoadModelFile.h"
#include "ReplayInputs.h"

namespace {

const std::filesystem::path kModelRegressions = VISTREL_FUZZ_MODEL_REGRESSIONS;

class ModelRegressionReplayTest : public ::testing::TestWithParam<std::string> {};

TEST(ModelRegressionInputsTest, FolderHoldsTheFindings) { EXPECT_FALSE(replay::InputsIn(kModelRegressions).empty()); }

TEST_P(ModelRegressionReplayTest, IsRefusedLeavingTheModelEmptyOrOpensAndReloadsWhatItSaves)
{
    const std::vector<std::uint8_t> input = replay::ReadBytes(kModelRegressions / GetParam());
    ASSERT_FALSE(input.empty());
    const ModelFileTrip trip = LoadModelFile(input);
    if (!trip.loaded) {
        EXPECT_TRUE(trip.emptyWhenRefused) << "a refused file left sections behind";
        return;
    }
    EXPECT_TRUE(trip.reloaded) << "the model refuses what it saved";
    EXPECT_TRUE(trip.savedAlike) << "what the model saved, reloaded, saves differently from byte " << trip.savesDifferAt;
    if (!trip.updated) {
        EXPECT_TRUE(trip.emptyWhenRefused) << "a refused update left sections behind";
        return;
    }
    EXPECT_EQ(trip.meshFault, "") << "an update that reported success left a faulty mesh";
    EXPECT_TRUE(trip.drawn) << "no headless GL context";
    EXPECT_TRUE(trip.verticesFinite) << "the first draw sent a vertex that is not finite";
}

INSTANTIATE_TEST_SUITE_P(Findings, ModelRegressionReplayTest, ::testing::ValuesIn(replay::InputsIn(kModelRegressions)),
                         replay::TestName);

}  // namespace
