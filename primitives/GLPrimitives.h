#pragma once
// Drawing primitives that every module of the system exports under these plain names, so that
// other programs can draw the same shapes. Angles are in degrees.
#define GLPRIMITIVES_EXPORT __attribute__((visibility("default")))

extern "C" {

// The factor by which a model's box is widened when the view is fitted to it.
GLPRIMITIVES_EXPORT extern const double dglMarginRatio;

// A sector of a truncated cone along z, from radius r0 at z = 0 to r1 at z = h, in nAlong rings
// of nAround quadrilaterals. The sector runs from startDeg to startDeg + sweepDeg counted from
// the y axis towards x. Normals point outward, or inward (with clockwise front faces) when
// outward is false. Nothing is drawn for h below 1e-10 or a count below 1.
GLPRIMITIVES_EXPORT void zSlicedCylinder(double r0, double r1, double h, int nAround, int nAlong,
                                         double startDeg, double sweepDeg, bool outward);

// A circle of radius r in the plane z = 0, as one line strip of n + 1 vertices starting on the
// x axis. Nothing is drawn for n below 1.
GLPRIMITIVES_EXPORT void zglCircumference(double r, int n);

// A 2D arc of radius r as one line strip of n + 1 vertices (r sin t, r cos t), t running from
// startDeg to startDeg + sweepDeg (counted from the y axis towards x). Nothing is drawn for n
// below 1.
GLPRIMITIVES_EXPORT void zglArc(double r, double startDeg, double sweepDeg, int n);

}
