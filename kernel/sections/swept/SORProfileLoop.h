#pragma once
// The loop a surface of revolution encloses, in its profile plane (x along the axis, r the
// radius): the rows of its bands that are drawn, in profile order, closed by the caps that are
// drawn and by the axis between the ends. The revolved surface bounds a solid only when this
// loop does: its rows chain without a gap (or close on themselves), every end off the axis is
// closed by a cap drawn there, a cap is drawn nowhere else, and no two of its pieces meet or
// cover each other except on the axis, where whatever is revolved shrinks to a point.
//
// Revolved, a profile point becomes a ring of as many points as the strip has angles; a ring
// whose neighbouring points lie within that rounding of each other is one point to the welder,
// as the axis is. A surface drawn off the axis only by such rings has no surface left at all.
//
// Rows passed over by the drawing (their two points a rounding apart) are passed over here too,
// so that the answer is the one the drawn surface gives. A profile not yet sampled is taken as
// its elements, an arc as a polyline of a few chords.
#include <array>
#include <vector>

class CMLine;
class CSORSegment;
class CSORStrip;

class SORProfileLoop {
public:
    // Pieces nearer each other than this fraction of the surface's size are one surface to
    // whoever welds its mesh by position: they cover each other.
    static constexpr double kCoincidentFraction = 1e-9;
    // The chords an arc not yet sampled is taken as.
    static constexpr int kUnsampledArcChords = 8;

    struct Point {
        double x;
        double r;
    };

    // capDrawn[e]: whether the section draws the cap of edge e (0 the profile's start, 1 its end).
    SORProfileLoop(const CSORStrip& strip, const std::array<bool, 2>& capDrawn);

    bool EnclosesSolid() const;
    // Whether the profile is drawn off the axis, yet only within the radius whose rings weld
    // into points at the rounding of the surface's size: revolved, it is a line, not a surface.
    bool RevolvesIntoALine() const;

    // The diagonal of the box a profile of that length along the axis and that largest radius
    // fills, revolved.
    static double RevolvedSize(double length, double radius);
    // A rounding of that size, never below the kernel's tolerance.
    static double CoincidenceTolerance(double size);
    // The radius within which a ring of that many angles (the fewest a strip draws, before its
    // first table) has its neighbouring points within the tolerance of each other; at least the
    // tolerance itself.
    static double WeldedRingRadius(double tolerance, int angularCount);

private:
    struct Row {
        Point from;
        Point to;
    };

    void AddRows(const CSORSegment& segment);
    void AddElementRows(CMLine& element);
    void AddRow(const Point& from, const Point& to);
    bool Chains() const;
    bool ClosesOnItself() const;
    bool EndClosed(int edge, const Point& end) const;
    std::vector<Point> LoopVertices() const;
    double CoincidenceTolerance(const std::vector<Point>& loop) const;

    std::vector<Row> m_rows;
    std::array<bool, 2> m_capDrawn{};
    std::array<Point, 2> m_rim{};
    int m_angularCount = 0;
};
