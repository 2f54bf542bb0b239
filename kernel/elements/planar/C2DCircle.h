#pragma once
// A circle in the plane with the intersections the arc code needs: with another circle, with a
// segment or an arc, the arc of it inside another circle, and the part of it inside the unit
// square. A value class: not an element, not stored.
#include "C2DPoint.h"

class AngleInterval;
class CMArc;
class CMLine;
class ParamRect;

class C2DCircle {
public:
    // IntersectCircle's answer for two coincident circles.
    static constexpr int kCoincident = 0x7FFFFFFF;
    // Locate's answers.
    static constexpr int kInside = 0;
    static constexpr int kOnCircle = 1;
    static constexpr int kOutside = 2;
    // IntersectBox's answer when no arc can be made.
    static constexpr int kNoArc = 3;

    C2DCircle() = default;
    explicit C2DCircle(double r) : radius(r) {}
    C2DCircle(const C2DPoint& c, double r) : radius(r), centre(c.x, c.y) {}
    C2DCircle(const C2DCircle& o) = default;
    C2DCircle& operator=(const C2DCircle& o) = default;
    virtual ~C2DCircle() = default;

    int IntersectCircle(const C2DCircle& other, C2DPoint* out) const;
    int IntersectElem(CMLine& elem, C2DPoint* out) const;
    int PickSolution(CMLine& elem, C2DPoint* out) const;
    void ArcFromIntersections(const C2DCircle& other, AngleInterval& out) const;
    int Locate(const C2DPoint& p) const;
    double GetAngle(const C2DPoint& p) const;
    void GetPointAt(double angle, C2DPoint& out) const;
    int IntersectBox(const ParamRect& square, CMArc& out) const;

    double radius = 1.0;
    C2DPoint centre;
};
