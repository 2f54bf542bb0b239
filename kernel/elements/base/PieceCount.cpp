#include "PieceCount.h"

#include <algorithm>
#include <cmath>

#include "CGeometryException.h"

namespace piece_count {

int Checked(double pieces, LPCSTR className, LPCSTR methodName)
{
    if (std::isnan(pieces) || pieces > kMaxPieces) throw CGeometryException(kTooManyPieces, className, methodName);
    return pieces < 0.0 ? 0 : static_cast<int>(pieces);
}

int Clamped(double pieces, int low, int high)
{
    if (std::isnan(pieces)) return low;
    return static_cast<int>(std::clamp(pieces, static_cast<double>(low), static_cast<double>(high)));
}

}  // namespace piece_count
