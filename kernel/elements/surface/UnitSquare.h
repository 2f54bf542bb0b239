#pragma once
// Parameter points of a quad cell live in the unit square [0,1] x [0,1]. These functions
// classify them and move them about; every test uses the tolerance num::kTolerance.
//
// Corner codes: 0 = (0,0), 1 = (0,1), 2 = (1,1), 3 = (1,0). Side codes: 0 the side u = 0,
// 1 v = 1, 2 u = 1, 3 v = 0, 4 inside. Side i runs from corner i to corner (i + 1) mod 4.
class C2DPoint;
class C2DStraightLine;

namespace unit_square {
inline constexpr int kCornerCount = 4;
inline constexpr int kInside = 4;       // side code of a point on no side
inline constexpr int kNoCorner = -1;
inline constexpr int kOnSideLine = 3;   // crossing count of a line lying on a side line

// UnitSquareClassify results.
inline constexpr int kClassInside = 0;
inline constexpr int kClassSide = 1;
inline constexpr int kClassCorner = 2;
inline constexpr int kClassOutside = 4;
}  // namespace unit_square

// The side a point lies on; the u sides are tested first, so a corner reports its u side.
int UnitSquareSideOf(const C2DPoint& p);
// Strictly inside, at least the tolerance away from every side.
bool UnitSquareIsInside(const C2DPoint& p);
// Inside or on the square, within the tolerance.
bool UnitSquareContains(const C2DPoint& p);
// The first corner within the tolerance, else -1.
int UnitSquareCornerOf(const C2DPoint& p);
int UnitSquareClassify(const C2DPoint& p);
// Both answer 1 for a code that is not a side.
int UnitSquareOppositeSide(int side);
int UnitSquareValidSide(int side);
void UnitSquareSideEnds(int side, C2DPoint& start, C2DPoint& end);
// Reflects p across the middle line parallel to its side; returns the side p was on.
int UnitSquareMirror(C2DPoint& p);
// Moves p onto the nearest side within its quadrant; on a tie the v side wins.
void UnitSquareSnapToSide(C2DPoint& p);
void UnitSquareClamp(C2DPoint& p);
// The points where the line meets the square: 0, 1 or 2 of them, or 3 when the line lies on
// a side line.
int UnitSquareLineCrossings(const C2DStraightLine& line, C2DPoint pts[2]);
// Where the ray from the line's origin along its direction leaves the square (an origin inside
// or on the square); 1, or 3 when the line lies on a side line.
int UnitSquareFirstCrossing(const C2DStraightLine& line, C2DPoint& out);
