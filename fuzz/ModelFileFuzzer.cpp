// Opens a whole model file as the model's file routine does: load, update, and a first draw. A
// refused file is a good outcome (the user is told, the model is empty); a fault, a leak,
// undefined behaviour, an exception escaping, a hang or an exhaustion (the run's time and memory
// limits) is a finding. A file that loads must save, what it saved must load and save the same
// bytes again, every swept section whose update kept no meshing failure and every surface of
// revolution must have a sound mesh, and every vertex of its first draw must be finite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "HeadlessDrawing.h"
#include "LoadModelFile.h"
#include "SectionKindBytes.h"

namespace {

// Opens a file of every section kind once before the first input: the driver compiles its
// shaders and the kernel makes its one-time tables on the first draws, which on a loaded machine
// can take longer than an input's time limit, and which would otherwise fall to whichever input
// draws first, with allocations that move the rest of the run's heap.
void OpenOneOfEveryKind()
{
    model_bytes::ModelFile file;
    for (model_bytes::Kind kind : model_bytes::kAllKinds) file.sections.push_back(model_bytes::SectionOfKind(kind));
    const std::vector<std::uint8_t> bytes = model_bytes::Bytes(file);
    LoadModelFile(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    headless_drawing::Prepare();
    OpenOneOfEveryKind();
    return 0;
}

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
    if (trip.reloaded && !trip.savedAlike) {
        std::fprintf(stderr, "round trip: what the model saved, reloaded, saves differently from byte %zu\n",
                     trip.savesDifferAt);
        std::abort();
    }
    if (trip.loaded && !trip.updated && !trip.emptyWhenRefused) {
        std::fprintf(stderr, "refused update: the model is not empty\n");
        std::abort();
    }
    if (trip.updated && !trip.drawn) {
        std::fprintf(stderr, "no headless GL context to draw on\n");
        std::abort();
    }
    if (trip.updated && !trip.meshFault.empty()) {
        std::fprintf(stderr, "mesh: an update that reported success left %s\n", trip.meshFault.c_str());
        std::abort();
    }
    if (trip.updated && !trip.verticesFinite) {
        std::fprintf(stderr, "vertex: the first draw sent a vertex that is not finite\n");
        std::abort();
    }
    return 0;
}
