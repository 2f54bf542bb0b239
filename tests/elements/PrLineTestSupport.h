#pragma once
// Outline segments for the segment tests: an axis, profile points that the test owns (as a strip
// would: segments never release their points) and segments released through their count.
#include <memory>
#include <vector>

#include "CAxiBase.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"

namespace prline_test {

inline constexpr double kAxisLength = 10.0;

inline std::unique_ptr<CAxiBase> MakeAxis(int intervals, double length = kAxisLength)
{
    auto axis = std::make_unique<CAxiBase>();
    axis->InitUniform(length, intervals);
    return axis;
}

struct ReleaseElem {
    template <class T>
    void operator()(T* element) const
    {
        element->Release();
    }
};

template <class T>
using Held = std::unique_ptr<T, ReleaseElem>;

using HeldPoint = Held<CPrPoint>;
using HeldLine = Held<CPrLine>;
using HeldArc = Held<CPrArc>;

// A built point over axis, constant at (a, b): (x, y), or (radius, angle) for kind 1.
inline HeldPoint MakePoint(CAxiBase* axis, double a, double b, int kind = 0, int segmentKind = 0)
{
    HeldPoint p(new CPrPoint(kind, segmentKind, axis));
    p->SetCoordinates(a, b);
    p->Update(false);
    p->SetModified(false);
    return p;
}

// Segment over axis between two points the caller keeps; built and unmodified.
template <class Segment>
Held<Segment> MakeSegment(CAxiBase* axis, CPrPoint* start, CPrPoint* end)
{
    Held<Segment> s(new Segment);
    s->SetStartPoint(start);
    s->SetEndPoint(end);
    s->SetAxis(axis);
    s->Update();
    s->ClearModified();
    return s;
}

// An arc over axis with a constant curvature (or radius in radius mode), built.
inline HeldArc MakeArc(CAxiBase* axis, CPrPoint* start, CPrPoint* end, double value, bool radiusMode = false)
{
    HeldArc arc(new CPrArc);
    arc->SetStartPoint(start);
    arc->SetEndPoint(end);
    arc->SetRadiusMode(radiusMode);
    arc->SetAxis(axis);
    arc->Update();
    arc->GetCurvatureProfile().SetConstant(value);
    arc->ClearModified();
    return arc;
}

}  // namespace prline_test
