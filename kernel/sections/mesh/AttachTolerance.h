#pragma once
// The distance below which a boundary point counts as lying on an edge: 0.01 x the step of the
// active section, published by its activation.
inline constinit double g_attachTolerance = 0.1;
