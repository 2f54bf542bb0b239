// The profile strip as a COM object: reference counting (through the section that aggregates
// it, when there is one), interface routing and the three faces a host calls.
#include <memory>

#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CMLine.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "ComGuard.h"
#include "ElementFaces.h"

namespace {

// Where a segment's cross-section is cut in two.
constexpr double kSegmentMiddle = 0.5;

// The element's own IElement face, through its object QueryInterface (E_NOINTERFACE when no
// com library made the face).
template <class Element>
HRESULT ElementFaceOf(Element& element, IElement** ppIElem)
{
    return element.QueryInterface(kElementFaceIid, reinterpret_cast<void**>(ppIElem));
}

// The middle of the segment's cross-section at z; false when there is none (a polar point
// below the axis throws, a factory may give nothing).
bool CrossMiddle(CPrLine& segment, double z, C2DPoint& middle)
{
    try {
        std::unique_ptr<CMLine> cross(segment.CreateCrossSection(z, CMLine::kOwnedPoints));
        if (cross == nullptr) return false;
        cross->GetPoint(kSegmentMiddle, &middle);
    } catch (const CException&) {
        return false;
    }
    return true;
}

}  // namespace

// ---- reference counting and routing ----

HRESULT CPrStrip::QueryInterface(REFIID riid, void** ppv)
{
    // Every face forwards IID_IUnknown to this method, which answers it with the strip face, so a
    // host that compares IUnknown pointers taken from different faces of one strip finds them
    // equal.
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStrip || riid == IID_IUnknown) {
            *ppv = static_cast<IStrip*>(&m_stripFace);
        } else if (riid == IID_IJointFlag) {
            *ppv = static_cast<IJointFlag*>(&m_jointFlagFace);
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

ULONG CPrStrip::AddRef()
{
    // While an outer object is set, m_refCount stays untouched and the section's count alone
    // decides how long the strip lives.
    if (m_outer != nullptr) return m_outer->AddRef();
    return static_cast<ULONG>(++m_refCount);
}

ULONG CPrStrip::Release()
{
    if (m_outer != nullptr) return m_outer->Release();
    // The new count is kept in a local because m_refCount no longer exists once the strip has
    // deleted itself. The count starts at 1 for the creator, so a single Release without any
    // AddRef deletes the strip and returns 0.
    const int count = --m_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

HRESULT CPrStrip::StripFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStrip) {
            *ppv = static_cast<IStrip*>(this);
            AddRef();
            return S_OK;
        }
        // These two go through the strip's own QueryInterface, which picks the face and takes the
        // reference, so no AddRef belongs here.
        if (riid == IID_IUnknown || riid == IID_IJointFlag) return m_strip.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CPrStrip::EditFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IStripEdit) {
            *ppv = static_cast<IStripEdit*>(this);
            AddRef();
            return S_OK;
        }
        // IStrip and IJointFlag are not answered from this face directly. A host reaches them by
        // asking for IUnknown first and querying that.
        if (riid == IID_IUnknown) return m_strip.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

HRESULT CPrStrip::JointFlagFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (riid == IID_IJointFlag) {
            *ppv = static_cast<IJointFlag*>(this);
            AddRef();
            return S_OK;
        }
        if (riid == IID_IUnknown) return m_strip.QueryInterface(riid, ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    });
}

// ---- IStrip ----

HRESULT CPrStrip::StripFace::GetJointCount(int* pnCount)
{
    return ComGuard([&] {
        if (pnCount == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pnCount = m_strip.GetJointCount();
        return S_OK;
    });
}

HRESULT CPrStrip::StripFace::GetElement(int index, BOOL segment, IElement** ppIElem)
{
    return ComGuard([&] { return m_strip.GetElementFace(index, segment, ppIElem); });
}

HRESULT CPrStrip::StripFace::IsClosed(BOOL* pbClosed)
{
    return ComGuard([&] {
        if (pbClosed == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        *pbClosed = m_strip.IsClosed() ? TRUE : FALSE;
        return S_OK;
    });
}

HRESULT CPrStrip::GetElementFace(int index, BOOL segment, IElement** ppIElem)
{
    if (ppIElem == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    if (index < 0) return E_UNEXPECTED;
    if (segment != FALSE) {
        CPrLine* found = GetSegment(index);
        return found != nullptr ? ElementFaceOf(*found, ppIElem) : DISP_E_BADINDEX;
    }
    // An open chain of three segments has joints 0 to 3, so an index equal to the segment count
    // must pass here. On a closed chain of three, index 3 passes as well but finds no joint and
    // gives E_UNEXPECTED, while index 4 gives DISP_E_BADINDEX on both.
    if (index > GetSegmentCount()) return DISP_E_BADINDEX;
    // A closed chain has no joint after its last segment.
    CPrPoint* joint = GetJoint(index);
    return joint != nullptr ? ElementFaceOf(*joint, ppIElem) : E_UNEXPECTED;
}

// ---- IStripEdit ----

HRESULT CPrStrip::EditFace::SplitSegment(int index)
{
    return ComGuard([&] { return m_strip.SplitSegmentAt(index); });
}

HRESULT CPrStrip::EditFace::RemoveElement(int index)
{
    return ComGuard([&] { return m_strip.RemoveSegmentAt(index); });
}

HRESULT CPrStrip::EditFace::UpdateStrip()
{
    // The result of CloseChain is dropped: a chain that is already closed or has fewer than two
    // segments stays as it is, and the host still gets S_OK.
    return ComGuard([&] {
        m_strip.CloseChain(false);
        return S_OK;
    });
}

HRESULT CPrStrip::SplitSegmentAt(int index)
{
    // The two ends of the range answer differently: an index past the last segment is
    // DISP_E_BADINDEX, a negative one ERROR_INTERNAL_ERROR.
    if (index >= GetSegmentCount()) return DISP_E_BADINDEX;
    if (index < 0) return ERROR_INTERNAL_ERROR;
    CPrLine* segment = GetSegment(index);
    const CAxiBase* axis = GetAxis();
    if (segment == nullptr || axis == nullptr) return ERROR_INTERNAL_ERROR;
    C2DPoint middle;
    if (!CrossMiddle(*segment, axis->GetCrossPosition(), middle)) return ERROR_INTERNAL_ERROR;
    CPrLine* part = segment->SplitAtPoint(middle);
    if (part == nullptr) return DISP_E_BADINDEX;
    // Both lists must grow at the same place to stay in chain order. With segments A, B and joints
    // a, b, c, splitting A gives A, part, B and a, p, b, c, where p is the start point of the new
    // part.
    InsertAfter(Find(segment), part);
    m_joints.InsertAfter(m_joints.Find(segment->GetStartPoint()), part->GetStartPoint());
    // The new part is updated only after the shortened segment has updated successfully.
    if (segment->Update()) part->Update();
    return S_OK;
}

bool CPrStrip::CanSplitSegmentAt(int index) const
{
    // Makes the same checks as SplitSegmentAt up to the cut itself, so nothing in the chain
    // changes. GetSegment gives null outside the list, which covers both ends of the index range.
    CPrLine* segment = GetSegment(index);
    const CAxiBase* axis = GetAxis();
    C2DPoint middle;
    return segment != nullptr && axis != nullptr && CrossMiddle(*segment, axis->GetCrossPosition(), middle);
}

HRESULT CPrStrip::RemoveSegmentAt(int index)
{
    // The index counts segments, not joints. A bad index and a refused removal, such as an
    // interior segment of an open chain, give the host the same code.
    CPrLine* segment = GetSegment(index);
    if (segment == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    return RemoveElement(segment) ? S_OK : DISP_E_PARAMNOTOPTIONAL;
}

// ---- IJointFlag ----

HRESULT CPrStrip::JointFlagFace::GetJointFlag(int nJoint, short* pFlag)
{
    return ComGuard([&] { return m_strip.GetJointFlagAt(nJoint, pFlag); });
}

HRESULT CPrStrip::JointFlagFace::SetJointFlag(int nJoint, short bFlag)
{
    return ComGuard([&] { return m_strip.SetJointFlagAt(nJoint, bFlag); });
}

HRESULT CPrStrip::GetJointFlagAt(int nJoint, short* pFlag)
{
    if (pFlag == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    // The index runs over the joint list, so an open chain accepts one more value than it has
    // segments.
    if (nJoint < 0 || nJoint >= GetJointCount()) return DISP_E_BADINDEX;
    const CPrPoint* joint = GetJoint(nJoint);
    if (joint == nullptr) return ERROR_INTERNAL_ERROR;
    *pFlag = joint->IsJointFlagOn() ? 1 : 0;
    return S_OK;
}

HRESULT CPrStrip::SetJointFlagAt(int nJoint, short bFlag)
{
    if (nJoint < 0 || nJoint >= GetJointCount()) return DISP_E_BADINDEX;
    CPrPoint* joint = GetJoint(nJoint);
    if (joint == nullptr) return ERROR_INTERNAL_ERROR;
    // Any nonzero value turns the flag on, so a host may pass -1 (VARIANT_TRUE) as well as 1.
    joint->SetJointFlag(bFlag != 0);
    return S_OK;
}
