// Geometric and drawing primitives.
