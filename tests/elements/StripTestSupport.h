#pragma once
// Strips for the 2D strip tests: built through AddSegment as an owner builds them, with every
// segment and joint deleted by the test's owner object.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CMArc.h"
#include "CMLineStrip.h"
#include "OutlinePoints.h"

namespace strip_test {

// Deletes the segments and joints of a strip it does not own, each once.
inline void DeleteElements(CMLineStrip& strip)
{
    std::set<CObject*> objects;
    for (POSITION pos = strip.GetHeadPosition(); pos != nullptr;) objects.insert(strip.GetNext(pos));
    for (POSITION pos = strip.GetJoints().GetHeadPosition(); pos != nullptr;) {
        objects.insert(strip.GetJoints().GetNext(pos));
    }
    strip.RemoveAll();
    for (CObject* object : objects) delete object;
}

// A strip through points, one segment per pair of consecutive points; a curvature of 0 makes a
// straight segment, anything else an arc. Closed: one more segment back to the first point.
class OwnedStrip {
public:
    OwnedStrip(const std::vector<Pt>& points, const std::vector<double>& curvatures, bool closed = false)
    {
        const size_t n = points.size() - (closed ? 0 : 1);
        for (size_t i = 0; i < n; ++i) {
            const double k = i < curvatures.size() ? curvatures[i] : 0.0;
            const bool last = closed && i + 1 == n;
            const int mode = i == 0 ? 3 : (last ? 0 : 2);
            CMLine* segment = CMLine::Create(mode, k != 0.0);
            if (auto* arc = dynamic_cast<CMArc*>(segment)) arc->curvature = k;
            strip.AddSegment(segment);
            if (i == 0) segment->SetStart(points[0].x, points[0].y);
            if (!last) segment->SetEnd(points[i + 1].x, points[i + 1].y);
        }
        updated = strip.RebuildJoints();
    }
    ~OwnedStrip() { DeleteElements(strip); }
    OwnedStrip(const OwnedStrip&) = delete;
    OwnedStrip& operator=(const OwnedStrip&) = delete;

    CMLine* Segment(int i) const { return static_cast<CMLine*>(strip.GetAt(strip.FindIndex(i))); }
    CMArc* Arc(int i) const { return dynamic_cast<CMArc*>(Segment(i)); }
    C2DPoint* Joint(int i) const
    {
        return static_cast<C2DPoint*>(strip.GetJoints().GetAt(strip.GetJoints().FindIndex(i)));
    }

    CMLineStrip strip;
    bool updated = false;  // every segment accepted its geometry
};

}  // namespace strip_test
