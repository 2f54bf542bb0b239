// Corner normals of cells and the turning of a cell's boundary.
#include <cmath>

#include "CCellBase.h"
#include "CGeometryException.h"
#include "CSide.h"
#include "CVertex.h"
#include "ExceptMeshing.h"
#include "NumericConstants.h"
#include "SMat.h"
#include "Vector3Value.h"

namespace {

// A boundary that turns once round its normal may miss 2 pi by this much.
constexpr double kLoopTolerance = 1e5 * num::kTolerance;

SMat ToVector(const Vector3Value& v) { return SMat(v.x, v.y, v.z); }

}  // namespace

// Corner k lies between side k - 1, which arrives there, and side k, which leaves it. A missing
// side leaves its tangent as constructed.
void CCellBase::CalcCornerNormal(int k, SMat& out)
{
    SMat leaving;
    SMat arriving;
    const CSide* next = GetSide(Wrap(k));
    const CSide* previous = GetSide(Wrap(k - 1));
    if (next != nullptr) next->GetEndTangent(1, leaving);
    if (previous != nullptr) previous->GetEndTangent(0, arriving);
    // The end tangent points from the corner back into the previous side, so it is reversed to
    // give the direction of travel. Arriving along (1,0,0) and leaving along (0,1,0) then gives
    // (0,0,1).
    arriving *= -1.0;
    out.CrossProduct(arriving, leaving);
    out.Normalize();
    SetCornerNormal(k, out);
}

void CCellBase::GetCornerNormal(int k, Vector3Value& out)
{
    SMat n;
    CalcCornerNormal(k, n);
    out.SetVector(n);
}

void CCellBase::AddNeighbourNormal(CCellBase& cell, int k, SMat& sum)
{
    try {
        Vector3Value n;
        cell.GetCornerNormal(k, n);
        sum += ToVector(n);
    } catch (const CGeometryException&) {
        // A neighbour that has no normal there leaves the average to the others.
    }
}

int CCellBase::WalkCorner(int k, bool backward, int limit, const CCellBase* stop, SMat& sum, CCellBase** last)
{
    CCellBase* cell = this;
    int corner = k;
    int count = 0;
    while (count < limit) {
        int next = -1;
        CCellBase* neighbour = cell->GetNeighbourAtCorner(corner, true, backward, &next);
        // Meeting this cell again means the ring round the corner has closed; meeting stop means
        // the other walk has already added that cell.
        if (neighbour == nullptr || neighbour == this || neighbour == stop || next < 0) break;
        AddNeighbourNormal(*neighbour, next, sum);
        ++count;
        cell = neighbour;
        corner = next;
        *last = neighbour;
    }
    return count;
}

void CCellBase::CalcCornerNormals()
{
    for (int k = 0; k < GetSideCount(); ++k) {
        if (IsCornerDone(k)) continue;
        Vector3Value own;
        GetCornerNormal(k, own);
        SMat sum = ToVector(own);
        CCellBase* last = nullptr;
        const int behind = WalkCorner(k, true, kMaxCornerCells, nullptr, sum, &last);
        CCellBase* ahead = nullptr;
        // The last cell of the backward walk bounds this one, so none is added twice. With four
        // smooth cells round a corner, the first walk adds three, and this one meets last at once
        // and adds none.
        WalkCorner(k, false, kMaxCornerCells - behind, last, sum, &ahead);
        if (!sum.Normalize()) {
            ExceptMeshing e("Folded surface", "CCellBase", "CalcCornerNormals()", ExceptMeshing::meshingFoldedSurface);
            e.m_sideIndex = k;
            throw e;
        }
        // Must follow both walks: GetCornerNormal has already stored the cell's own plane normal
        // in the record, and the average replaces it.
        SetCornerNormal(k, sum);
        SetCornerDone(k, 1);
    }
}

bool CCellBase::IsClosedLoop(const SMat& normal) const
{
    int i = NextNonZeroSide(0);
    if (i < 0) return true;
    const int first = i;
    double sum = 0.0;
    for (bool last = false; !last;) {
        int j = NextNonZeroSide(i + 1);
        if (j < 0) {
            j = first;
            last = true;
            if (j == i) return true;
        }
        SMat arriving;
        SMat leaving;
        GetSide(i)->GetEndTangent(0, arriving);
        arriving *= -1.0;
        GetSide(j)->GetEndTangent(1, leaving);
        const double a = arriving.GetAngleOriented(leaving, normal);
        // A turn of pi doubles straight back, and its sign could be either, so the boundary is
        // rejected.
        if (std::fabs(std::fabs(a) - num::kPi) < num::kTolerance) return false;
        // Each side with length is counted once as j, the first one on the closing pass. A
        // counterclockwise square sums to 4 * pi/2 = 2 pi; a clockwise one gives -2 pi and fails.
        sum += a + GetSide(j)->GetTurnAngle(normal);
        i = j;
    }
    return std::fabs(sum - num::kTwoPi) <= kLoopTolerance;
}
