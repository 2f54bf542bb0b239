#include "SectionFace.h"

#include "ComBool.h"
#include "ComGuard.h"
#include "Section2D.h"

static_assert(kSectionFaceIid == IID_ISection);

namespace {

// The cover cells are remeshed for the new step; the mode that rebuilds both ends.
constexpr int kRemeshBothCovers = 2;

OwnedSectionFace* MakeSectionFace(Section2D& owner, const char* typeName)
{
    return new SectionFace(owner, typeName);
}

// Every program linked with this library registers the face when it starts.
const bool g_registered = (SectionFaces::RegisterFace(&MakeSectionFace), true);

}  // namespace

HRESULT SectionFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return m_owner.QueryInterface(riid, ppv);
    });
}

ULONG SectionFace::AddRef()
{
    return m_owner.AddRef();
}

ULONG SectionFace::Release()
{
    return m_owner.Release();
}

HRESULT SectionFace::GetSectionType(COM_STRING_OUT type)
{
    return ComGuard([&] {
        if (type == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return ReplaceString(m_typeName, type);
    });
}

HRESULT SectionFace::GetName(COM_STRING_OUT name)
{
    return ComGuard([&] {
        if (name == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        return ReplaceString(m_owner.GetName().GetString(), name);
    });
}

HRESULT SectionFace::SetName(LPSTR szName)
{
    return ComGuard([&] {
        if (szName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        m_owner.SetName(CString(szName));
        return S_OK;
    });
}

HRESULT SectionFace::GetGeomResolution(int* pnRes)
{
    return ComGuard([&] {
        if (pnRes == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnRes = m_owner.GetResolution();
        return S_OK;
    });
}

// The host is not told whether the resolution changed or the covers remeshed. A resolution
// below one gives no step at all, and one above the ceiling more triangles than the machine
// can mesh: either is refused and the section keeps its own.
HRESULT SectionFace::SetGeomResolution(int nMinSimplexPerDim)
{
    return ComGuard([&] {
        if (!CSection::IsAcceptedResolution(nMinSimplexPerDim)) return E_INVALIDARG;
        if (m_owner.SetResolution(nMinSimplexPerDim)) {
            m_owner.ComputeStep();
            m_owner.SetModified(true);
            m_owner.MeshCoverEdge(kRemeshBothCovers);
        }
        return S_OK;
    });
}

HRESULT SectionFace::GetChildCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_owner.GetChildCount();
        return S_OK;
    });
}

HRESULT SectionFace::GetChild(int index, ISection** ppISection)
{
    return ComGuard([&] {
        if (ppISection == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (index < 0 || index >= m_owner.GetChildCount()) return DISP_E_BADINDEX;
        return m_owner.GetChild(index)->QueryInterface(IID_ISection, reinterpret_cast<void**>(ppISection));
    });
}

HRESULT SectionFace::GetVisibleFlag(BOOL* pbVisible)
{
    return ComGuard([&] {
        if (pbVisible == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        WriteComBool(pbVisible, !m_owner.IsClippingOff());
        return S_OK;
    });
}

HRESULT SectionFace::SetVisible(BOOL bVisible)
{
    return ComGuard([&] {
        m_owner.SetClippingOff(!IsComBoolSet(bVisible));
        return S_OK;
    });
}
