// The swept section's builders: a regular outline of n elements of one registered type on a
// circle, from the section's own settings or from a section kind's parameter block.
#include <cmath>

#include "AngleArc.h"
#include "AxialSymmetry.h"
#include "C3DSection.h"
#include "CAxiArc.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ClassRegistry.h"
#include "NumericConstants.h"
#include "SectionKindSettings.h"

namespace {

// The point mode a block asks for: only its value 1 makes the points' profiles arcs.
constexpr int kArcPointMode = 1;
constexpr char kUnsetOrientation = 'u';

// The number of copies of an element spanning `span` that close a full turn; an exact half
// rounds down.
int CopiesInFullTurn(double span)
{
    return static_cast<int>(std::ceil(num::kTwoPi / span - 0.5));
}

}  // namespace

CPrLine* C3DSection::CreateOutlineElement(int kind, const SectionKindSettings& settings)
{
    return MakeOutlineElement(kind, settings.IsPolar(0), settings);
}

CPrLine* C3DSection::MakeOutlineElement(int kind, bool polarPoints, const SectionKindSettings& settings)
{
    const int polar = polarPoints ? CPrPoint::kPolar : CPrPoint::kCartesian;
    const int pointMode = settings.m_pointMode == kArcPointMode ? 1 : 0;
    CObject* created = theClassRegistry.CreateByName(m_elementType);
    auto* element = dynamic_cast<CPrLine*>(created);
    if (element == nullptr) {
        delete created;
        return nullptr;
    }
    element->SetAxis(&m_axis);
    element->CreatePointsWithAxis(polar, kind, pointMode);
    if (auto* arc = dynamic_cast<CPrArc*>(element)) {
        arc->SetRadiusMode(settings.m_radiusMode != 0);
        double value = m_radius;
        if (settings.m_radiusMode == 0) value = m_radius <= num::kTolerance ? kFlatCircleCurvature : 1.0 / m_radius;
        CProfile& curvature = arc->GetCurvatureProfile();
        curvature.SetConstant(value);
        if (pointMode != 0) {
            for (int i = 0; i < curvature.GetSegmentCount(); ++i) curvature.SetSegmentClass(RUNTIME_CLASS(CAxiArc), i);
        }
    }
    return element;
}

bool C3DSection::BuildDefault()
{
    m_axis.InitDefaults();
    const int n = m_elementCount;
    if (n < 1) return false;
    m_outline.DeleteElements();
    const SectionKindSettings defaults;
    CPrLine* element = CreateOutlineElement(kFirstElement, defaults);
    if (element == nullptr) return false;
    element->SetStartCoordinates(m_radius, 0.0);
    const int m = n >= 3 ? n - 1 : n;
    const double step = num::kTwoPi / (m + 1);
    double angle = step;
    for (int k = 0; k < m; ++k) {
        if (k > 0) element = CreateOutlineElement(kNextElement, defaults);
        if (element == nullptr) return false;
        element->SetEndCoordinates(m_radius * std::cos(angle), m_radius * std::sin(angle));
        m_outline.AddSegment(element);
        angle += step;
    }
    if (n > 2) {
        CPrLine* closing = CreateOutlineElement(kClosingElement, defaults);
        if (closing == nullptr) return false;
        m_outline.AddSegment(closing);
    }
    if (GetOrientation() != kUnsetOrientation) SetJointFlags(GetOrientation());
    if (!m_outline.IsClosed()) {
        SetCoverFlag(0, false);
        SetCoverFlag(1, false);
    }
    m_outline.ClearModified();
    return true;
}

bool C3DSection::CreateFromParams(const SectionKindSettings* settings)
{
    if (settings == nullptr || settings->m_elementCount < 0) return false;
    SetAxisIntervals(settings->m_knotCount - 1);
    if (!BuildFromSettings(*settings)) return false;
    return Section2D::CreateFromParams(settings);
}

bool C3DSection::CreateShape(int count, bool closed, int /*unused*/)
{
    return CreateShape(count, closed, static_cast<const BYTE*>(nullptr));
}

bool C3DSection::CreateShape(int count, bool closed, const BYTE* cartesian)
{
    SectionKindSettings settings;
    settings.m_elementCount = count;
    settings.m_closed = closed ? 1 : 0;
    settings.m_cartesian = cartesian;
    settings.m_pointMode = kArcPointMode;
    // Profiles cannot be laid over an axis without knots; a section that has none yet gets the
    // block's default intervals, as a build from settings does.
    SetAxisIntervals(settings.m_knotCount - 1);
    return BuildFromSettings(settings);
}

bool C3DSection::BuildFromSettings(const SectionKindSettings& settings)
{
    if (settings.m_elementCount < 0) return false;
    m_elementCount = settings.m_elementCount;
    m_radius = settings.m_radius;
    // The cells are keyed by the outline's elements: let them go while those still exist.
    m_grid.RemoveAll();
    DeleteCoverCells();
    m_outline.DeleteElements();
    auto* first = new CPrPoint(settings.IsPolar(0) ? CPrPoint::kPolar : CPrPoint::kCartesian, settings.m_pointMode, &m_axis);
    if (settings.HasJoint(0) && settings.GetJointFlag(0) == 0) first->SetJointFlag(false);
    first->SetCoordinates(m_radius, 0.0);
    m_outline.GetJoints().AddTail(first);
    SetElementType(CPrLine::GetProfileElemClassName(settings.m_elementKind));
    if (!AppendRingElements(settings)) return false;
    if (settings.m_singleElementMode != 0 && !AddRepeatSymmetry()) return false;
    if (GetOrientation() != kUnsetOrientation) SetJointFlags(GetOrientation());
    const bool coverable = CanCoverEdge(0);
    SetCoverFlag(0, coverable && settings.m_cover[0] != 0);
    SetCoverFlag(1, coverable && settings.m_cover[1] != 0);
    RecomputeSinglePointMode();
    if (m_singlePoint != 0) {
        GetMaterial().SetColor(CMaterial::kAmbient, 0.0f, 0.0f, 0.0f);
        GetMaterial().SetColor(CMaterial::kDiffuse, 0.0f, 0.0f, 0.0f);
        GetColors().SetColorRGB(0.5f, 0.0f, 0.2f, CColorPair::kHighlighted);
    }
    m_outline.ClearModified();
    return Update(true);
}

bool C3DSection::AppendRingElements(const SectionKindSettings& settings)
{
    const int n = m_elementCount;
    if (n < 1) return true;
    const bool closed = settings.m_closed != 0;
    const int divisions = closed ? n : n + 1;
    const double step = num::kTwoPi / divisions;
    double angle = step;
    for (int i = 1; i <= n; ++i) {
        const int kind = closed && i == n ? kClosingElement : kNextElement;
        CPrLine* created = MakeOutlineElement(kind, settings.IsPolar(i), settings);
        if (created == nullptr) return false;
        if (kind == kNextElement) {
            if (settings.IsPolar(i)) {
                created->SetEndCoordinates(m_radius, angle);
            } else {
                created->SetEndCoordinates(m_radius * std::cos(angle), m_radius * std::sin(angle));
            }
            if (settings.HasJoint(i) && settings.GetJointFlag(i) == 0) created->GetEndPoint()->SetJointFlag(false);
        }
        m_outline.AddSegment(created);
        if (settings.m_singleElementMode != 0) break;
        angle += step;
    }
    return true;
}

// One element standing for the whole ring: an axial symmetry repeats it round the axis. An
// element that spans no angle cannot be repeated into a ring, and the build fails. So does one
// that needs more copies than a symmetry may make, or than the section's symmetries may draw:
// a ring of the wrong count would not close.
bool C3DSection::AddRepeatSymmetry()
{
    AngleArc arc;
    m_outline.GetAngleRange(m_axis.GetFirstKnot(), arc);
    const double span = arc.IsEmpty() ? 0.0 : arc.GetLength();
    if (!std::isfinite(span) || span <= num::kTolerance) return false;
    const int count = CopiesInFullTurn(span);
    if (count < 1) return false;
    auto* symmetry = new AxialSymmetry;
    symmetry->SetRepeatCount(count - 1);
    symmetry->SetAngle(num::kTwoPi / count);
    if (symmetry->GetRepeatCount() != count - 1 || GetSymmetries()->AddSymmetry(symmetry) < 0) {
        symmetry->Release();
        return false;
    }
    return true;
}
