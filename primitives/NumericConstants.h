#pragma once
// The numeric constants shared by every geometric class. Stored models were produced with these
// exact values, so they are written out, never taken from <cmath>.

namespace num {

inline constexpr double kTolerance = 1e-10;              // every zero, equality and range test
inline constexpr double kTolerance9 = 10 * kTolerance;    // orthogonality, the angle seam at pi
inline constexpr double kTolerance8 = 100 * kTolerance;
inline constexpr double kTolerance7 = 1000 * kTolerance;  // frame orthonormalisation
inline constexpr double kTolerance6 = 10000 * kTolerance; // frame validity
inline constexpr double kTolerance11 = kTolerance / 10;
inline constexpr double kTolerance12 = kTolerance / 100;
inline constexpr double kTinyPivot = 1e-20;               // LU decomposition

// Pi to 15 significant digits, deliberately not the full double value of pi.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = kPi + kPi;
inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kRadToDeg = 57.29577951308238;

inline constexpr int kAxisCount = 3;  // x, y and z

inline constexpr double kUnbounded = 1.7e308;   // ends of a whole interval, empty boxes
inline constexpr double kCoordinateBound = 1e10;
inline constexpr double kFrameOriginBound = 1e100;

}  // namespace num
