// Projection of a 3D point onto the patch. The axial position fixes s and the orthogonal foot
// in the cross-section at that position fixes t: there is nothing to iterate.
#include "C2DPoint.h"
#include "CAxiBase.h"
#include "CGeometryException.h"
#include "CLnLine.h"
#include "CMArc.h"
#include "NumericConstants.h"
#include "SMat.h"

namespace {

constexpr double kNotOnPatch = -1.0;

bool IsUnitParam(double u) { return u >= -num::kTolerance && u <= 1.0 + num::kTolerance; }

}  // namespace

double CLnLine::Project(const SMat& p, C2DPoint* param, bool check)
{
    const double z = p(3);
    if (check && !axis->IsInRange(z)) {
        return kNotOnPatch;
    }
    if (param != nullptr) {
        param->x = GetLocalParam(z);
    }
    // A CMArc serves both patches: straight here, an arc where CLnArc builds the section.
    CMArc section(CMLine::kOwnedPoints);
    GetCrossSection(z, section, true, false);
    const C2DPoint xy(p(1), p(2));
    C2DPoint nearest;
    double distance = 0.0;
    try {
        distance = section.Dist(xy, &nearest, true, check);
    } catch (const CGeometryException&) {
        // A cross-section collapsed to a point: every t gives that point.
        if (check) {
            return kNotOnPatch;
        }
        nearest.y = 0.0;
        distance = section.GetStart()->Dist(xy);
    }
    if (check && (distance < 0.0 || !IsUnitParam(nearest.y))) {
        return kNotOnPatch;
    }
    if (param != nullptr) {
        param->y = nearest.y;
    }
    return distance;
}

double CLnLine::ProjectToSurf(const SMat& p, C2DPoint* param)
{
    const double distance = Project(p, param, true);
    if (distance < -num::kTolerance) {
        throw CGeometryException("Unreliable projection", kClassName, "ProjectToSurf");
    }
    return distance;
}
