#include "SharedPlaneRegistry.h"

#include <limits>
#include <map>

namespace shared_plane_registry {
namespace {

struct Registry {
    std::map<LONG, ClipPlane*> planes;
    LONG next = 1;
};

// Never destroyed: planes that live in static storage unregister during exit, in whatever order
// their destructors run.
Registry& TheRegistry()
{
    static Registry* const registry = new Registry;
    return *registry;
}

// The next identifier not in use; after the largest one the count starts again at 1.
LONG NextFree(Registry& r)
{
    while (r.planes.count(r.next) != 0) r.next = r.next == std::numeric_limits<LONG>::max() ? 1 : r.next + 1;
    const LONG id = r.next;
    r.next = id == std::numeric_limits<LONG>::max() ? 1 : id + 1;
    return id;
}

}  // namespace

LONG Register(ClipPlane* plane)
{
    Registry& r = TheRegistry();
    const LONG id = NextFree(r);
    r.planes[id] = plane;
    return id;
}

void Unregister(LONG id) { TheRegistry().planes.erase(id); }

ClipPlane* Find(LONG id)
{
    if (id == kNoIdentifier) return nullptr;
    const Registry& r = TheRegistry();
    const auto it = r.planes.find(id);
    return it != r.planes.end() ? it->second : nullptr;
}

}  // namespace shared_plane_registry
