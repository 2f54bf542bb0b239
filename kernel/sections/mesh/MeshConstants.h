#pragma once
// Process-wide meshing constants. They are constant-initialised, so they hold their values
// before any start-up code that might read them runs.

// Feeds only dMeshSpacingRatio.
extern const double dMeshSpacingBase;
// The largest allowed gap between neighbouring edge vertices, in units of the mesh step.
extern const double dMeshSpacingRatio;
// The smallest front angle the surface mesher accepts for a projected angle.
extern const double dMeshMinProjectedAngle;
