#include "MeshConstants.h"

#include "NumericConstants.h"

// The mesher's spacing rules were tuned with these exact expressions; keep them as written.
constexpr double dMeshSpacingBase = (num::kPi - 3.0) * 0.5;
constexpr double dMeshSpacingRatio = dMeshSpacingBase * 2.2 + 1.0;
constexpr double dMeshMinProjectedAngle = num::kPi * 0.7;
