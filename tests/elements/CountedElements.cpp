/*
 * Defines the zero-initialised live counters and the serialization support of the counted point
 * classes.
 */
#include "CountedElements.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CountedPoint, C2DPoint, VERSIONABLE_SCHEMA | 19)
IMPLEMENT_SERIAL(CountedAxiPoint, CAxiPoint, VERSIONABLE_SCHEMA | 19)

int CountedPoint::s_live = 0;
int CountedAxiPoint::s_live = 0;
