#pragma once
// One whole model file that nobody vouches for, through the whole open path: it is refused (the
// user is told and the model is left empty) or it loads; what the loaded model saves must load
// again and save the same bytes (a save that keeps something from the file it was read from,
// rather than what the model holds, shows only when its own output is read and saved); then the
// model is updated, as opening does, with every section's resolution capped; every swept
// section whose update kept no meshing failure, and every surface of revolution, must have a
// sound mesh; and the model is drawn once on the headless back end, where every
// vertex it sends must be finite. An update that refuses must leave the model empty, as a
// refused load does. The model-file fuzz target and the replay of its findings share this, so
// that a finding replays exactly as it was found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ModelFileTrip {
    // The resolution every section is capped at before the update: fine enough to mesh every
    // kind, coarse enough that a fuzzing run tries many files a second.
    static constexpr int kResolutionCap = 8;

    bool loaded = false;
    bool emptyWhenRefused = true;  // a refused file (or update) left no section behind
    bool reloaded = false;         // what the loaded model saved loaded again
    bool savedAlike = true;        // and, reloaded, saved the bytes of the first save
    std::size_t savesDifferAt = 0; // the first byte at which the two saves differ
    bool updated = false;          // the loaded model took its update
    bool drawn = false;            // and was drawn
    bool verticesFinite = true;    // every vertex the draw sent was finite
    // The first fault of a mesh whose section's update reported success (a swept section
    // without a stored meshing failure, or a surface of revolution), with the section's name;
    // empty when every such mesh is sound.
    std::string meshFault;

    bool Holds() const
    {
        if (!loaded) return emptyWhenRefused;
        if (!reloaded || !savedAlike) return false;
        return updated ? drawn && verticesFinite && meshFault.empty() : emptyWhenRefused;
    }
};

// The models it loads are gone when it returns. Messages meant for the user are dropped.
ModelFileTrip LoadModelFile(const std::uint8_t* data, std::size_t size);
inline ModelFileTrip LoadModelFile(const std::vector<std::uint8_t>& input)
{
    return LoadModelFile(input.data(), input.size());
}
