/*
 * Supplies the default answers of an outline element: a range of all cross positions, a
 * cross-section call that succeeds without touching its output, and an emptied parameter list.
 */
#include "CPrElem.h"

#include "CObArray.h"
#include "Interval.h"

IMPLEMENT_SERIAL(CPrElem, CElem, VERSIONABLE_SCHEMA | 19)

void CPrElem::Serialize(CArchive& ar) { CElem::Serialize(ar); }

bool CPrElem::Assign(const CElem* source)
{
    CElem::Assign(source);
    if (const auto* other = dynamic_cast<const CPrElem*>(source)) m_axis = other->m_axis;
    return false;
}

bool CPrElem::GetCrossRange(double, CProfile*, Interval& out)
{
    out.SetWhole(true);
    return true;
}

bool CPrElem::GetCrossection(double, CElem&) { return true; }

void CPrElem::GetParameters(CObArray& out) { out.RemoveAll(); }
