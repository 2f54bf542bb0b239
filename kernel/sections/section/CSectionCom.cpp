// The section as a COM object: its reference count, the routing of interface requests and the
// three faces it carries itself (I3DObject, IMaterial, IClipArray). ISymmetries is the table of
// the symmetry array, which counts on the section and answers every other interface as it does.
#include "CSection.h"
#include "ComBool.h"
#include "ComGuard.h"
#include "IClipPlane.h"

namespace {

// Planes count from 0, so kClipPlaneCount itself is already out of range. The three IClipArray
// methods test this before they touch a plane.
bool IsPlaneIndex(int nPlane) { return nPlane >= 0 && nPlane < CSection::kClipPlaneCount; }
constexpr int kFrameAxisCount = 3;

// Both ends belong to the range, kShininess included. The material methods answer a component
// outside it with DISP_E_PARAMNOTOPTIONAL, the code they also use for a null pointer, not with the
// DISP_E_BADINDEX of axes and planes.
bool IsComponent(int nComponent) { return nComponent >= CMaterial::kAmbient && nComponent <= CMaterial::kShininess; }

// The shininess has no colour of its own: what its colour and alpha read as.
constexpr float kNoChannel = 0.0f;
constexpr float kOpaque = 1.0f;

}  // namespace

// ---- reference counting and routing ----

HRESULT CSection::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_I3DObject || riid == IID_IUnknown) {
            *ppv = static_cast<I3DObject*>(&m_objectFace);
        } else if (riid == IID_IMaterial) {
            *ppv = static_cast<IMaterial*>(&m_materialFace);
        } else if (riid == IID_IClipArray) {
            *ppv = static_cast<IClipArray*>(&m_clipArrayFace);
        } else if (riid == IID_ISymmetries) {
            // Returns straight away because a successful QueryInterface takes its own reference;
            // going on to the AddRef below would count the caller twice and the section would
            // never be freed.
            return m_symmetries.QueryInterface(riid, ppv);
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // One reference for whichever face was chosen above. IID_IUnknown yields the I3DObject
        // face each time, so clients can compare IUnknown pointers to tell whether two interfaces
        // belong to the same section.
        AddRef();
        return S_OK;
    });
}

ULONG CSection::AddRef()
{
    return static_cast<ULONG>(++m_refCount);
}

ULONG CSection::Release()
{
    // The new count is kept in a local because m_refCount is gone once the section has deleted
    // itself.
    const LONG count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

// Each face sends its requests back to the section, so any interface can be reached from any other
// and IUnknown is the same from all of them.
HRESULT CSection::ObjectFace::QueryInterface(REFIID riid, void** ppv)
{
    return m_section.QueryInterface(riid, ppv);
}

HRESULT CSection::MaterialFace::QueryInterface(REFIID riid, void** ppv)
{
    return m_section.QueryInterface(riid, ppv);
}

HRESULT CSection::ClipArrayFace::QueryInterface(REFIID riid, void** ppv)
{
    return m_section.QueryInterface(riid, ppv);
}

// ---- I3DObject ----

I3DObject* CSection::ObjectFace::Root()
{
    return &m_section.GetRoot()->m_objectFace;
}

HRESULT CSection::ObjectFace::GetOrigin(double* x, double* y, double* z)
{
    return ComGuard([&] {
        // A child reports the root's origin, not its own. The root has no parent, so the
        // forwarding stops after one step, and the null checks are made there.
        if (m_section.m_parent != nullptr) return Root()->GetOrigin(x, y, z);
        if (x == nullptr || y == nullptr || z == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        m_section.m_localFrame.origin.Get(*x, *y, *z);
        return S_OK;
    });
}

// Not forwarded to Root(), since CSection::SetOrigin plans from the root itself and shifts the
// whole tree until this section's own origin lands on the point. With the root at (0,0,0) and this
// child at (1,0,0), asking for (5,0,0) puts the root at (4,0,0), which GetOrigin then reports.
HRESULT CSection::ObjectFace::SetOrigin(double x, double y, double z)
{
    // Refused like any place the file reader refuses.
    return ComGuard([&] { return m_section.SetOrigin(x, y, z) ? S_OK : HR_CHANGE_REFUSED; });
}

HRESULT CSection::ObjectFace::GetAxis(int nAxis, double* x, double* y, double* z)
{
    return ComGuard([&] {
        // Valid axes are 0 to 2, tested before forwarding so that a bad index fails alike on a
        // child and on the root.
        if (nAxis < 0 || nAxis >= kFrameAxisCount) return DISP_E_BADINDEX;
        if (m_section.m_parent != nullptr) return Root()->GetAxis(nAxis, x, y, z);
        if (x == nullptr || y == nullptr || z == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        m_section.m_localFrame.GetAxis(nAxis, *x, *y, *z);
        return S_OK;
    });
}

HRESULT CSection::ObjectFace::Translate(double vx, double vy, double vz)
{
    return ComGuard([&] {
        if (m_section.m_parent != nullptr) return Root()->Translate(vx, vy, vz);
        // TranslateTree moves a section and its descendants only; starting at the root is what
        // makes the whole tree move. On a refusal no frame has changed.
        return m_section.TranslateTree(vx, vy, vz) ? S_OK : HR_CHANGE_REFUSED;
    });
}

HRESULT CSection::ObjectFace::Rotate(double dAng, double xAxis, double yAxis, double zAxis, double vxDirAxis,
                                     double vyDirAxis, double vzDirAxis)
{
    // The angle is in degrees: RotateTree turns 90 into pi/2. The first triple is a point on the
    // axis, the second its direction, which need not have unit length.
    return ComGuard([&] {
        if (m_section.m_parent != nullptr) {
            return Root()->Rotate(dAng, xAxis, yAxis, zAxis, vxDirAxis, vyDirAxis, vzDirAxis);
        }
        // Refused like any other direction the kernel cannot normalise (a symmetry's axis), and
        // like any value the file reader refuses.
        const bool turned = m_section.RotateTree(dAng, SMat(xAxis, yAxis, zAxis), SMat(vxDirAxis, vyDirAxis, vzDirAxis));
        return turned ? S_OK : HR_CHANGE_REFUSED;
    });
}

// ---- IMaterial ----

HRESULT CSection::MaterialFace::GetColor(int nComponent, float* pfRed, float* pfGreen, float* pfBlue)
{
    return ComGuard([&] {
        if (!IsComponent(nComponent) || pfRed == nullptr || pfGreen == nullptr || pfBlue == nullptr) {
            return DISP_E_PARAMNOTOPTIONAL;
        }
        // Preset so that floats a component does not use still have a defined value: the shininess
        // fills only the first, leaving green and blue at 0.
        float rgba[4] = {kNoChannel, kNoChannel, kNoChannel, kOpaque};
        m_section.m_material.GetComponent(nComponent, rgba);
        *pfRed = rgba[0];
        *pfGreen = rgba[1];
        *pfBlue = rgba[2];
        return S_OK;
    });
}

HRESULT CSection::MaterialFace::SetColor(int nComponent, float fRed, float fGreen, float fBlue)
{
    return ComGuard([&] {
        if (!IsComponent(nComponent)) return DISP_E_PARAMNOTOPTIONAL;
        float rgba[4] = {kNoChannel, kNoChannel, kNoChannel, kOpaque};
        // The present value is read first because SetComponent takes all four floats; the alpha
        // thus survives a change of colour.
        m_section.m_material.GetComponent(nComponent, rgba);
        rgba[0] = fRed;
        rgba[1] = fGreen;
        rgba[2] = fBlue;
        m_section.m_material.SetComponent(nComponent, rgba);
        return S_OK;
    });
}

HRESULT CSection::MaterialFace::GetAlpha(int nComponent, float* pfAlpha)
{
    return ComGuard([&] {
        if (!IsComponent(nComponent) || pfAlpha == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        float rgba[4] = {kNoChannel, kNoChannel, kNoChannel, kOpaque};
        m_section.m_material.GetComponent(nComponent, rgba);
        *pfAlpha = nComponent == CMaterial::kShininess ? kOpaque : rgba[3];
        return S_OK;
    });
}

HRESULT CSection::MaterialFace::SetAlpha(int nComponent, float fAlpha)
{
    return ComGuard([&] {
        if (!IsComponent(nComponent)) return DISP_E_PARAMNOTOPTIONAL;
        float rgba[4] = {kNoChannel, kNoChannel, kNoChannel, kOpaque};
        // Read first so that the colour survives a change of alpha. For the shininess the call
        // succeeds and changes nothing.
        m_section.m_material.GetComponent(nComponent, rgba);
        // The shininess has no alpha: it reads and writes back its own value in the first float.
        if (nComponent != CMaterial::kShininess) rgba[3] = fAlpha;
        m_section.m_material.SetComponent(nComponent, rgba);
        return S_OK;
    });
}

HRESULT CSection::MaterialFace::GetShininess(float* pf)
{
    return ComGuard([&] {
        if (pf == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pf = m_section.m_material.shininess;
        return S_OK;
    });
}

HRESULT CSection::MaterialFace::SetShininess(float f)
{
    return ComGuard([&] {
        // Sets the field that ApplyMaterial hands to OpenGL, so it shows only while the section is
        // drawn with its material, not when it is selected or uses its plain colour.
        m_section.m_material.shininess = f;
        return S_OK;
    });
}

// ---- IClipArray ----

HRESULT CSection::ClipArrayFace::IsEnabled(int nPlane, BOOL* pbEnabled)
{
    return ComGuard([&] {
        if (!IsPlaneIndex(nPlane)) return DISP_E_BADINDEX;
        if (pbEnabled == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbEnabled, m_section.GetClipPlane(nPlane).IsEnabled());
        return S_OK;
    });
}

HRESULT CSection::ClipArrayFace::Enable(int nPlane, BOOL bEnable)
{
    return ComGuard([&] {
        if (!IsPlaneIndex(nPlane)) return DISP_E_BADINDEX;
        // The switch is set on the plane GetEffective() returns, not directly on the one in slot
        // nPlane.
        m_section.GetClipPlane(nPlane).GetEffective()->Enable(IsComBoolSet(bEnable));
        return S_OK;
    });
}

HRESULT CSection::ClipArrayFace::GetClipPlane(int nPlane, IClipPlane** ppIPlane)
{
    return ComGuard([&] {
        if (!IsPlaneIndex(nPlane)) return DISP_E_BADINDEX;
        if (ppIPlane == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // The plane's QueryInterface takes the reference the caller must release, so none is added
        // here.
        return m_section.GetClipPlane(nPlane).QueryInterface(IID_IClipPlane, reinterpret_cast<void**>(ppIPlane));
    });
}
