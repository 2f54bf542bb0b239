// A section's life, its tree of children, its settings and the step it publishes.
#include "CSection.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "CArchive.h"
#include "ExceptMeshing.h"
#include "ModelContext.h"
#include "NumericConstants.h"

IMPLEMENT_SERIAL(CSection, CElem, VERSIONABLE_SCHEMA | 19)

namespace {

// The highlighted colour a new section shows when selected.
constexpr CGLColor kHighlightedColor(0.8f, 0.7f, 0.7f);
// Local axes reach a little past the section's box.
constexpr double kAxesMargin = 1.15;
// The step published when a section has no extent to divide.
constexpr double kStepWithoutExtent = 0.5;
// The tolerance is a quarter of a tenth of the section's size, multiplied in that order.
constexpr double kToleranceTenth = 0.1;
constexpr double kToleranceQuarter = 0.25;
// Boundary points closer than this many steps to an edge lie on it.
constexpr double kAttachStepFraction = 0.01;

// A frame only turns and moves what it places, so the placed box of a section's own geometry is
// never smaller than this share of its own diagonal: the ratio of a cube's edge to its diagonal.
const double kLeastPlacedShareOfDiagonal = 1.0 / std::sqrt(3.0);

// The diagonal of a box with every axis filled and finite, otherwise 0.
double DiagonalOf(const CViewVolume& box)
{
    double size[3];
    box.GetSizeXYZ(size);
    for (const double extent : size) {
        if (!(extent >= 0.0) || !std::isfinite(extent)) return 0.0;
    }
    return std::hypot(size[0], size[1], size[2]);
}

}  // namespace

CSection::CSection()
{
    m_box.SetEmpty();
    m_colors.SetColor(kHighlightedColor, CColorPair::kHighlighted);
    m_symmetries.SetOwner(this);
    // The array and the planes live inside the section: a host that holds one of their faces
    // holds the section.
    m_symmetries.CountReferencesOn(&m_objectFace);
    for (ClipPlane& plane : m_clipPlanes) plane.PlaceInSection(&m_objectFace, &m_localFrame);
}

CSection::~CSection()
{
    ReleaseChildren();
    ClearError();
}

void CSection::ReleaseChildren()
{
    while (!m_children.IsEmpty()) {
        CSection* child = m_children.GetSection(m_children.GetUpperBound());
        m_children.RemoveAt(m_children.GetUpperBound());
        if (child == nullptr) continue;
        // A host may still hold the child: it must not keep a parent that is going away.
        child->m_parent = nullptr;
        child->Release();
    }
}

// ---- CElem ------------------------------------------------------------------------------------

bool CSection::IsValid()
{
    if (!m_box.IsValid(false)) return false;
    for (int i = 0; i < m_children.GetSize(); ++i) {
        CSection* child = m_children.GetSection(i);
        if (child == nullptr || child->m_parent != this || !child->IsValid()) return false;
    }
    return true;
}

// ---- tree -------------------------------------------------------------------------------------

void CSection::SetParent(CSection* parent)
{
    m_parent = parent;
    if (parent == nullptr) return;
    Frame relative(m_localFrame);
    parent->m_localFrame.FrameToLocal(relative);
    relative.GetGLMatrix(m_parentTransform);
}

bool CSection::UpdateParentTransform()
{
    if (m_parent == nullptr) return false;
    SetParent(m_parent);
    return true;
}

void CSection::RemoveChild(CSection* child)
{
    m_children.Remove(child);
}

void CSection::DetachFromParent()
{
    if (m_parent == nullptr) return;
    m_parent->RemoveChild(this);
    m_parent = nullptr;
    std::fill(std::begin(m_parentTransform), std::end(m_parentTransform), 0.0);
}

bool CSection::AddChild(CSection* child)
{
    if (child == nullptr || child == this || m_children.Find(child) >= 0 || IsDescendantOf(child)) return false;
    if (GetDepth() + child->GetTreeHeight() > kMaxTreeDepth) return false;
    m_children.Add(child);
    child->SetParent(this);
    return true;
}

CSection* CSection::GetRoot()
{
    CSection* root = this;
    while (root->m_parent != nullptr) root = root->m_parent;
    return root;
}

bool CSection::IsDescendantOf(const CSection* ancestor) const
{
    for (const CSection* p = m_parent; p != nullptr; p = p->m_parent) {
        if (p == ancestor) return true;
    }
    return false;
}

int CSection::GetDepth() const
{
    int depth = 1;
    for (const CSection* p = m_parent; p != nullptr; p = p->m_parent) ++depth;
    return depth;
}

int CSection::GetTreeHeight() const
{
    int below = 0;
    for (int i = 0; i < m_children.GetSize(); ++i) below = std::max(below, m_children.GetSection(i)->GetTreeHeight());
    return below + 1;
}

void CSection::SetShowLocalAxesTree(bool show, bool skipSelf)
{
    if (!skipSelf) SetShowLocalAxes(show);
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->SetShowLocalAxesTree(show, false);
}

void CSection::SetCurrentTree(CSection* current)
{
    SetCurrent(this == current);
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->SetCurrentTree(current);
}

bool CSection::IsChangedTree() const
{
    if (m_changed != 0) return true;
    for (int i = 0; i < m_children.GetSize(); ++i) {
        if (m_children.GetSection(i)->IsChangedTree()) return true;
    }
    return false;
}

void CSection::SetChanged(bool changed)
{
    m_changed = changed ? 1 : 0;
    if (changed) {
        m_box.SetEmpty();
        return;
    }
    for (int i = 0; i < m_children.GetSize(); ++i) m_children.GetSection(i)->SetChanged(false);
}

void CSection::UpdateTree(bool force)
{
    ModelContextScope active;
    try {
        Update(force);
        Activate(true);
        BuildMesh();
    } catch (ExceptMeshing& failure) {
        failure.NameSection(m_name);
        throw;
    }
    for (int i = 0; i < m_children.GetSize(); ++i) {
        try {
            m_children.GetSection(i)->UpdateTree(force);
        } catch (ExceptMeshing& failure) {
            failure.PrefixSectionPosition(i);
            throw;
        }
    }
}

bool CSection::UpdateSurface()
{
    for (int i = 0; i < m_children.GetSize(); ++i) {
        if (!m_children.GetSection(i)->UpdateSurface()) return false;
    }
    return true;
}

// ---- building ---------------------------------------------------------------------------------

bool CSection::Update(bool /*force*/)
{
    ResetBuilt();
    SetParent(m_parent);
    ComputeStep();
    return true;
}

void CSection::BuildMesh()
{
    if (m_meshBuilt == 0 && m_geometryCurrent == 0) Update(false);
}

void CSection::ResetBuilt()
{
    m_meshBuilt = 0;
    m_geometryCurrent = 0;
    m_box.SetEmpty();
}

// ---- extent, step and activation --------------------------------------------------------------

void CSection::GetTotalExtents(CViewVolume& box)
{
    GetExtents(box);
    PlaceAndAddChildren(box);
}

// The section's own box, in its frame, becomes the box of the section and its children in the
// parent's coordinates.
void CSection::PlaceAndAddChildren(CViewVolume& box)
{
    box.Transform(m_localFrame);
    for (int i = 0; i < m_children.GetSize(); ++i) {
        CViewVolume childBox;
        childBox.SetEmpty();
        m_children.GetSection(i)->GetTotalExtents(childBox);
        box.Union(childBox);
    }
}

// Placed far from the origin, a box loses its extents to rounding (at 1e180 a length of a
// million is below one unit in the last place). A step taken from what is left would sample the
// section's own elements without bound, so the placed size is never taken below what the frame
// can make of the section's own box.
void CSection::ComputeStep()
{
    CViewVolume total;
    total.SetEmpty();
    GetExtents(total);
    const double leastPlacedSize = kLeastPlacedShareOfDiagonal * DiagonalOf(total);
    PlaceAndAddChildren(total);
    total.InflateFlatAxes();
    const double size = std::max(total.GetMaxExtent(), leastPlacedSize);
    if (size < num::kTolerance) {
        g_modelContext.meshStep = kStepWithoutExtent;
        return;
    }
    m_step = size / m_resolution;
    m_tolerance = kToleranceTenth * size * kToleranceQuarter;
    if (IsSelected()) Activate(true);
}

void CSection::Activate(bool on)
{
    if (!on) return;
    g_modelContext.meshStep = m_step;
    g_modelContext.tolerance = m_tolerance;
    g_modelContext.resolution = m_resolution;
    g_modelContext.ApplyGlobals();
    g_attachTolerance = kAttachStepFraction * m_step;
}

void CSection::PushActive()
{
    g_modelContext.PushState();
    Activate(true);
}

bool CSection::SetCurrent(bool on)
{
    if (on) {
        g_currentResolution = m_resolution;
        g_modelContext.meshStep = m_step;
    }
    m_colors.current = on ? CColorPair::kHighlighted : CColorPair::kNormal;
    return SetSelected(on);
}

bool CSection::SetResolution(int resolution)
{
    // The step is the section's extent over the resolution: it must be a positive length, and
    // not one that divides the section into more than the machine can mesh.
    if (!IsAcceptedResolution(resolution) || resolution == m_resolution) return false;
    m_resolution = resolution;
    g_currentResolution = resolution;
    m_changed = 1;
    return true;
}

void CSection::SetAxesLength(const CViewVolume& box)
{
    m_localAxes.SetLength(kAxesMargin * box.GetMaxAbsCoord());
}

// ---- settings ---------------------------------------------------------------------------------

bool CSection::SetName(const CString& name)
{
    if (name.str() == m_name.str()) return false;
    m_name = name;
    m_changed = 1;
    return true;
}

void CSection::SetError(CException* error)
{
    if (error == m_error) return;
    ClearError();
    m_error = error;
}

void CSection::ClearError()
{
    delete m_error;
    m_error = nullptr;
}

void CSection::CopyFrom(const CSection* other)
{
    if (other == nullptr || other == this) return;
    CopySectionFields(*other);
}

void CSection::CopySectionFields(const CSection& other)
{
    for (int i = 0; i < kClipPlaneCount; ++i) m_clipPlanes[i].CopySettings(other.m_clipPlanes[i]);
    m_box.Assign(other.m_box);
    m_persist = other.m_persist;
    m_clippingOff = other.m_clippingOff;
    m_useColor = other.m_useColor;
    m_colors.Assign(other.m_colors);
    m_orientation = other.m_orientation;
    m_step = other.m_step;
    m_tolerance = other.m_tolerance;
    m_localFrame.Copy(other.m_localFrame);
    m_material.Assign(other.m_material);
    m_resolution = other.m_resolution;
    CopySymmetries(other);
    m_name = other.m_name;
}
