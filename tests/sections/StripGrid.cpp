#include "StripGrid.h"

#include "ArchiveBytes.h"
#include "CCellColumn.h"
#include "CCellQuad.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "CProfile.h"

namespace grid_test {

namespace {

// A zero knot flag comes only from a stored point (the record ends with one flag byte per
// knot) and a full update turns it back to 1: the loaded copy is bound to the axis and its
// curves attached without one.
CPrPoint* WithCreaseAt(CPrPoint* point, int knot)
{
    std::vector<BYTE> bytes = archive_bytes::Store([&](CArchive& ar) { ar << point; });
    const int knots = point->GetKnotFlagCount();
    bytes[bytes.size() - static_cast<size_t>(knots - knot)] = 0;
    CObject* loaded = nullptr;
    archive_bytes::Load(bytes, [&](CArchive& ar) { ar >> loaded; });
    auto* copy = static_cast<CPrPoint*>(loaded);
    copy->SetAxis(point->GetAxis());
    copy->Rebuild();
    copy->SetGeometryValid(true);
    point->Release();
    return copy;
}

CPrPoint* MakePoint(CAxiBase* axis, const OutlinePoint& shape)
{
    auto* p = new CPrPoint(CPrPoint::kCartesian, 0, axis);
    p->SetCoordinates(shape.x, shape.y);
    p->Update(false);
    if (shape.creaseKnot >= 0) p = WithCreaseAt(p, shape.creaseKnot);
    if (shape.corner) {
        p->SetJointFlag(false);
        p->AttachCurves();  // the curves carry the flag
    }
    return p;
}

}  // namespace

StripGrid::StripGrid(const OutlineShape& shape) : axis(std::make_unique<CSectionAxiBase>())
{
    for (size_t i = 0; i < shape.knots.size(); ++i) axis->PutKnot(static_cast<int>(i), shape.knots[i]);
    axisScope.emplace(axis.get());
    axis->Activate();
    strip = new CPrStrip;
    std::vector<CPrPoint*> points;
    for (const OutlinePoint& p : shape.points) points.push_back(MakePoint(axis.get(), p));
    for (size_t i = 0; i < shape.curvatures.size(); ++i) {
        const double k = shape.curvatures[i];
        CPrLine* segment = k != 0.0 ? new CPrArc : new CPrLine;
        segment->SetStartPoint(points[i]);
        // A closed outline's last segment is closed by the strip.
        segment->SetEndPoint(i + 1 < points.size() ? points[i + 1] : nullptr);
        strip->AddSegment(segment);
    }
    // The points are built already; a joint update would rebuild them and clear their knot flags.
    strip->SetAxis(axis.get(), false);
    for (size_t i = 0; i < shape.curvatures.size(); ++i) {
        if (auto* arc = dynamic_cast<CPrArc*>(strip->GetSegment(static_cast<int>(i)))) {
            arc->GetCurvatureProfile().SetConstant(shape.curvatures[i]);
            arc->Update();
        }
    }
    strip->ClearModified();
    axis->SetModified(false);
    grid.SetAxialBase(axis.get());
    BuildCells();
}

StripGrid::~StripGrid()
{
    // The cells go before the patches they were meshed on.
    grid.RemoveAll();
    strip->Release();
}

void StripGrid::BuildCells()
{
    grid.RemoveAll();
    grid.Build(*strip);
    for (int i = 0; i < Rows(); ++i) {
        for (int e = 0; e < strip->GetSegmentCount(); ++e) {
            CPrLine* segment = strip->GetSegment(e);
            auto* cell = new CCellQuad;
            cell->SetSurface(segment->GetSurfaceElement(i));
            grid.SetCell(i, segment, cell);
        }
    }
    grid.LinkNeighbours();
}

void StripGrid::Mesh(double step)
{
    g_modelContext.meshStep = step;
    grid.SetModified(true);
    grid.RefreshEndLinks();
    grid.MarkModified(2);
    grid.ApplyCreases();
    grid.PrepareCornerSlots();
    grid.UpdateAll();
    grid.UpdateEndCurves();
}

CPrPoint* StripGrid::Point(int i) const { return strip->GetJoint(i); }

CCellQuad& StripGrid::Cell(int column, int row) const { return *grid.GetColumn(column)->GetCell(row); }

}  // namespace grid_test
