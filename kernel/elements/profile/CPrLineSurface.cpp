// The segment's surface patches: one per knot interval, hung between the two points' curves.
#include "CAxiBase.h"
#include "CLnPoint.h"
#include "CPrLine.h"
#include "CPrPoint.h"

namespace {

// Null where the point has no curve for the interval (not yet updated over this axis).
CLnPoint* CurveOf(CPrPoint* point, int i)
{
    if (point == nullptr || i < 0 || i >= point->GetCurveStrip().GetCurveCount()) return nullptr;
    return point->GetCurve(i);
}

// One point with its flag off is enough to make a crease. A missing point has no say, so two null
// points give a smooth knot.
bool IsCreaseAt(const CPrPoint* a, const CPrPoint* b, int knot)
{
    return (a != nullptr && a->IsKnotFlagOff(knot)) || (b != nullptr && b->IsKnotFlagOff(knot));
}

}  // namespace

int CPrLine::GetIntervalCount() const
{
    const CAxiBase* axis = GetAxis();
    // Intervals lie between neighbouring knots: 5 knots give 4 patches, while a single knot spans
    // nothing and gives 0.
    if (axis == nullptr || axis->GetKnotCount() < 2) return 0;
    return axis->GetKnotCount() - 1;
}

void CPrLine::RebuildSurfaceElements()
{
    // Patches hang on the points' curves: without both points there is nothing to hang them on.
    if (startPoint == nullptr || endPoint == nullptr) {
        patches.DeleteAll();
        return;
    }
    const int n = GetIntervalCount();
    // The loop dereferences each slot unchecked, so Resize must leave a patch in all n of them.
    patches.Resize(n, *this);
    for (int i = 0; i < n; ++i) {
        CLnLine* patch = patches.GetAt(i);
        InitSurfaceElement(i, *patch);
        patch->SetStartCurve(CurveOf(startPoint, i));
        patch->SetEndCurve(CurveOf(endPoint, i));
    }
}

CLnLine* CPrLine::CreateSurfaceElement(int i, int mode)
{
    auto* patch = new CLnLine;
    FillSurfaceElement(*patch, i, mode);
    return patch;
}

// A mode of 0 creates no curves. SplitIntervals relies on this, because it hangs its patch on
// curves that already exist.
void CPrLine::FillSurfaceElement(CLnLine& patch, int i, int mode)
{
    InitSurfaceElement(i, patch);
    if ((mode == kStartPoint || mode == kBothPoints) && startPoint != nullptr) {
        patch.SetStartCurve(startPoint->CreateCurve(i));
    }
    if ((mode == kEndPoint || mode == kBothPoints) && endPoint != nullptr) {
        patch.SetEndCurve(endPoint->CreateCurve(i));
    }
}

void CPrLine::SetSideFlags(int i, CLnLine& patch) const
{
    // Patch i lies between knots i and i + 1, so patch 2 takes its first side from knot 2 and its
    // other side from knot 3.
    if (IsCreaseAt(startPoint, endPoint, i)) patch.SetSideFlag(CLnLine::kCreaseSide, true);
    if (IsCreaseAt(startPoint, endPoint, i + 1)) patch.SetSideFlag(CLnLine::kCreaseSide, false);
}

void CPrLine::InitSurfaceElement(int i, CLnLine& patch)
{
    SetSideFlags(i, patch);
    patch.SetAxis(GetAxis());
}

void CPrLine::AttachSurfaceElement(CLnLine& patch, int i)
{
    // Each end is attached only when both the point and the patch's curve exist, so a half-built
    // patch can be passed in.
    if (startPoint != nullptr && patch.GetStartCurve() != nullptr) startPoint->AttachCurve(i, *patch.GetStartCurve());
    if (endPoint != nullptr && patch.GetEndCurve() != nullptr) endPoint->AttachCurve(i, *patch.GetEndCurve());
    SetSideFlags(i, patch);
}

void CPrLine::SetSurfaceElement(int i, CLnLine* patch)
{
    // SplitIntervals fills a fresh tail one patch at a time: its first call makes room for all
    // intervals, and later calls only fill their slots.
    if (patches.GetCount() == 0) patches.Grow(GetIntervalCount());
    patches.SetAt(i, patch);
}
