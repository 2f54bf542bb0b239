#include <cmath>
#include <initializer_list>

#include "AnswerOwnInterface.h"
#include "ComGuard.h"
#include "Frame.h"
#include "GLHelpers.h"
#include "GLViewEngineScope.h"
#include "NumericConstants.h"

namespace {

constexpr int kAxisCount = 3;

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool IsAxisIndex(int axis) { return axis >= 0 && axis < kAxisCount; }

}  // namespace

// --- the engine object -----------------------------------------------------------------------

HRESULT CGLViewEngine::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        IUnknown* face = OwnFace(riid);
        if (face == nullptr && m_pOwner != nullptr) return m_pOwner->QueryInterface(riid, ppv);
        if (face == nullptr && riid == IID_IUnknown) face = &m_drawClientsEntry;
        *ppv = face;
        if (face == nullptr) return E_NOINTERFACE;
        AddInterfaceRef();
        return S_OK;
    });
}

IUnknown* CGLViewEngine::OwnFace(REFIID riid)
{
    if (riid == IID_IDrawClients) return &m_drawClientsEntry;
    if (riid == IID_ILook) return &m_look;
    if (riid == IID_ILookObject) return &m_lookObject;
    return nullptr;
}

void CGLViewEngine::SetOwner(IUnknown* owner, CWnd* control)
{
    m_pOwner = owner;
    m_pHostCtrl = control;
}

int CGLViewEngine::AddInterfaceRef()
{
    const int before = m_nRefCount++;
    if (m_pOwner != nullptr) m_pOwner->AddRef();
    return before;
}

// The owner's release may delete the engine with it, so nothing of the engine is touched after.
int CGLViewEngine::ReleaseInterfaceRef()
{
    const int before = m_nRefCount--;
    if (m_pOwner != nullptr) m_pOwner->Release();
    return before;
}

// --- ILook: AddRef and Release answer the count as it was before the change --------------------

HRESULT CGLViewEngine::CLookEntry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<ILook*>(this), m_engine, IID_ILook, riid, ppv);
}

ULONG CGLViewEngine::CLookEntry::AddRef() { return static_cast<ULONG>(m_engine.AddInterfaceRef()); }

ULONG CGLViewEngine::CLookEntry::Release() { return static_cast<ULONG>(m_engine.ReleaseInterfaceRef()); }

HRESULT CGLViewEngine::CLookEntry::Translate(double vx, double vy, double vz)
{
    return ComGuard([&] {
        if (!AllFinite({vx, vy, vz})) return DISP_E_PARAMNOTOPTIONAL;
        m_engine.ChangeViewVolume([&](CViewVolume& v) { v.Translate(-vx, -vy, -vz); });
        return S_OK;
    });
}

// A zero axis is refused before anything happens: turning about it would collapse the modelview.
HRESULT CGLViewEngine::CLookEntry::Rotate(double angleDegrees, double vx, double vy, double vz)
{
    return ComGuard([&] {
        const double angle = angleDegrees * num::kDegToRad;
        SMat axis(vx, vy, vz);
        if (!IsUsableRotation(angle, axis)) return DISP_E_PARAMNOTOPTIONAL;
        m_engine.MakeCurrent(true);
        m_engine.RotateAbout(angle, axis);
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookEntry::Zoom(double scale)
{
    return ComGuard([&] {
        if (!std::isfinite(scale) || scale < num::kTolerance) return DISP_E_PARAMNOTOPTIONAL;
        m_engine.ChangeViewVolume([&](CViewVolume& v) { v.ZoomWithDepth(1.0 / scale, m_engine.m_depthRange); });
        m_engine.RedrawWindow();
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookEntry::ZoomEx(double scale, double centerx, double centery, double centerz)
{
    return ComGuard([&] {
        if (!AllFinite({scale, centerx, centery, centerz}) || scale < num::kTolerance) return DISP_E_PARAMNOTOPTIONAL;
        const SMat centre(centerx, centery, centerz);
        m_engine.ChangeViewVolume([&](CViewVolume& v) { v.ZoomAbout(1.0 / scale, centre); });
        m_engine.RedrawWindow();
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookEntry::GetViewingVolume(int nAxis, double* pdMin, double* pdMax)
{
    return ComGuard([&] {
        if (!IsAxisIndex(nAxis)) return DISP_E_BADINDEX;
        if (pdMin == nullptr || pdMax == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        m_engine.m_viewVolume.GetAxisMinMax(nAxis, pdMin, pdMax);
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookEntry::SetViewingVolume(int nAxis, double dMin, double dMax)
{
    return ComGuard([&] {
        if (!IsAxisIndex(nAxis)) return DISP_E_BADINDEX;
        if (!AllFinite({dMin, dMax}) || dMax - num::kTolerance < dMin) return DISP_E_PARAMNOTOPTIONAL;
        m_engine.ChangeViewVolume([&](CViewVolume& v) { v.SetAxisRange(nAxis + 1, dMin, dMax); });
        m_engine.RedrawWindow();
        return S_OK;
    });
}

// --- ILookObject: the modelview read as a frame, always from the engine's own context -----------
// (CCurrentScope switches to it whatever the caller has current, and switches back after).

HRESULT CGLViewEngine::CLookObjectEntry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<ILookObject*>(this), m_engine, IID_ILookObject, riid, ppv);
}

ULONG CGLViewEngine::CLookObjectEntry::AddRef() { return m_engine.m_look.AddRef(); }

ULONG CGLViewEngine::CLookObjectEntry::Release() { return m_engine.m_look.Release(); }

HRESULT CGLViewEngine::CLookObjectEntry::GetOrigin(double* x, double* y, double* z)
{
    return ComGuard([&] {
        if (x == nullptr || y == nullptr || z == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        CCurrentScope scope(m_engine);
        if (!scope.IsCurrent()) return E_FAIL;
        Frame frame;
        GLGetModelviewFrame(frame);
        frame.origin.Get(*x, *y, *z);
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookObjectEntry::SetOrigin(double x, double y, double z)
{
    return ComGuard([&] {
        CCurrentScope scope(m_engine);
        if (!scope.IsCurrent()) return E_FAIL;
        Frame frame;
        GLGetModelviewFrame(frame);
        frame.SetOrigin(x, y, z);
        GLMultFrame(frame);
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookObjectEntry::GetAxis(int nAxis, double* x, double* y, double* z)
{
    return ComGuard([&] {
        if (!IsAxisIndex(nAxis)) return DISP_E_BADINDEX;
        if (x == nullptr || y == nullptr || z == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        CCurrentScope scope(m_engine);
        if (!scope.IsCurrent()) return E_FAIL;
        Frame frame;
        GLGetModelviewFrame(frame);
        frame.GetAxis(nAxis, *x, *y, *z);
        return S_OK;
    });
}

HRESULT CGLViewEngine::CLookObjectEntry::Translate(double vx, double vy, double vz)
{
    return m_engine.m_look.Translate(vx, vy, vz);
}

HRESULT CGLViewEngine::CLookObjectEntry::Rotate(double dAng, double, double, double, double vxDirAxis,
                                                double vyDirAxis, double vzDirAxis)
{
    return m_engine.m_look.Rotate(dAng, vxDirAxis, vyDirAxis, vzDirAxis);
}

// --- IDrawClients: AddRef and Release answer the count after the change ------------------------

HRESULT CGLViewEngine::CDrawClientsEntry::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<IDrawClients*>(this), m_engine, IID_IDrawClients, riid, ppv);
}

ULONG CGLViewEngine::CDrawClientsEntry::AddRef() { return static_cast<ULONG>(m_engine.AddInterfaceRef() + 1); }

ULONG CGLViewEngine::CDrawClientsEntry::Release() { return static_cast<ULONG>(m_engine.ReleaseInterfaceRef() - 1); }

LONG CGLViewEngine::CDrawClientsEntry::RemoveClient(void* client)
{
    auto& clients = m_engine.m_drawClients;
    for (auto it = clients.begin(); it != clients.end(); ++it) {
        if (static_cast<void*>(*it) == client) {
            clients.erase(it);
            break;
        }
    }
    return static_cast<LONG>(clients.size());
}
