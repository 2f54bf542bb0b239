// Every file in fuzz/control_regressions once made a sequence fuzz target of the control find a
// broken rule: a file changed that no save answered for, a save that wrote another model than the
// control's, a file the control could not read written over, ModelPath naming another file than
// the model's, or an exception escaping to the host. Each is replayed through the target's own
// run on this build's control. Memory faults and leaks are the sanitizers' to report (the asan
// preset).
// The same source is built once per build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ControlSequenceRunner.h"
#include "ReplayInputs.h"

namespace control_view {
namespace {

const std::filesystem::path kControlRegressions = VISTREL_CONTROL_REGRESSIONS;

class ControlSequenceReplayTest : public ::testing::TestWithParam<std::string> {};

TEST(ControlSequenceInputsTest, FolderHoldsTheFindings) { EXPECT_FALSE(replay::InputsIn(kControlRegressions).empty()); }

TEST_P(ControlSequenceReplayTest, KeepsTheFilesAndTheModelAHostRelies)
{
    const std::vector<std::uint8_t> input = replay::ReadBytes(kControlRegressions / GetParam());
    ASSERT_FALSE(input.empty());
    control_sequence::ControlSequenceRunner runner;
    EXPECT_EQ(runner.Run(input), "");
}

INSTANTIATE_TEST_SUITE_P(Findings, ControlSequenceReplayTest, ::testing::ValuesIn(replay::InputsIn(kControlRegressions)),
                         replay::TestName);

}  // namespace
}  // namespace control_view
