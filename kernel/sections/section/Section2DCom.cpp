// The flat section as a COM object: the IBoundary face and the routing that adds it to the
// section's faces.
#include "ComBool.h"
#include "ComGuard.h"
#include "Section2D.h"

HRESULT Section2D::QueryInterface(REFIID riid, void** ppv)
{
    // The base section answers first, so this routing only deals with interfaces it refused; with
    // a null ppv its answer stands, because nothing could be written below.
    const HRESULT answer = CSection::QueryInterface(riid, ppv);
    if (answer == S_OK || ppv == nullptr) return answer;
    return ComGuard([&] {
        if (riid != IID_IBoundary) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IBoundary*>(&m_boundaryFace);
        // The reference is counted on the section, and Release through the boundary face lowers
        // that same count, so the caller's later Release balances it.
        AddRef();
        return S_OK;
    });
}

HRESULT Section2D::BoundaryFace::QueryInterface(REFIID riid, void** ppv)
{
    // Forwarding to the section lets a request through this face get the same answers as one made
    // on the section itself, as COM identity requires.
    return m_section.QueryInterface(riid, ppv);
}

HRESULT Section2D::BoundaryFace::CheckEdge(int nEdge)
{
    // The count comes from the section's kind. With 0 edges even index 0 gives HR_CHANGE_REFUSED;
    // with 2 edges, 0 and 1 pass while -1 and 2 give DISP_E_BADINDEX.
    const int count = m_section.GetEdgeCount();
    if (count == 0) return HR_CHANGE_REFUSED;
    if (nEdge < 0 || nEdge >= count) return DISP_E_BADINDEX;
    return S_OK;
}

HRESULT Section2D::BoundaryFace::CoverEdge(int nEdge, BOOL bCover)
{
    return ComGuard([&] {
        const HRESULT check = CheckEdge(nEdge);
        if (check != S_OK) return check;
        // This records only the wish to cover and builds no cells; repeating the current value
        // also succeeds.
        m_section.SetCoverFlag(nEdge, IsComBoolSet(bCover));
        return S_OK;
    });
}

HRESULT Section2D::BoundaryFace::GetCoverEdgeFlag(int nEdge, BOOL* pbCover)
{
    return ComGuard([&] {
        if (pbCover == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        const HRESULT check = CheckEdge(nEdge);
        if (check != S_OK) return check;
        // The kind has a say through the virtual CanCoverEdge, so a wanted cover still reads as
        // false when the kind rules it out.
        WriteComBool(pbCover, m_section.GetCoverEdgeFlag(nEdge));
        return S_OK;
    });
}

HRESULT Section2D::BoundaryFace::GetEdgeCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_section.GetEdgeCount();
        return S_OK;
    });
}

HRESULT Section2D::BoundaryFace::GetEdgePosition(int nEdge, double* pdCrossPosn)
{
    return ComGuard([&] {
        if (pdCrossPosn == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        const HRESULT check = CheckEdge(nEdge);
        if (check != S_OK) return check;
        *pdCrossPosn = m_section.GetEdgePosition(nEdge);
        return S_OK;
    });
}

HRESULT Section2D::BoundaryFace::GetEdge(int /*nEdge*/, IStrip** /*ppIStrip*/)
{
    return E_NOTIMPL;
}
