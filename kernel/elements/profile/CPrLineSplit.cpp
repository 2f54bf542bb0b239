// Splitting a segment in two: at a point of its cross-section, or along one of its iso-curves.
#include <memory>
#include <vector>

#include "C2DPoint.h"
#include "CGeometryException.h"
#include "CLnPoint.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ModelContext.h"
#include "PrElemDescriptor.h"

CPrLine* CPrLine::SplitAtPoint(const C2DPoint& p)
{
    auto* tail = static_cast<CPrLine*>(CreateNew());
    const int kind = GetKind();
    tail->CreatePoints(kind, kStartPoint);
    tail->AssignEnds(*this, 0);
    tail->SetAxis(GetAxis());
    C2DPoint at(p.x, p.y);
    if (kind == CPrPoint::kPolar) at.CartesianToPolar();
    tail->startPoint->SetCoordinates(at.x, at.y);
    tail->endPoint = endPoint;
    endPoint = tail->startPoint;
    SetModified(true);
    return tail;
}

CPrLine* CPrLine::SplitAtCrossParam(double t)
{
    PrElemDescriptor descriptor;
    descriptor.m_arc = IsArc() ? 1 : 0;
    descriptor.m_kind = GetKind();
    descriptor.m_pointMode = kStartPoint;
    descriptor.m_startLevel = GetRefineLevel();
    descriptor.m_endLevel = descriptor.m_startLevel;
    descriptor.m_axis = GetAxis();
    CPrLine* tail = CreatePrElement(descriptor);
    tail->AssignEnds(*this, 0);
    tail->startPoint->Update(false);
    tail->endPoint = endPoint;
    if (!SplitIntervals(*tail, t)) {
        // The tail never joined a strip: its new start point is its own to delete.
        delete tail->startPoint;
        delete tail;
        return nullptr;
    }
    endPoint = tail->startPoint;
    tail->startPoint->SetModified(true);
    SetModified(true);
    return tail;
}

void CPrLine::UndoSplit(CPrLine* tail, bool modified)
{
    CPrPoint* end = tail->endPoint;
    CPrPoint* middle = tail->startPoint;
    for (int i = 0; i < patches.GetCount(); ++i) {
        CLnPoint* curve = end->GetCurve(i);
        patches.GetAt(i)->SetEndCurve(curve);
        end->AttachCurve(i, *curve);
    }
    endPoint = end;
    StoreModified(modified);
    delete tail;
    delete middle;
}

// Every interval is fitted before anything is handed over, so that a failure on a later
// interval leaves this segment's patches as they were.
bool CPrLine::SplitIntervals(CPrLine& tail, double t)
{
    // The curves' elements read z over the current axial base.
    AxiBaseScope scope(GetAxis());
    const int n = GetIntervalCount();
    const bool withMiddle = GetRefineLevel() == 1;
    std::vector<std::unique_ptr<CLnLine>> fitted;
    for (int i = 0; i < n; ++i) {
        CLnLine* old = patches.GetAt(i);
        if (old == nullptr || endPoint == nullptr || i >= endPoint->GetCurveStrip().GetCurveCount()) return false;
        std::unique_ptr<CLnLine> patch(CreateSurfaceElement(i, 0));
        patch->SetStartCurve(old->GetStartCurve());
        patch->SetEndCurve(endPoint->GetCurve(i));
        std::unique_ptr<CLnPoint> scratch(tail.startPoint->CreateCurve(i));
        try {
            if (!patch->GetIsoCurve(t, *scratch, withMiddle)) return false;
        } catch (const CGeometryException&) {
            return false;
        }
        fitted.push_back(std::move(patch));
    }
    for (int i = 0; i < n; ++i) {
        CLnPoint* middle = tail.startPoint->GetCurve(i);
        fitted[static_cast<std::size_t>(i)]->SetStartCurve(middle);
        tail.SetSurfaceElement(i, fitted[static_cast<std::size_t>(i)].release());
        patches.GetAt(i)->SetEndCurve(middle);
        endPoint->AttachCurve(i, *endPoint->GetCurve(i));
    }
    // The fitted arc patches still read this segment's curvature profile; the tail has its own.
    if (auto* arc = dynamic_cast<CPrArc*>(&tail)) arc->AttachCurvatureElements(false);
    return true;
}
