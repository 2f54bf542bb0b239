/*
 * Works on an infinite line held as a point and a direction, and reads the same pair as a plane
 * through that point with the direction as its normal. Projection carries most of the work:
 * Project finds the parameter of a foot, GetPointAt turns a parameter into a point, and the
 * distance and plane methods build on them. The parameters are true lengths only while the
 * direction has unit length.
 */
#include "StraightLine.h"

#include "NumericConstants.h"

StraightLine::StraightLine() : point(0.0, 0.0, 0.0), direction(1.0, 0.0, 0.0) {}

StraightLine::StraightLine(const Mat& dir) : point(0.0, 0.0, 0.0), direction(dir) {}

StraightLine::StraightLine(double x, double y, double z) : point(0.0, 0.0, 0.0), direction(x, y, z) {
    direction.Normalize();
}

StraightLine::~StraightLine() = default;

double StraightLine::GetDistance(const Mat& p, Mat* foot) const {
    SMat f;
    // Projecting into a local and measuring before the copy lets foot be null or the same object
    // as p.
    Project(p, &f);
    const double distance = f.Distance(p);
    if (foot != nullptr) {
        foot->Assign(f);
    }
    return distance;
}

bool StraightLine::Contains(const Mat& p) const {
    return direction.IsParallel(p - point);
}

void StraightLine::GetPointAt(double t, Mat& out) const {
    // Built in a local because Move passes point itself as out.
    SMat q(direction);
    q *= t;
    q += point;
    out.Assign(q);
}

double StraightLine::Project(const Mat& p, Mat* foot) const {
    // The dot product alone gives the foot only for a unit direction; with length 2 the foot would
    // land four times too far along.
    const double t = (p - point).Dot(direction);
    if (foot != nullptr) {
        GetPointAt(t, *foot);
    }
    return t;
}

bool StraightLine::NormalizeDirection() {
    return direction.Normalize();
}

bool StraightLine::SetDirection(double x, double y, double z) {
    direction.Set(x, y, z);
    return NormalizeDirection();
}

void StraightLine::SetPoint(double x, double y, double z) {
    point.Set(x, y, z);
}

void StraightLine::Move(double t) {
    GetPointAt(t, point);
}

void StraightLine::RotatePoint(Mat& p, double angle) const {
    SMat v(p - point);
    v.RotateAbout(direction, angle);
    v += point;
    p.Assign(v);
}

double StraightLine::ProjectToNormalPlane(Mat& p) const {
    SMat foot;
    Project(p, &foot);
    // The shift runs along the direction, so the result is an unsigned distance. With point at the
    // origin and direction (0, 0, 1), p = (1, 2, 5) has its foot at (0, 0, 5), becomes (1, 2, 0),
    // and 5 is returned.
    SMat shift(point - foot);
    p += shift;
    return shift.Norm();
}

bool StraightLine::SetFromEquation(const Mat& n, double d) {
    // Only a 3-element row describes a plane here; a longer one would be solved past the point.
    if (n.GetSize() != 3) {
        return false;
    }
    SMat onPlane;
    if (!n.SolveRowEquation(d, onPlane)) {
        return false;
    }
    point = onPlane;
    direction.Set(n.GetValue0(0, -1), n.GetValue0(1, -1), n.GetValue0(2, -1));
    return direction.Normalize();
}

bool StraightLine::SetFromPlaneEquation(const PlaneEquation& e) {
    Mat n(1, 3);
    n(1, 1) = e.a;
    n(1, 2) = e.b;
    n(1, 3) = e.c;
    // The record means ax + by + cz + d = 0, while SetFromEquation expects n . x = d, hence the
    // changed sign.
    return SetFromEquation(n, -e.d);
}

void StraightLine::GetPlaneEquation(PlaneEquation& e) const {
    direction.Get(e.a, e.b, e.c);
    e.d = -direction.Dot(point);
}
