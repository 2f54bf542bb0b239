/*
 * Answers questions about one element or joint from the per-index array if the caller lent one,
 * otherwise from the shared default.
 */
#include "SectionKindSettings.h"

bool SectionKindSettings::IsPolar(int i) const
{
    return m_cartesian != nullptr ? m_cartesian[i] == 0 : m_defaultCartesian == 0;
}

BYTE SectionKindSettings::GetJointFlag(int i) const
{
    return m_jointFlags != nullptr ? m_jointFlags[i] : m_defaultJointFlag;
}

bool SectionKindSettings::HasJoint(int i) const
{
    // An open chain of four elements has joints at 1, 2 and 3.
    return m_closed != 0 || (i > 0 && i < m_elementCount);
}
