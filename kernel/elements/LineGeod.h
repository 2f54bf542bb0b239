#pragma once
// A straight segment in the parameter square of a surface patch (s along the knot interval, t
// across it), seen as the 3D curve it traces on the patch. Its arc-length table lets the
// meshers place points at a target step along the surface. Never stored.
#include <vector>

#include "C2DPoint.h"
#include "Line3D.h"

class CLnLine;
class SMat;

class LineGeod : public Line3D {
public:
    // Most a table can grow by refinement: chords longer than the step are halved at most
    // this many times in one pass.
    static constexpr int kMaxInsertions = 1001;

    LineGeod() = default;

    void SetSurface(CLnLine* s) { surface = s; }
    CLnLine* GetSurface() const { return surface; }
    void SetEnds(const C2DPoint& s, const C2DPoint& e);
    const C2DPoint& GetStart() const { return start; }
    const C2DPoint& GetEnd() const { return end; }

    // The patch point at the parameter point (1 - t) start + t end.
    void GetPoint(double t, SMat& out) override;
    // The number of whole steps the segment can take (0 when it is barely longer than one).
    int BuildArcLengthTable(double step);
    void GetPointAtArcLength(double s, C2DPoint* out);
    // The largest sample parameter whose point stays within maxChord of the start and within
    // radius of centre; out gets its parameter point. Throws CGeometryException when the whole
    // segment is within maxChord and its end within radius, and when the start itself is not
    // within radius.
    double GetPointAtDist(double maxChord, const SMat& centre, double radius, C2DPoint* out);

private:
    void GetParamPoint(double t, C2DPoint& out) const;
    // The sample parameters, refined where a chord exceeds the limit.
    void RefineParams(std::vector<double>& params, double limit);
    void FillTable(const std::vector<double>& params);
    // Value i := the parameter at arc length i * step of the table as built.
    void ResampleTable();

    CLnLine* surface = nullptr;
    C2DPoint start;
    C2DPoint end;
};
