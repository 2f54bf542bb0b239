// The revolution strip as a COM object: I2DStrip for the joint editor and IJointFlag for hosts
// that mark joints smooth or sharp. References count on the section that embeds the strip.
#include "CSORJoint.h"
#include "CSORSegment.h"
#include "CSORStrip.h"
#include "ComGuard.h"

// Hands out the strip's two interfaces from two embedded face objects and sends reference counts
// on to m_outer. An IUnknown query on either face comes back to this method, which answers with
// the strip face, so a client comparing IUnknown pointers sees one object. The joint flags can be
// reached by profile point on the strip itself or by index through the joint flag face, and both
// routes end in the corner state of the same CSORJoint.
HRESULT CSORStrip::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_I2DStrip) || IsEqualIID(riid, IID_IUnknown)) {
            *ppv = static_cast<I2DStrip*>(&m_stripFace);
        } else if (IsEqualIID(riid, IID_IJointFlag)) {
            *ppv = static_cast<IJointFlag*>(&m_jointFlagFace);
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

ULONG CSORStrip::AddRef()
{
    // Without an outer object the count stays at a constant 1, here and in Release, so neither
    // call ever destroys the strip.
    return m_outer != nullptr ? m_outer->AddRef() : 1;
}

ULONG CSORStrip::Release()
{
    return m_outer != nullptr ? m_outer->Release() : 1;
}

BOOL CSORStrip::GetJointFlag(C2DPoint* point) const
{
    const CSORJoint* joint = SweptOf(point);
    // A point without a swept joint reads as FALSE, the same answer as for a smooth joint.
    return joint != nullptr && joint->IsCorner() ? TRUE : FALSE;
}

void CSORStrip::SetJointFlag(C2DPoint* point, BOOL flag)
{
    if (CSORJoint* joint = SweptOf(point); joint != nullptr) joint->SetCorner(flag != FALSE);
}

// ---- I2DStrip ----

HRESULT CSORStrip::StripFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IUnknown)) return m_strip.QueryInterface(riid, ppv);
        if (!IsEqualIID(riid, IID_I2DStrip)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<I2DStrip*>(this);
        AddRef();
        return S_OK;
    });
}

bool CSORStrip::StripFace::HasSegment(CMLine* segment)
{
    for (CSORSegment* swept : m_strip.SegmentVector()) {
        if (static_cast<CObject*>(swept) == static_cast<CObject*>(segment)) return true;
    }
    return false;
}

// ---- IJointFlag ----

HRESULT CSORStrip::JointFlagFace::QueryInterface(REFIID riid, void** ppv)
{
    return ComGuard([&] {
        if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        if (IsEqualIID(riid, IID_IUnknown)) return m_strip.QueryInterface(riid, ppv);
        if (!IsEqualIID(riid, IID_IJointFlag)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IJointFlag*>(this);
        AddRef();
        return S_OK;
    });
}

HRESULT CSORStrip::JointFlagFace::FindJoint(int nJoint, CSORJoint** joint) const
{
    // Indexes start at 0, so with five joints 4 is the last one accepted.
    if (nJoint < 0 || nJoint >= m_strip.GetJointCount()) return DISP_E_BADINDEX;
    *joint = m_strip.GetJoint(nJoint);
    return *joint != nullptr ? S_OK : ERROR_INTERNAL_ERROR;
}

HRESULT CSORStrip::JointFlagFace::GetJointFlag(int nJoint, short* pFlag)
{
    return ComGuard([&] {
        if (pFlag == nullptr) return DISP_E_PARAMNOTOPTIONAL;
        CSORJoint* joint = nullptr;
        const HRESULT found = FindJoint(nJoint, &joint);
        // Tested against S_OK and not with FAILED: ERROR_INTERNAL_ERROR is a positive Win32 code
        // that FAILED would let through with a null joint.
        if (found != S_OK) return found;
        *pFlag = joint->IsCorner() ? 0 : 1;
        return S_OK;
    });
}

HRESULT CSORStrip::JointFlagFace::SetJointFlag(int nJoint, short bFlag)
{
    return ComGuard([&] {
        CSORJoint* joint = nullptr;
        const HRESULT found = FindJoint(nJoint, &joint);
        if (found != S_OK) return found;
        // The sense is the inverse of the point-based setter: 0 makes a corner, and any other
        // value, -1 included, makes the joint smooth.
        joint->SetCorner(bFlag == 0);
        return S_OK;
    });
}
