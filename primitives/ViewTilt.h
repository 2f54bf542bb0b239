#pragma once
// The tilt that widens a 3D view's volume so that a model turned slightly about x and y still
// fits: the model's volume is turned and united into the view's.
#include "ViewVolume.h"

// Degrees; one value for the whole process.
inline constinit double g_viewTiltDegrees = 10.0;

// Turns modelVolume about x by the tilt angle and about y by minus it, and unites the result
// into volume.
void UniteTiltedVolume(CViewVolume modelVolume, CViewVolume& volume);
