/*
 * Copies a knot with its modified mark and streams it as base part, position, then kind, the same
 * order both ways.
 */
#include "CAxiKnot.h"

#include "CArchive.h"
#include "MathArchive.h"

IMPLEMENT_SERIAL(CAxiKnot, CElem, VERSIONABLE_SCHEMA | 19)

CAxiKnot::CAxiKnot(const CAxiKnot& other) : CElem(), type(other.type), z(other.z)
{
    StoreModified(other.IsModified());
}

void CAxiKnot::Serialize(CArchive& ar)
{
    CElem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << z << type;
    } else {
        ReadFinite(ar, z);
        ar >> type;
    }
}
