// Every input in fuzz/regressions once made a fuzz target find a fault. Each is replayed through
// the targets' own loader: it must be refused or load cleanly, and what loads must store as it
// loaded. Memory faults and leaks are the sanitizers' to report (the asan preset).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LoadOneObject.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = VISTREL_FUZZ_REGRESSIONS;

// File names, sorted.
std::vector<std::string> RegressionInputs()
{
    std::vector<std::string> inputs;
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path().filename().string());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

class RegressionReplayTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(RegressionInputsTest, FolderHoldsTheFindings) { EXPECT_FALSE(RegressionInputs().empty()); }

TEST_P(RegressionReplayTest, IsRefusedOrLoadsAndStoresAsItLoaded)
{
    const std::vector<std::uint8_t> input = ReadBytes(kFolder / GetParam());
    ASSERT_FALSE(input.empty());
    const RoundTrip trip = RoundTripRecord(input);
    if (!trip.loaded) return;  // refused: what the record created is gone (the sanitizers check)
    EXPECT_TRUE(trip.reloaded) << "the loader refuses what it stored";
    EXPECT_EQ(trip.first, trip.second);
}

INSTANTIATE_TEST_SUITE_P(Findings, RegressionReplayTest, ::testing::ValuesIn(RegressionInputs()), TestName);
