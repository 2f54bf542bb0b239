#pragma once
// Who deletes what one record load created. The objects of a record refer to each other, and
// some references own what they reach: a profile its knot points and segments (also when the
// profile is a member of a point, an arc or a morphism), an axial base its knots and its
// morphism, a profile strip every joint and segment and the segments' points, an owning
// segment its end points, a boundary loop its cells. The other references own nothing: an
// object array or list its elements, a 2D strip its joints and segments, a shared segment its
// end points, a profile segment its end points. What only such references reach belongs to
// whoever loaded the record.
#include <vector>

class CObject;

// The objects that the loader of root deletes, each once, holders before what they refer to:
// root and everything reached from it, leaving out whatever one of those objects owns.
std::vector<CObject*> ObjectsOwnedByLoader(CObject* root);
