#pragma once
// The nearest pair of points of two outline elements: the true distance between the two pieces
// of curve, not between their end points or the lines that carry them.
//
// Where the two meet the distance is 0 at a crossing. Elsewhere the nearest pair has an end of
// one element or a point where both are at right angles to the line joining them: on an arc
// that is the point of its circle facing the other element (along the other's normal for a
// straight element, along the line of centres for another arc). Each such point of either
// element is measured to the other element (an arc answers with the nearest point of its
// circle when that lies on the arc, else with its nearer end); the nearest measure wins, an
// earlier one on a tie within the tolerance.
class C2DPoint;
class CMLine;

// The distance, with the nearest points on a and on b; -1.0 when a curved arc has no valid
// geometry. A straight element of zero length passes on the
// CGeometryException of its projection.
double NearestPair(CMLine& a, CMLine& b, C2DPoint& onA, C2DPoint& onB);
