/*
 * Gives COM callers read and write access to geometry that a symmetry owns. Each face holds a
 * reference to the owner's SMat or StraightLine, so a setter changes the symmetry itself and no
 * copy has to be written back. Points and directions are read through one helper and share its
 * null check, while a direction is written by its own path because it must be of unit length.
 */
#include "SymmetryPlacementFaces.h"

#include "AnswerOwnInterface.h"
#include "ComGuard.h"
#include "SMat.h"
#include "StraightLine.h"
#include "Symmetry.h"

namespace {

bool AnyNull(const double* a, const double* b, const double* c) { return a == nullptr || b == nullptr || c == nullptr; }

HRESULT ReadPoint(const SMat& p, double* x, double* y, double* z)
{
    return ComGuard([&] {
        // Checked before anything is written, so one null pointer leaves the other two outputs
        // untouched.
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
        // Normalised in a local so that a refusal leaves the line's direction as it was; (0, 0, 5)
        // is stored as (0, 0, 1).
        SMat direction(dVX, dVY, dVZ);
        if (!direction.Normalize()) return HR_CHANGE_REFUSED;
        m_line.direction = direction;
        return S_OK;
    });
}
