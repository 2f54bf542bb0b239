#pragma once
// Counts of pieces made from a length over a step (samples along an element, angles about an
// axis). Lengths and steps come from files and hosts, so the quotient may be huge or not a
// number at all; converted as it is, it is undefined behaviour, and a merely large count asks
// for more memory and time than any machine has. Every such count goes through here.
#include <climits>

#include "CString.h"

namespace piece_count {

// Far beyond what a section meshed at any resolution it may ask for needs along one element or
// about the axis, and still a count whose records fit in memory several times over.
inline constexpr int kMaxPieces = 1 << 20;

inline constexpr char kTooManyPieces[] = "Too many mesh pieces for the mesh step";

// The quotient as a count: throws CGeometryException (kTooManyPieces, naming the caller) when it
// is not a number or exceeds kMaxPieces; below 0 it counts 0.
int Checked(double pieces, LPCSTR className, LPCSTR methodName);

// For counts with a ceiling of their own: the quotient clamped to [low, high]; not a number
// gives low.
int Clamped(double pieces, int low, int high);

// The most pieces a region of the given area can need at the step: several times the triangles
// of the step's size it holds, and never fewer than a floor that leaves small regions free. A
// count beyond it means the region's geometry is not what its area says, or is no geometry at
// all. Not a number (an area or a step that is not finite) when no count can be trusted.
double ForArea(double area, double step);

}  // namespace piece_count
