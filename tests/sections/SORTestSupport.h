#pragma once
// Profiles for the surface-of-revolution tests, built the way the section builds them: joints
// shared between consecutive segments, the first segment bringing both points.
#include <array>
#include <cmath>
#include <vector>

#include "CMArc.h"
#include "CSORStrip.h"
#include "ModelContext.h"

namespace sor_test {

struct ProfilePoint {
    double x;
    double y;
};

// An open chain of straight segments through the points; closed joins the last to the first.
inline void AddPolyline(CSORStrip& strip, const std::vector<ProfilePoint>& points, bool closed = false)
{
    const size_t n = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const bool closing = closed && i + 1 == n;
        auto* line = new CMLine(i == 0 ? 3 : (closing ? 0 : 2));
        if (i == 0) line->SetStart(points[0].x, points[0].y);
        if (!closing) line->SetEnd(points[i + 1].x, points[i + 1].y);
        strip.AddProfileSegment(line);
    }
}

// Samples and joint normals of the whole profile at the step, as the section meshes it.
inline void Refresh(CSORStrip& strip, double step)
{
    ModelContextScope scope;
    g_modelContext.meshStep = step;
    strip.Update(false);
    strip.SetProfileModified(true);
    strip.UpdateNormals(nullptr);
    strip.SetProfileModified(false);
}

inline std::array<double, 2> Unit(double x, double y)
{
    const double l = std::hypot(x, y);
    return {x / l, y / l};
}

}  // namespace sor_test
