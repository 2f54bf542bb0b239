#include "SymmetryPlacementFaces.h"

#include "ComGuard.h"
#include "SMat.h"
#include "StraightLine.h"
#include "Symmetry.h"

namespace {

bool AnyNull(const double* a, const double* b, const double* c) { return a == nullptr || b == nullptr || c == nullptr; }

// A table answers its own identifier, hands IUnknown to the symmetry and refuses the rest.
template <class Face>
HRESULT AnswerOwnInterface(Face* face, Symmetry& owner, REFIID own, REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IUnknown)) return owner.QueryInterface(riid, ppv);
        if (!IsEqualIID(riid, own)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = face;
        owner.AddRef();
        return S_OK;
    });
}

HRESULT ReadPoint(const SMat& p, double* x, double* y, double* z)
{
    return ComGuard([&] {
        if (AnyNull(x, y, z)) return DISP_E_PARAMNOTOPTIONAL;
        p.Get(*x, *y, *z);
        return S_OK;
    });
}

HRESULT WritePoint(SMat& p, double x, double y, double z)
{
    return ComGuard([&] {
        p.Set(x, y, z);
        return S_OK;
    });
}

}  // namespace

// ---- ILocation ----

HRESULT SymmetryLocationFace::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<ILocation*>(this), m_owner, IID_ILocation, riid, ppv);
}

HRESULT SymmetryLocationFace::GetLocation(double* pdX, double* pdY, double* pdZ) { return ReadPoint(m_location, pdX, pdY, pdZ); }

HRESULT SymmetryLocationFace::SetLocation(double dX, double dY, double dZ) { return WritePoint(m_location, dX, dY, dZ); }

// ---- IAxis ----

HRESULT SymmetryAxisFace::QueryInterface(REFIID riid, void** ppv)
{
    return AnswerOwnInterface(static_cast<IAxis*>(this), m_owner, IID_IAxis, riid, ppv);
}

HRESULT SymmetryAxisFace::GetLocation(double* pdX, double* pdY, double* pdZ) { return ReadPoint(m_line.point, pdX, pdY, pdZ); }

HRESULT SymmetryAxisFace::SetLocation(double dX, double dY, double dZ) { return WritePoint(m_line.point, dX, dY, dZ); }

HRESULT SymmetryAxisFace::GetDirection(double* pdVX, double* pdVY, double* pdVZ)
{
    return ReadPoint(m_line.direction, pdVX, pdVY, pdVZ);
}

HRESULT SymmetryAxisFace::SetDirection(double dVX, double dVY, double dVZ)
{
    return ComGuard([&] {
        m_line.direction.Set(dVX, dVY, dVZ);
        if (m_rule == Direction::asGiven) return S_OK;
        return m_line.NormalizeDirection() ? S_OK : HR_CHANGE_REFUSED;
    });
}
