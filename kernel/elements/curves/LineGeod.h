#pragma once
// A straight segment in the parameter square of a surface patch (s along the knot interval, t
// across it), seen as the 3D curve it traces on the patch. Its arc-length table lets the
// meshers place points at a target step along the surface. Never stored.
#include <climits>
#include <vector>

#include "C2DPoint.h"
#include "Line3D.h"

class CLnLine;
class SMat;

class LineGeod : public Line3D {
public:
    // Most midpoints one refinement pass inserts where a chord is longer than the limit.
    static constexpr int kMaxInsertions = 1001;
    // Most samples a table is laid out with before refinement: a smaller step is honoured only
    // up to this count.
    static constexpr int kMaxSamples = 1 << 22;
    // Most times GetPointAtDist halves its first sample parameter.
    static constexpr int kMaxDoublings = 40;

    // The segment's parameter runs over [0, 1].
    LineGeod();

    void SetSurface(CLnLine* s) { surface = s; }
    CLnLine* GetSurface() const { return surface; }
    void SetEnds(const C2DPoint& s, const C2DPoint& e);
    const C2DPoint& GetStart() const { return start; }
    const C2DPoint& GetEnd() const { return end; }

    // The patch point at the parameter point (1 - t) start + t end.
    void GetPoint(double t, SMat& out) override;
    // What BuildArcLengthTable answers for a segment that needs more steps than allowed.
    static constexpr int kTooManySteps = -1;

    // The number of whole steps the segment can take (0 when it is barely longer than one, or
    // for a step that is not positive). The table is sized to its samples, however many. A
    // segment that needs more than maxSteps steps (or whose length is not finite, or when
    // maxSteps is not a number) gets kTooManySteps, found before its samples are laid out.
    int BuildArcLengthTable(double step, double maxSteps = INT_MAX);
    void GetPointAtArcLength(double s, C2DPoint* out);
    // The largest sample parameter whose point stays within maxChord of the start and within
    // radius of centre; out gets its parameter point. The mesher also hands over the shortest
    // chord it would still use and its mesh step; the search is bounded by maxChord and the
    // circle alone, so neither changes the answer.
    //
    // Throws CGeometryException "Requested point is outside the segment" carrying the chord as
    // its value when the whole segment is within maxChord and its end within radius: a shorter
    // maxChord (the mesher's retry) finds a point. When no sample near the start qualifies (the
    // start itself outside the circle, or no chord allowed) it throws an exception without a
    // value, since no shorter request can succeed.
    double GetPointAtDist(double maxChord, double shortChord, double meshStep, const SMat& centre, double radius,
                          C2DPoint* out);

private:
    void GetParamPoint(double t, C2DPoint& out) const;
    // Equal parameter steps, enough for a path up to the patch's chord factor longer than the
    // chord to be sampled at the step.
    std::vector<double> LayOutParams(double chord, double step);
    // Halves, in one forward pass, every sample interval whose chord exceeds limit.
    void RefineParams(std::vector<double>& params, double limit);
    // Whether the point at t is within maxChord of from and within radius of centre.
    bool IsWithin(double t, const SMat& from, double maxChord, const SMat& centre, double radius);
    // The first sample count whose first sample qualifies (with a little slack on the radius).
    long long FindSampleCount(const SMat& from, double maxChord, const SMat& centre, double radius);

    CLnLine* surface = nullptr;
    C2DPoint start;
    C2DPoint end;
};
