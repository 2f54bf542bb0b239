/*
 * Widens a view's volume by a tilted model volume; the by-value parameter keeps the caller's model
 * box unturned.
 */
#include "ViewTilt.h"

#include "NumericConstants.h"

namespace {

constexpr int kAxisX = 0;
constexpr int kAxisY = 1;

}  // namespace

void UniteTiltedVolume(CViewVolume modelVolume, CViewVolume& volume) {
    const double tilt = g_viewTiltDegrees * num::kDegToRad;
    modelVolume.RotateAxes(tilt, kAxisX, -tilt, kAxisY);
    volume.Union(modelVolume);
}
