#pragma once
// Free functions on angles in radians (normalised into (-pi, pi]) and a few numeric helpers
// that the arc computations share. Every test uses the tolerance num::kTolerance.

double NormalizeAngle(double a);
// -pi itself is not normal: it normalises to +pi.
bool IsNormalAngle(double a);
// Wraps the sum once only; stores it into *a and returns it.
double AddAngle(double* a, double d);
// The counter-clockwise angle from b to a in [0, 2 pi); with ccw false, 2 pi minus that.
double AngleDifference(double a, double b, bool ccw);
double InterpolateAngle(double a, double b, double t, bool ccw);
// The arc runs counter-clockwise from a to b (from b to a when ccw is false); ends included.
bool IsAngleInArc(double x, double a, double b, bool ccw);
bool IsAngleInsideArc(double x, double a, double b, bool ccw);
// Equal within the tolerance, or both on the seam at pi (either side).
bool IsSameAngle(double a, double b, bool degrees);
void DegreesToRadians(double* a, double* b);

// Tolerant test after ordering a and b.
bool IsInRange(double x, double a, double b);
// An exact half rounds down: 2.5 gives 2, -2.5 gives -3.
int RoundToInt(double x);
// Note the argument order: the value comes first (Interval::Clamp takes it last).
double Clamp(double x, double lo, double hi);
