// Loads a whole model file through the loading half of CModel::SerializeFile. A refused file is
// a good outcome (the user is told, the model is empty); a fault, a leak, undefined behaviour or
// an exception escaping is a finding. A file that loads must save, and what it saved must load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LoadModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ModelFileTrip trip = LoadModelFile(data, size);
    if (!trip.loaded && !trip.emptyWhenRefused) {
        std::fprintf(stderr, "refused file: the model is not empty\n");
        std::abort();
    }
    if (trip.loaded && !trip.reloaded) {
        std::fprintf(stderr, "round trip: the model refuses what it saved\n");
        std::abort();
    }
    return 0;
}
