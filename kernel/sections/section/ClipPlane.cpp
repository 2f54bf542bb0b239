// Settings, sharing and drawing of a clip plane.
#include "ClipPlane.h"

#include <GL/gl.h>

#include "CArchive.h"
#include "CPlaneGizmo.h"
#include "Frame.h"
#include "GLHelpers.h"
#include "NumericConstants.h"
#include "PlaneEquation.h"
#include "SharedPlaneRegistry.h"

// Holds a clip plane's settings, switches it on and off in OpenGL, and manages its link to a
// shared plane. ApplyShared is called in pairs around a draw: a plane on its own uses its own
// OpenGL plane, while users of a shared plane count themselves on it, so the first switches it on
// and the last switches it off. MakeShared, UseShared and StopSharing change the link, and each
// link carries one COM reference.
IMPLEMENT_SERIAL(ClipPlane, CObject, VERSIONABLE_SCHEMA | ClipPlane::kSchema)

namespace {

// The disc sits this far in front of its plane, so that the cut surface does not hide it.
constexpr double kDiscLift = 1e7 * num::kTolerance;

}  // namespace

ClipPlane::ClipPlane() = default;

ClipPlane::ClipPlane(bool shareable) { SetShareable(shareable); }

ClipPlane::~ClipPlane()
{
    ReleaseShared();
    if (m_sharedId != shared_plane_registry::kNoIdentifier) shared_plane_registry::Unregister(m_sharedId);
}

// The selected side, the sharing link and the OpenGL id are not settings and stay as they are.
void ClipPlane::CopySettings(const ClipPlane& other)
{
    point = other.point;
    direction = other.direction;
    m_enabled = other.m_enabled;
    m_shown = other.m_shown;
    m_clipChildren = other.m_clipChildren;
}

void ClipPlane::SetClipChildren(bool on)
{
    m_clipChildren = on ? 1 : 0;
    // StopSharing copies the shared plane's flag back, so a change kept only here would be lost
    // then.
    if (m_shared != nullptr) m_shared->m_clipChildren = m_clipChildren;
}

void ClipPlane::SetShareable(bool on)
{
    m_shareable = on ? 1 : 0;
    // Turning shareable off keeps the number; only the destructor unregisters it.
    if (on) GetSharedIdentifier();
}

LONG ClipPlane::GetSharedIdentifier()
{
    if (m_sharedId == shared_plane_registry::kNoIdentifier) m_sharedId = shared_plane_registry::Register(this);
    return m_sharedId;
}

void ClipPlane::ReverseNormal() { direction *= -1.0; }

// ---- drawing ------------------------------------------------------------------------------------

void ClipPlane::Apply(bool on)
{
    if (m_enabled == 0) return;
    if (!on) {
        if (IsApplied()) glDisable(static_cast<GLenum>(m_glId));
        m_glId = kNotApplied;
        return;
    }
    const GLenum free = GLFindFreeClipPlane();
    if (free == 0) {
        m_glId = kNotApplied;
        return;
    }
    PlaneEquation e;
    GetPlaneEquation(e);
    const GLdouble equation[4] = {e.a, e.b, e.c, e.d};
    glClipPlane(free, equation);
    glEnable(free);
    m_glId = static_cast<int>(free);
}

void ClipPlane::ApplyShared(bool on, const Frame* frame)
{
    if (!IsEnabled()) return;
    if (on) {
        ApplySharedOn(frame);
    } else {
        ApplySharedOff();
    }
}

void ClipPlane::ApplySharedOn(const Frame* frame)
{
    if (m_shared == nullptr || m_shared->m_shareable == 0) {
        Apply(true);
        return;
    }
    ClipPlane& shared = *m_shared;
    // Counted before the early return, so that users who find the plane already on are also waited
    // for when switching off.
    ++shared.m_shareCount;
    if (shared.IsApplied()) return;
    // The shared plane is moved into this user's frame only for the OpenGL call; its global
    // position is put back afterwards, because other users convert from it.
    const Plane global(shared);
    if (frame != nullptr) frame->LineToLocal(shared);
    if (m_positiveSide == 0) shared.ReverseNormal();
    shared.Apply(true);
    m_glId = shared.m_glId;
    static_cast<Plane&>(shared) = global;
}

// The last user switches the shared plane off by the shared plane's own id: users need not
// switch off in the reverse order of switching on.
void ClipPlane::ApplySharedOff()
{
    if (m_shared == nullptr || m_shared->m_shareable == 0) {
        if (IsApplied()) glDisable(static_cast<GLenum>(m_glId));
        m_glId = kNotApplied;
        return;
    }
    ClipPlane& shared = *m_shared;
    // With two users the count goes 1, 2 while switching on; the first to finish leaves 1 and
    // returns, the second reaches 0 and disables the plane.
    if (shared.m_shareCount > 0) --shared.m_shareCount;
    if (shared.m_shareCount > 0) return;
    if (shared.IsApplied()) glDisable(static_cast<GLenum>(shared.m_glId));
    shared.m_glId = kNotApplied;
    m_glId = kNotApplied;
}

void ClipPlane::DrawDisc(double radius, const Frame* frame)
{
    Plane copy(*this);
    if (m_shareable == 0 && frame != nullptr) frame->LineToGlobal(copy);
    copy.Move(kDiscLift);
    CPlaneGizmo gizmo;
    gizmo.SetFrame(copy);
    gizmo.Draw(radius);
}

// ---- sharing ------------------------------------------------------------------------------------

void ClipPlane::MakeShared()
{
    if (m_shared != nullptr) return;
    auto* shared = new ClipPlane(true);
    shared->CopySettings(*this);
    if (m_frame != nullptr) m_frame->LineToGlobal(*shared);
    shared->m_glId = m_glId;
    m_shared = shared;
}

void ClipPlane::StopSharing()
{
    if (m_shared == nullptr) return;
    // Settings are taken before ReleaseShared, which may delete the shared plane. They arrive in
    // global coordinates, so the frame conversion follows, then the flip for a user of the
    // negative side.
    CopySettings(*m_shared);
    if (m_frame != nullptr) m_frame->LineToLocal(*this);
    if (m_positiveSide == 0) ReverseNormal();
    m_glId = kNotApplied;
    m_shared->m_shown = 0;
    ReleaseShared();
}

void ClipPlane::UseShared(ClipPlane* shared)
{
    // Null leaves the present link alone, and naming the plane already in use takes no second
    // reference.
    if (shared == nullptr || shared == m_shared) return;
    shared->AddRef();
    ReleaseShared();
    m_shared = shared;
}

// The link goes before the reference: a plane deleted by this release must not be reachable
// from here meanwhile.
void ClipPlane::ReleaseShared()
{
    ClipPlane* shared = m_shared;
    m_shared = nullptr;
    if (shared != nullptr) shared->Release();
}
