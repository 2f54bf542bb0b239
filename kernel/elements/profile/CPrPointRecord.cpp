// The profile point's record: built byte, joint flag, both profiles in place, then one flag
// byte per knot. A load reads everything into scratch objects first and takes it over only
// when the whole record was read, so a broken record leaves the point as it was.
#include "CPrPoint.h"

namespace {

constexpr ULONGLONG kFlagBytes = 1;

}  // namespace

void CPrPoint::Serialize(CArchive& ar)
{
    CPrElem::Serialize(ar);
    if (!ar.IsStoring()) {
        LoadRecord(ar);
        return;
    }
    ar << m_geometryValid;
    ar << m_jointFlag;
    m_first.Serialize(ar);
    m_second.Serialize(ar);
    StoreFlags(ar);
}

void CPrPoint::TakeApart(std::vector<CObject*>& parts)
{
    m_first.TakeApart(parts);
    m_second.TakeApart(parts);
}

void CPrPoint::StoreFlags(CArchive& ar) const
{
    ar << static_cast<DWORD>(m_knotFlags.GetSize());
    if (!m_knotFlags.IsEmpty()) ar.Write(m_knotFlags.GetData(), static_cast<UINT>(m_knotFlags.GetSize()));
}

void CPrPoint::LoadRecord(CArchive& ar)
{
    BYTE built = 0;
    char joint = kSmoothJoint;
    CProfile first;
    CProfile second;
    DWORD count = 0;
    ar >> built;  // a loaded point is rebuilt by its next Update whatever was stored
    ar >> joint;
    first.Serialize(ar);
    second.Serialize(ar);
    ar >> count;
    // A count the stream cannot hold is refused before anything is allocated for it.
    ar.CheckCount(count, kFlagBytes);
    CByteArray flags;
    flags.SetSize(static_cast<int>(count));
    if (count != 0) ar.ReadExact(flags.GetData(), static_cast<UINT>(count));

    // The curves point into the segments about to be replaced.
    m_curves.Resize(0);
    m_first.SwapRecord(first);
    m_second.SwapRecord(second);
    m_jointFlag = joint;
    m_knotFlags.Copy(flags);
    SetGeometryValid(false);
}
