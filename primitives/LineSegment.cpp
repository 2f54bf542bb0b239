/*
 * Treats a line with a length as a bounded segment and answers where a point lies along it.
 * Everything works on the line parameter t that Project returns, with the start at 0 and the end
 * at length. ProjectClamped limits t to that range, and Split and GetDistance build on it.
 */
#include "LineSegment.h"

#include "NumericConstants.h"

LineSegment::LineSegment() = default;

int LineSegment::Classify(const Mat& p) const {
    if (!StraightLine::Contains(p)) {
        return kOffLine;
    }
    const double t = Project(p);
    if (t > length + num::kTolerance) {
        return kBeyondEnd;
    }
    if (t < -num::kTolerance) {
        return kBeforeStart;
    }
    if (t > num::kTolerance && t < length - num::kTolerance) {
        return kInside;
    }
    // Only the two end zones remain here: with length 5, t = 5 gives kAtEnd and t = 0 gives
    // kAtStart.
    return t < num::kTolerance ? kAtStart : kAtEnd;
}

void LineSegment::GetEndPoint(Mat& out) const {
    GetPointAt(length, out);
}

void LineSegment::SetEndPoint(const Mat& end) {
    direction = end - point;
    length = direction.Norm();
    // A vanishing segment keeps the tiny difference as its direction rather than a blown-up one.
    if (length > num::kTolerance) {
        direction.Normalize();
    }
}

double LineSegment::ProjectClamped(const Mat& p, Mat& foot) const {
    const double t = Project(p, &foot);
    if (t > length) {
        GetEndPoint(foot);
        return length;
    }
    if (t < 0.0) {
        foot.Assign(point);
        return 0.0;
    }
    return t;
}

double LineSegment::Split(const Mat& p, LineSegment& rest) {
    const double t = ProjectClamped(p, rest.point);
    // The rest must be measured before length is overwritten: cutting length 10 at t = 4 leaves 4
    // here and 6 in rest.
    rest.length = length - t;
    rest.direction = direction;
    length = t;
    return t;
}

double LineSegment::GetDistance(const Mat& p, Mat* foot) const {
    SMat nearest;
    ProjectClamped(p, nearest);
    const double distance = nearest.Distance(p);
    if (foot != nullptr) {
        foot->Assign(nearest);
    }
    return distance;
}
