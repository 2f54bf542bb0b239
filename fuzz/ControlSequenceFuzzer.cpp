// Drives the control of one build (the target is built once per build) through a sequence of
// host calls decoded from the input, checking after every call the rules SequenceRun.h lists.
// A broken rule is a finding, as are a fault, a leak, undefined behaviour, a hang or an
// exhaustion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ControlSequenceRunner.h"
#include "HeadlessDrawing.h"

namespace {

control_sequence::ControlSequenceRunner& Runner()
{
    static control_sequence::ControlSequenceRunner runner;
    return runner;
}

// A new control's first paint compiles the driver's shaders for a new context, which costs more
// than the rest of an input together: the driver keeps them on disk in a folder of the process's
// own, made empty at start so that a fresh machine and a used one run alike, and each is
// compiled once per process rather than once per control. Set before the driver starts.
void KeepShadersForTheProcess()
{
    static std::string folder = (std::filesystem::temp_directory_path() / "control-sequence-shaders-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return;
    ::setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
    ::setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    KeepShadersForTheProcess();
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
