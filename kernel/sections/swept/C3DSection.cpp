// The swept section's life: construction, update, activation, extents, options, copying and
// its record in the model file.
#include "C3DSection.h"

#include "Box2D.h"
#include "CArchive.h"
#include "CCellQuad.h"
#include "CGeometryException.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ClassRegistry.h"
#include "KernelMessageBox.h"
#include "MathArchive.h"
#include "ModelContext.h"
#include "NumericConstants.h"
#include "OutlineCheck.h"
#include "SectionKindSettings.h"

IMPLEMENT_SERIAL(C3DSection, Section2D, VERSIONABLE_SCHEMA | 19)

namespace {

// The curve model's colours: the curve itself, and its companion line.
constexpr int kCurveIndex = 3;
constexpr int kCompanionIndex = 1;
constexpr int kCurveWidth = 3;
const CGLColor kCurveColor(0.0f, 0.7f, 0.2f);
const CGLColor kBlack(0.0f, 0.0f, 0.0f);

}  // namespace

// Mesh and geometry start out of date, so the first Update builds them even without force. The
// curve model and the grid keep the address of the embedded axis, which therefore has to stay in
// place for the section's lifetime.
C3DSection::C3DSection() : m_elementType(kDefaultElementType)
{
    SetMeshBuilt(false);
    SetGeometryCurrent(false);
    SetWireFrameState(0);
    m_curveModel.SetColor(CBaseModel::kLineColors, kCurveIndex, kCurveColor);
    m_curveModel.SetColor(CBaseModel::kLineColors, kCompanionIndex, kBlack);
    m_curveModel.SetLineWidth(CBaseModel::kLineColors, kCurveIndex, kCurveWidth);
    m_curveModel.SetAxialBase(&m_axis);
    m_axis.SetOuterUnknown(Get3DObjectFace());
    m_outline.SetOuterUnknown(Get3DObjectFace());
    m_grid.SetAxialBase(&m_axis);
}

C3DSection::~C3DSection()
{
    // The cells are keyed by outline elements, so they go while the outline still exists.
    m_grid.RemoveAll();
    DeleteCoverCells();
    ClearError();
    // The curve shown is a joint of the outline; the model lets go of it before the outline is
    // destroyed.
    m_curveModel.SetCurve(nullptr);
    // The global context may still point at this section's axis, which is about to disappear. A
    // context that belongs to another section is left alone.
    if (g_modelContext.axiBase == &m_axis || g_modelContext.sectionAxiBase == &m_axis) g_modelContext.Reset();
}

// ---- small operations ----

void C3DSection::SetModified(bool modified)
{
    CElem::SetModified(modified);
    m_grid.SetModified(modified);
    m_outline.SetModified(modified);
    for (int e = 0; e < kCoverableEdges; ++e) {
        // A cover can be wanted before RebuildCells has made it, hence the null test.
        if (IsCoverWanted(e) && m_cover[e] != nullptr) m_cover[e]->SetModified(modified);
    }
    m_axis.SetModified(modified);
}

CSection* C3DSection::SplitAtCrossPosition()
{
    C3DSection* tail = nullptr;
    if (FAILED(SplitAt(GetCrossPosition(), &tail))) return nullptr;
    return tail;
}

int C3DSection::GetOption(int id)
{
    return id == 0 ? m_option0 : 0;
}

void C3DSection::SetOption(int id, int value)
{
    if (id == 0) m_option0 = value;
}

// Copies the settings a build starts from, not the axis or the outline. When the other section is
// not a swept one, only the base part is copied.
void C3DSection::CopyFrom(const CSection* other)
{
    Section2D::CopyFrom(other);
    const auto* swept = dynamic_cast<const C3DSection*>(other);
    if (swept == nullptr || swept == this) return;
    m_singlePoint = swept->m_singlePoint;
    m_radius = swept->m_radius;
    m_elementCount = swept->m_elementCount;
    m_elementType = swept->m_elementType;
}

double C3DSection::GetAxisLength()
{
    return m_axis.GetLastKnot() - m_axis.GetFirstKnot();
}

void C3DSection::SetAxisIntervals(int n)
{
    // Only an axis without knots is filled; existing knots stay, whatever n asks for.
    if (m_axis.GetKnotCount() == 0) m_axis.InitUniformDefault(n);
}

void C3DSection::SetElementType(const CString& name)
{
    if (theClassRegistry.IsRegistered(name)) {
        m_elementType = name;
        return;
    }
    CString text;
    text.Format(" Section type %s is not registered", static_cast<LPCSTR>(name));
    KernelMessageBox(text);
}

void C3DSection::SetJointFlags(char flag)
{
    m_outline.SetJointFlags(flag);
}

CPrPoint* C3DSection::GetSingleJoint() const
{
    return m_singlePoint != 0 ? m_outline.GetFirstJoint() : nullptr;
}

CCellFree* C3DSection::GetCoverCell(int edge) const
{
    return edge >= 0 && edge < kCoverableEdges ? m_cover[edge] : nullptr;
}

void C3DSection::DeleteCoverCells()
{
    for (CCellFree*& cover : m_cover) {
        delete cover;
        cover = nullptr;
    }
}

// ---- single-point mode ----

void C3DSection::RecomputeSinglePointMode()
{
    // One joint and no segment gives 1; an empty outline, or two joints joined by a segment, gives
    // 0. The flag is stored, so it must be recomputed after the outline changes and before
    // GetSingleJoint is relied on.
    m_singlePoint = m_outline.GetSegmentCount() == 0 && m_outline.GetJointCount() == 1 ? 1 : 0;
}

void C3DSection::ApplySinglePointColours()
{
    m_curveModel.SetColor(CBaseModel::kLineColors, kCurveIndex, kCurveColor);
    if (m_singlePoint == 0) {
        m_curveModel.SetColor(CBaseModel::kLineColors, kCompanionIndex, kBlack);
        return;
    }
    CGLColor companion;
    if (IsSelected()) {
        GetColors().GetColor(companion, CColorPair::kHighlighted);
    } else {
        GetMaterial().GetMidColor(companion);
    }
    m_curveModel.SetColor(CBaseModel::kLineColors, kCompanionIndex, companion);
}

// In single-point mode the curve stays attached and only loses its highlight, because the joint it
// shows is the whole outline; otherwise the model is emptied.
void C3DSection::ClearCurveSelection()
{
    if (m_singlePoint == 0) {
        m_curveModel.SetCurve(nullptr);
        return;
    }
    m_curveModel.SetHighlight(false);
    if (CPrPoint* joint = GetSingleJoint()) joint->SetSelected(false);
}

// ---- update and activation ----

bool C3DSection::Update(bool force)
{
    // The mode is recomputed first because the curve, the colours and the choice between updating
    // one joint or the whole outline depend on it.
    if (IsGeometryCurrent() && !force) return true;
    RecomputeSinglePointMode();
    if (m_singlePoint != 0) m_curveModel.SetCurve(GetSingleJoint());
    ApplySinglePointColours();
    m_curveModel.SetHighlight(false);
    if (m_singlePoint == 0) m_curveModel.SetCurve(nullptr);
    m_axis.Activate();
    Section2D::Update(force);
    // A forced update moves the cross position to the middle of the knots: first knot 0 and last
    // knot 10 give 5.
    if (force) SetCrossPosition((m_axis.GetFirstKnot() + m_axis.GetLastKnot()) / 2.0);
    if (m_singlePoint != 0) {
        CPrPoint* joint = GetSingleJoint();
        if (!joint->Update(true)) return false;
        joint->SetModified(false);
        m_curveModel.SetAxialBase(&m_axis);
        m_curveModel.RefreshCurve();
    } else {
        m_outline.SetAxis(&m_axis, true);
    }
    RebuildCells();
    // Set only after the cells are rebuilt; a joint that fails to update returns earlier and never
    // reaches this line.
    SetGeometryCurrent(true);
    return true;
}

void C3DSection::RebuildCells()
{
    // Old cells and covers are dropped before the grid is laid out again over the current outline,
    // one cell per knot interval and segment: 4 knots and 3 segments give 3 x 3 = 9 cells. With no
    // knots the interval count is -1 and the loop does not run.
    m_grid.RemoveAll();
    DeleteCoverCells();
    m_grid.Build(m_outline);
    const int intervals = m_axis.GetKnotCount() - 1;
    for (int i = 0; i < intervals; ++i) {
        for (int e = 0; e < m_outline.GetSegmentCount(); ++e) {
            CPrLine* element = m_outline.GetSegment(e);
            auto* cell = new CCellQuad;
            cell->SetSurface(element->GetSurfaceElement(i));
            cell->SetFrame(&GetLocalFrame());
            m_grid.SetCell(i, element, cell);
        }
    }
    m_grid.LinkNeighbours();
    // The covers were deleted above, so an open outline ends up with none, even where one is
    // wanted.
    if (!m_outline.IsClosed()) return;
    for (int e = 0; e < kCoverableEdges; ++e) {
        if (IsCoverWanted(e) && m_cover[e] == nullptr) m_cover[e] = new CCellFree(m_grid.GetColumnCount());
    }
}

void C3DSection::Activate(bool on)
{
    // Publishes this section's axis in the global model context. Without morphing the two related
    // entries are cleared, so that values from a previously active section do not linger.
    if (on) {
        g_modelContext.axiBase = &m_axis;
        if (m_axis.IsMorphingEnabled()) {
            g_modelContext.sectionAxiBase = &m_axis;
            g_modelContext.morphism = m_axis.GetMorphism();
        } else {
            g_modelContext.sectionAxiBase = nullptr;
            g_modelContext.morphism = nullptr;
        }
    } else if (g_modelContext.axiBase == &m_axis) {
        // Reached only while this section's axis is the published one, so switching off an
        // inactive section does not clear the entries of the active one.
        g_modelContext.axiBase = nullptr;
        g_modelContext.sectionAxiBase = nullptr;
        g_modelContext.morphism = nullptr;
    }
    CSection::Activate(on);
}

bool C3DSection::SetCurrent(bool selected)
{
    // Runs before the mode is recomputed below, so it clears the curve according to the mode that
    // was last in force.
    ClearCurveSelection();
    const bool result = CSection::SetCurrent(selected);
    Activate(selected);
    if (!selected) {
        for (int i = 0; i < m_outline.GetJointCount(); ++i) m_outline.GetJoint(i)->SetSelected(false);
        for (int i = 0; i < m_outline.GetSegmentCount(); ++i) m_outline.GetSegment(i)->SetSelected(false);
    }
    RecomputeSinglePointMode();
    ApplySinglePointColours();
    return result;
}

// ---- extents ----

void C3DSection::GetExtents(CViewVolume& box)
{
    CViewVolume cached;
    GetBox(cached);
    // The cached box is used only while tree, mesh and geometry are all up to date and the box
    // itself is valid; otherwise it is measured again.
    if (!IsChangedTree() && IsMeshBuilt() && IsGeometryCurrent() && cached.IsValid(false)) {
        box.Assign(cached);
        return;
    }
    if (m_outline.GetSegmentCount() == 0 && m_outline.GetJointCount() == 0) {
        // An outline without joints has nothing to measure, so a unit box is stored instead of an
        // empty one.
        box.SetUnit();
        SetBox(box);
        return;
    }
    ModelContextScope scope;
    Activate(true);
    // Must come before the base call, because GetSurfaceBox empties the box it is given and would
    // discard what the base put there.
    GetSurfaceBox(box);
    CSection::GetExtents(box);
    GetLocalFrame().displaySize = box.GetMaxExtent();
    SetAxesLength(box);
    SetBox(box);
}

void C3DSection::GetSurfaceBox(CViewVolume& box)
{
    Box2D outline;
    m_outline.GetBoundingBox(outline);
    box.SetEmpty();
    box.SetXYFromBox2D(outline);
    // The third axis runs along the knots: knots from 0 to 10 give the range 0 to 10, whatever the
    // outline's shape.
    box.SetAxisRange(3, m_axis.GetFirstKnot(), m_axis.GetLastKnot());
}

// ---- record ----

void C3DSection::Serialize(CArchive& ar)
{
    // Loading must read in exactly the order of storing: base, axis, element count, radius,
    // element type, outline. The checks in LoadChecked need both axis and outline, so they come
    // last.
    Section2D::Serialize(ar);
    m_axis.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_elementCount;
        ar << m_radius;
        ar << m_elementType;
        m_outline.Serialize(ar);
        return;
    }
    ar >> m_elementCount;
    ReadFinite(ar, m_radius);
    ar >> m_elementType;
    m_outline.Serialize(ar);
    LoadChecked();
}

void C3DSection::LoadChecked()
{
    // The segments need their axis before their geometry can be checked, and the same axis is made
    // the global one for the duration of the check. It is restored on both the normal and the
    // exception path.
    m_outline.SetAxisOfSegments(&m_axis);
    g_modelContext.SetAxiBase(&m_axis);
    bool valid = false;
    try {
        // A segment that does not start where the one before it ends leaves a gap that no cell
        // spans: the cells beside it would meet across a cell without width.
        valid = m_outline.CheckGeometry(-1, 0) && OutlineCheck(m_outline).IsChain();
    } catch (...) {
        g_modelContext.RestoreAxiBase();
        throw;
    }
    g_modelContext.RestoreAxiBase();
    // An outline swept over knots that span no length has no surface to mesh, and its covers
    // coincide.
    const bool swept = m_axis.GetKnotCount() < 2 || GetAxisLength() > num::kTolerance;
    // The length test applies from two knots on: knots 0 and 0 are rejected, while an axis with a
    // single knot passes.
    if (!valid || !swept) throw CGeometryException("Attempted to load model with invalid geometry", "C3DSection", "Serialize()");
}
