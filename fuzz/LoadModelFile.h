#pragma once
// One whole model file that nobody vouches for, through the loading half of the model's file
// routine: it is refused (the user is told and the model is left empty) or it loads, and then
// what the model saves must load again. The model-file fuzz target and the replay of its
// findings share this, so that a finding replays exactly as it was found.
#include <cstddef>
#include <cstdint>
#include <vector>

struct ModelFileTrip {
    bool loaded = false;
    bool emptyWhenRefused = true;  // a refused file left no section behind
    bool reloaded = false;         // what the loaded model saved loaded again

    bool Holds() const { return loaded ? reloaded : emptyWhenRefused; }
};

// The models it loads are gone when it returns. Messages meant for the user are dropped.
ModelFileTrip LoadModelFile(const std::uint8_t* data, std::size_t size);
inline ModelFileTrip LoadModelFile(const std::vector<std::uint8_t>& input)
{
    return LoadModelFile(input.data(), input.size());
}
