// Every input in fuzz/regressions once made a fuzz target find a fault. Each is replayed through
// the targets' own loader: it must be refused or load cleanly, and what loads must store as it
// loaded. Memory faults and leaks are the sanitizers' to report (the asan preset).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoadOneObject.h"
#include "ReplayInputs.h"

namespace {

const std::filesystem::path kRegressions = VISTREL_FUZZ_REGRESSIONS;

class RegressionReplayTest : public ::testing::TestWithParam<std::string> {};

TEST(RegressionInputsTest, FolderHoldsTheFindings) { EXPECT_FALSE(replay::InputsIn(kRegressions).empty()); }

TEST_P(RegressionReplayTest, IsRefusedOrLoadsAndStoresAsItLoaded)
{
    const std::vector<std::uint8_t> input = replay::ReadBytes(kRegressions / GetParam());
    ASSERT_FALSE(input.empty());
    const RoundTrip trip = RoundTripRecord(input);
    if (!trip.loaded) return;  // refused: what the record created is gone (the sanitizers check)
    EXPECT_TRUE(trip.reloaded) << "the loader refuses what it stored";
    EXPECT_EQ(trip.first, trip.second);
}

INSTANTIATE_TEST_SUITE_P(Findings, RegressionReplayTest, ::testing::ValuesIn(replay::InputsIn(kRegressions)),
                         replay::TestName);

}  // namespace
