#pragma once
// Plays inputs of the sequence fuzz target on the control of this build: a registry of its own
// whose install folder is the scratch folder's, and the scratch files made afresh for each
// input. The fuzz target keeps one for the process; the replay of its findings makes one per
// test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchModelFiles.h"
#include "TempRegistry.h"

namespace control_sequence {

class ControlSequenceRunner {
public:
    ControlSequenceRunner();
    // The registry and the scratch files below the folder given, emptied and reused (see
    // ScratchModelFiles.h), rather than in folders named at random.
    explicit ControlSequenceRunner(const std::filesystem::path& folder);

    // The first rule the input's calls broke, with the calls; empty when every check held.
    std::string Run(const std::uint8_t* data, std::size_t size);
    std::string Run(const std::vector<std::uint8_t>& input) { return Run(input.data(), input.size()); }

private:
    void Start();

    TempRegistry m_registry;
    ScratchModelFiles m_files;
};

}  // namespace control_sequence
