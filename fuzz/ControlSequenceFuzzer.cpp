// Drives the control of one build (the target is built once per build) through a sequence of
// host calls decoded from the input, checking after every call the rules SequenceRun.h lists.
// A broken rule is a finding, as are a fault, a leak, undefined behaviour, a hang or an
// exhaustion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "ControlSequenceRunner.h"
#include "HeadlessDrawing.h"

namespace {

namespace fs = std::filesystem;

// The folder the gate names for this target's files (see ScratchModelFiles.h): its registry and
// scratch files go below it, so that each run of the same inputs compares the same paths. Without it, as when several workers run at once, each process makes folders of its own.
constexpr const char* kFolderVariable = "CONTROL_SEQUENCE_FOLDER";

std::optional<fs::path> GivenFolder()
{
    const char* folder = std::getenv(kFolderVariable);
    if (folder == nullptr || *folder == '\0') return std::nullopt;
    return fs::absolute(folder);
}

control_sequence::ControlSequenceRunner& Runner()
{
    static const std::unique_ptr<control_sequence::ControlSequenceRunner> runner = [] {
        const std::optional<fs::path> given = GivenFolder();
        return given ? std::make_unique<control_sequence::ControlSequenceRunner>(*given)
                     : std::make_unique<control_sequence::ControlSequenceRunner>();
    }();
    return *runner;
}

// The folder for the driver's shaders, a new one; none in the gate. The driver writes its cache
// from a thread of its own, so what an input finds there, and with it the code the input runs,
// would depend on that thread's timing: the gate, which must explore alike on every run, compiles
// every control's shaders instead.
std::optional<std::string> ShaderFolder()
{
    if (GivenFolder()) return std::nullopt;
    std::string folder = (fs::temp_directory_path() / "control-sequence-shaders-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
    return folder;
}

// A new control's first paint compiles the driver's shaders for a new context, which costs more
// than the rest of an input together: the driver keeps them on disk in a folder of the process's
// own, made empty at start so that a fresh machine and a used one run alike, and each is
// compiled once per process rather than once per control. Set before the driver starts.
void KeepShadersForTheProcess()
{
    static const std::optional<std::string> folder = ShaderFolder();
    if (!folder) return;
    ::setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
    ::setenv("MESA_SHADER_CACHE_DIR", folder->c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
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
