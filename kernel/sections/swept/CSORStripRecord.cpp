// The revolution strip's record: the profile, then one corner byte per swept joint. The bytes
// carry no count of their own: the reader rebuilds the swept structure from the profile and
// reads one byte for each joint that gives.
#include "CArchive.h"
#include "CArchiveException.h"
#include "CSORJoint.h"
#include "CSORStrip.h"
#include "SORLists.h"

using sor_lists::ToVector;

void CSORStrip::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_profile.Serialize(ar);
        for (CSORJoint* joint : ToVector<CSORJoint>(m_joints)) ar << static_cast<BYTE>(joint->IsCorner() ? 1 : 0);
        return;
    }
    m_profile.Serialize(ar);
    if (!ProfileIsRevolvable()) throw CArchiveException(CArchiveException::badIndex);
    m_structureBuilt = 0;
    RebuildStructure();
    ReadCornerBytes(ar);
}

void CSORStrip::ReadCornerBytes(CArchive& ar)
{
    for (CSORJoint* joint : ToVector<CSORJoint>(m_joints)) {
        BYTE corner = 0;
        ar >> corner;
        joint->SetCorner(corner != 0);
    }
}
