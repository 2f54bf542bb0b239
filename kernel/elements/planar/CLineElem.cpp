/*
 * Keeps the ownership byte right after the CElem data, an order that saving and loading must
 * share.
 */
#include "CLineElem.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CLineElem, CElem, VERSIONABLE_SCHEMA | 19)

void CLineElem::Serialize(CArchive& ar)
{
    CElem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << ownsPoints;
    } else {
        ar >> ownsPoints;
    }
}

CElem* CLineElem::CopyTo(CElem* target) const { return CElem::CopyTo(target); }
