#pragma once
// The shared clip planes alive in the process, by identifier. A host names a shared plane by
// the number IClipPlane::GetID gave it; the number is looked up here and never turned into a
// pointer, so a stale or made-up number finds nothing. Identifiers are small positive numbers
// handed out in order; 0 stays "none".
#include "AfxTypes.h"

class ClipPlane;

namespace shared_plane_registry {

inline constexpr LONG kNoIdentifier = 0;

// A new identifier for plane.
LONG Register(ClipPlane* plane);
void Unregister(LONG id);
// The live plane of that identifier, or null.
ClipPlane* Find(LONG id);

}  // namespace shared_plane_registry
