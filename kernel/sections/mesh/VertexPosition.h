#pragma once
// A vertex's position as a vector, for the mesher's geometry.
#include "CVertex.h"
#include "SMat.h"

inline SMat PositionOf(const CVertex& v)
{
    SMat p;
    v.GetPosition(p);
    return p;
}
