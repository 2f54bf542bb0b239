// The surface of revolution as a COM object: its own layout of IStripEdit, IStrip over the
// profile, ISection, and the revolution strip's I2DStrip and IJointFlag.
#include "CSORSegment.h"
#include "CSectSOR.h"
#include "ComBool.h"
#include "ComGuard.h"
#include "I3DObject.h"
#include "ProfileWrappers.h"

namespace {

// The cover mode that refreshes both ends.
constexpr int kBothEnds = 2;

}  // namespace

// The base class answers first, and only what it declines is looked up here. The joint flag
// request returns directly because the strip counts its own reference; the three faces set by
// pointer share the AddRef at the end.
HRESULT CSectSOR::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    const HRESULT base = Section2D::QueryInterface(riid, ppv);
    if (base == S_OK) return base;
    return ComGuard([&] {
        if (IsEqualIID(riid, kSectionFaceIid)) return m_sectionFace.Answer(*this, kTypeName, ppv);
        if (IsEqualIID(riid, IID_IJointFlag)) return m_strip.QueryInterface(riid, ppv);
        if (IsEqualIID(riid, IID_IStripEdit)) {
            *ppv = static_cast<ISORStripEdit*>(&m_stripEditFace);
        } else if (IsEqualIID(riid, IID_IStrip)) {
            *ppv = static_cast<IStrip*>(&m_stripFace);
        } else if (IsEqualIID(riid, IID_I2DStrip)) {
            *ppv = m_strip.GetStripFace();
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

// ---- the shared bodies ----

HRESULT CSectSOR::AddElement(CMLine* element, const C2DPoint* point)
{
    if (element == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (!m_strip.InsertElementAfter(element, point)) return HR_CHANGE_REFUSED;
    // Refreshes the joint normals and samples at this section's own step, which MeshCoverEdge
    // publishes for the duration of the call.
    MeshCoverEdge(kBothEnds);
    return S_OK;
}

HRESULT CSectSOR::RemoveElement(CElem* element)
{
    if (element == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    // The dynamic type decides the route: a CMLine is removed as a segment, while everything else
    // is tried as a joint.
    auto* segment = dynamic_cast<CMLine*>(element);
    bool removed = false;
    if (segment != nullptr) {
        removed = m_strip.RemoveSegment(segment);
    } else {
        removed = m_strip.RemoveJoint(dynamic_cast<C2DPoint*>(element));
    }
    if (!removed) return HR_CHANGE_REFUSED;
    // Once the last segment is gone there are no ends to cover, even if a joint remains, so both
    // cover flags are dropped.
    if (GetProfile().IsEmpty()) {
        SetCoverFlag(0, false);
        SetCoverFlag(1, false);
    }
    return S_OK;
}

HRESULT CSectSOR::ReplaceElement(CMLine* oldElement, CMLine* newElement)
{
    m_strip.ReplaceElement(oldElement, newElement);
    return S_OK;
}

HRESULT CSectSOR::CloseProfile(BOOL reverse)
{
    // A refusal returns before the cover flags are touched; only a profile that was closed loses
    // them, having no ends left.
    if (!m_strip.CloseProfile(IsComBoolSet(reverse))) return HR_CHANGE_REFUSED;
    SetCoverFlag(0, false);
    SetCoverFlag(1, false);
    return S_OK;
}

// Wraps one segment or one joint of the profile, by zero-based index, as an IElement. A bad index
// and a missing element give different errors: DISP_E_BADINDEX and E_UNEXPECTED.
HRESULT CSectSOR::GetElementFace(int index, BOOL segment, IElement** ppIElem)
{
    if (ppIElem == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (index < 0) return DISP_E_BADINDEX;
    CMLineStrip& profile = GetProfile();
    if (IsComBoolSet(segment)) {
        if (index >= profile.GetCount()) return DISP_E_BADINDEX;
        const POSITION pos = profile.FindIndex(index);
        auto* element = pos != nullptr ? static_cast<CMLine*>(profile.GetAt(pos)) : nullptr;
        return element != nullptr ? ProfileWrappers::WrapSegment(element, ppIElem) : E_UNEXPECTED;
    }
    // Joints are bounded by the segment count, inclusive: three open segments have joints 0 to 3.
    // Closed, they have only joints 0 to 2, and index 3 is answered with the tail joint. An empty
    // joint list has no tail position and ends in E_UNEXPECTED.
    if (index > profile.GetCount()) return DISP_E_BADINDEX;
    CJointList& joints = profile.GetJoints();
    const POSITION pos = index < joints.GetCount() ? joints.FindIndex(index) : joints.GetTailPosition();
    auto* joint = pos != nullptr ? static_cast<C2DPoint*>(joints.GetAt(pos)) : nullptr;
    if (joint == nullptr) return E_UNEXPECTED;
    I2DStrip* strip = nullptr;
    if (QueryInterface(IID_I2DStrip, reinterpret_cast<void**>(&strip)) != S_OK || strip == nullptr) return E_UNEXPECTED;
    const HRESULT hr = ProfileWrappers::WrapJoint(joint, strip, ppIElem);
    // On success the strip reference taken above stays with the wrapper; it is given back here
    // only when no wrapper was made.
    if (hr != S_OK) strip->Release();
    return hr;
}

// ---- IStripEdit, this kind's layout ----

HRESULT CSectSOR::StripEditFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // IUnknown comes from the section, so that asking any face for it gives the same pointer,
        // as COM identity requires. Apart from its own interface, this face answers nothing else.
        if (IsEqualIID(riid, IID_IUnknown)) return m_section.QueryInterface(riid, ppv);
        if (!IsEqualIID(riid, IID_IStripEdit)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<ISORStripEdit*>(this);
        // The count is the section's, so a held face keeps the whole section alive.
        AddRef();
        return S_OK;
    });
}

HRESULT CSectSOR::StripEditFace::AddElement(CMLine* element, const C2DPoint* point)
{
    return ComGuard([&] { return m_section.AddElement(element, point); });
}

HRESULT CSectSOR::StripEditFace::RemoveElement(CElem* element)
{
    return ComGuard([&] { return m_section.RemoveElement(element); });
}

HRESULT CSectSOR::StripEditFace::ReplaceElement(CMLine* oldElement, CMLine* newElement)
{
    return ComGuard([&] { return m_section.ReplaceElement(oldElement, newElement); });
}

// Returns a list position rather than an HRESULT, so it calls the strip directly, without the
// ComGuard used by the edits around it.
POSITION CSectSOR::StripEditFace::FindSegmentNode(CMLine* element)
{
    return m_section.m_strip.FindSegmentNode(element);
}

// In this layout Update closes the profile, and the flag is handed on as CloseProfile's reverse
// argument.
HRESULT CSectSOR::StripEditFace::Update(BOOL flag)
{
    return ComGuard([&] { return m_section.CloseProfile(flag); });
}

// ---- IStrip ----

HRESULT CSectSOR::StripFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // Unlike the edit face, this one also passes IJointFlag on to the section, which gets it
        // from the strip.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IJointFlag)) return m_section.QueryInterface(riid, ppv);
        if (!IsEqualIID(riid, IID_IStrip)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IStrip*>(this);
        AddRef();
        return S_OK;
    });
}

// Counts joints, not segments: three segments in an open chain give 4, in a closed one 3.
HRESULT CSectSOR::StripFace::GetJointCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_section.GetProfile().GetJoints().GetCount();
        return S_OK;
    });
}

HRESULT CSectSOR::StripFace::GetElement(int index, BOOL segment, IElement** ppIElem)
{
    return ComGuard([&] { return m_section.GetElementFace(index, segment, ppIElem); });
}

HRESULT CSectSOR::StripFace::IsClosed(BOOL* pbClosed)
{
    return ComGuard([&] {
        if (pbClosed == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        // The section's own IsProfileClosed reads its answer through this method and tests only
        // the low 16 bits, so a closed profile must be written as nonzero there.
        WriteComBool(pbClosed, m_section.m_strip.IsProfileClosed());
        return S_OK;
    });
}
