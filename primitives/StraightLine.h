#pragma once
// An infinite 3D line: a point and a unit direction. The same two vectors serve the segment
// (which adds a length) and the plane (which reads the direction as its unit normal).
#include "Mat.h"
#include "PlaneEquation.h"

class StraightLine {
public:
    StraightLine();                                 // through the origin along (1, 0, 0)
    explicit StraightLine(const Mat& dir);          // through the origin, dir taken as given
    StraightLine(double x, double y, double z);     // through the origin, direction normalised
    StraightLine(const StraightLine&) = default;
    StraightLine& operator=(const StraightLine&) = default;
    virtual ~StraightLine();

    // Distance from p; the optional foot receives the nearest point of this object.
    virtual double GetDistance(const Mat& p, Mat* foot = nullptr) const;
    // Whether p lies within the tolerance of this object.
    virtual bool Contains(const Mat& p) const;

    void GetPointAt(double t, Mat& out) const;      // point + t direction
    double Project(const Mat& p, Mat* foot = nullptr) const;  // parameter of p's foot

    bool NormalizeDirection();
    bool SetDirection(double x, double y, double z);
    void SetPoint(double x, double y, double z);
    void Move(double t);

    void RotatePoint(Mat& p, double angle) const;
    double ProjectToNormalPlane(Mat& p) const;

    // From the plane n . x = d with n a 1 x 3 row: a point of the plane and its unit normal.
    bool SetFromEquation(const Mat& n, double d);
    bool SetFromPlaneEquation(const PlaneEquation& e);
    void GetPlaneEquation(PlaneEquation& e) const;

    SMat point;
    SMat direction;
};
