#pragma once
// Clip planes for the clip-plane tests: placing them, and giving back the references a test's
// shared planes carry so that each is deleted.
#include "ClipPlane.h"

namespace clip_test {

inline void Place(ClipPlane& plane, double px, double py, double pz, double nx, double ny, double nz)
{
    plane.point.Set(px, py, pz);
    plane.direction.Set(nx, ny, nz);
}

// Releases every reference the plane carries; the plane is deleted by the last.
inline void ReleaseAll(ClipPlane* plane)
{
    if (plane == nullptr) return;
    for (LONG n = plane->GetRefCount(); n > 0; --n) plane->Release();
}

// Gives back, at the end of a test, the references of the shared plane a plane uses.
class SharedRelease {
public:
    explicit SharedRelease(ClipPlane& user) : m_user(user) {}
    ~SharedRelease() { ReleaseAll(m_user.IsShared() ? m_user.GetEffective() : nullptr); }
    SharedRelease(const SharedRelease&) = delete;
    SharedRelease& operator=(const SharedRelease&) = delete;

private:
    ClipPlane& m_user;
};

}  // namespace clip_test
