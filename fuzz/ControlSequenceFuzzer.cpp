// Drives the control of one build (the target is built once per build) through a sequence of
// host calls decoded from the input, checking after every call the rules SequenceRun.h lists.
// A broken rule is a finding, as are a fault, a leak, undefined behaviour, a hang or an
// exhaustion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlSequenceRunner.h"
#include "HeadlessDrawing.h"

namespace {

control_sequence::ControlSequenceRunner& Runner()
{
    static control_sequence::ControlSequenceRunner runner;
    return runner;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    headless_drawing::Prepare();
    Runner();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string finding = Runner().Run(data, size);
    if (!finding.empty()) {
        std::fprintf(stderr, "sequence: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
