/*
 * Bounds piece counts while they are still doubles, before any conversion to int.
 */
#include "PieceCount.h"

#include <algorithm>
#include <cmath>

#include "CGeometryException.h"

namespace piece_count {

namespace {

// Pieces allowed per step squared of area, and to any region.
constexpr double kPiecesPerArea = 8.0;
constexpr double kPiecesFloor = 1000.0;

}  // namespace

int Checked(double pieces, LPCSTR className, LPCSTR methodName)
{
    // NaN needs its own test because every ordered comparison with it is false. Exactly kMaxPieces
    // still passes, and fractions are cut off: 7.9 becomes 7.
    if (std::isnan(pieces) || pieces > kMaxPieces) throw CGeometryException(kTooManyPieces, className, methodName);
    return pieces < 0.0 ? 0 : static_cast<int>(pieces);
}

int Clamped(double pieces, int low, int high)
{
    if (std::isnan(pieces)) return low;
    return static_cast<int>(std::clamp(pieces, static_cast<double>(low), static_cast<double>(high)));
}

double ForArea(double area, double step)
{
    // An area of 50 or -50 at step 0.5 gives 1000 + 8 * 50 / 0.25 = 2600. Squaring hides a
    // negative step, so its sign is tested below.
    const double pieces = kPiecesFloor + kPiecesPerArea * std::fabs(area) / (step * step);
    return std::isfinite(pieces) && step > 0.0 ? pieces : std::nan("");
}

}  // namespace piece_count
