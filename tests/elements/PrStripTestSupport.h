#pragma once
// Profile strips for the strip tests: Cartesian outline points that stay put along an axis,
// joined by flat segments (or arcs where asked), added through AddSegment as a section builder
// adds them and updated over the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CAxiBase.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "OutlinePoints.h"

namespace pr_strip_test {

inline constexpr double kAxisLength = 10.0;

// A point at (x, y) at every knot of axis, with one axial line per interval.
inline CPrPoint* NewPoint(CAxiBase* axis, Pt at)
{
    auto* p = new CPrPoint(CPrPoint::kCartesian, 0, axis);
    p->SetCoordinates(at.x, at.y);
    return p;
}

// An axis with its strip. The axis is declared first so that it outlives the strip, whose
// destructor releases the elements.
class StripFixture {
public:
    // Segment i runs from point i to point i + 1 (closed: the last one back to point 0); the
    // segments whose indices are in arcs are arcs.
    StripFixture(const std::vector<Pt>& points, bool closed, std::vector<int> arcs = {}, int intervals = 1)
        : axis(std::make_unique<CAxiBase>())
    {
        axis->InitUniform(kAxisLength, intervals);
        std::vector<CPrPoint*> joints;
        for (const Pt& p : points) joints.push_back(NewPoint(axis.get(), p));
        const size_t n = closed || points.empty() ? points.size() : points.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            const bool arc = std::find(arcs.begin(), arcs.end(), static_cast<int>(i)) != arcs.end();
            CPrLine* segment = arc ? new CPrArc : new CPrLine;
            segment->SetStartPoint(joints[i]);
            segment->SetEndPoint(i + 1 < joints.size() ? joints[i + 1] : nullptr);  // closing: AddSegment
            strip->AddSegment(segment);
        }
        if (points.size() == 1) strip->GetJoints().AddTail(joints[0]);
        strip->SetAxis(axis.get(), true);
        strip->ClearModified();
    }
    ~StripFixture()
    {
        if (strip != nullptr) strip->Release();
    }
    StripFixture(const StripFixture&) = delete;
    StripFixture& operator=(const StripFixture&) = delete;

    CPrLine* Segment(int i) const { return strip->GetSegment(i); }
    CPrPoint* Joint(int i) const { return strip->GetJoint(i); }

    std::unique_ptr<CAxiBase> axis;
    CPrStrip* strip = new CPrStrip;  // the fixture holds the creator's reference
};

// The strip's joints and segments as lists of pointers, for comparing orders.
inline std::vector<CPrPoint*> JointsOf(const CPrStrip& strip)
{
    std::vector<CPrPoint*> out;
    for (int i = 0; i < strip.GetJointCount(); ++i) out.push_back(strip.GetJoint(i));
    return out;
}

inline std::vector<CPrLine*> SegmentsOf(const CPrStrip& strip)
{
    std::vector<CPrLine*> out;
    for (int i = 0; i < strip.GetSegmentCount(); ++i) out.push_back(strip.GetSegment(i));
    return out;
}

}  // namespace pr_strip_test
