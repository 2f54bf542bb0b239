#include "C3DSectionEdit.h"

#include <cmath>
#include <memory>

#include "C2DPoint.h"
#include "C3DSection.h"
#include "CMLine.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "CPrStrip.h"
#include "NumericConstants.h"
#include "OutlineCheck.h"
#include "SMat.h"

namespace {

// Where a segment is split when no point is picked.
constexpr double kSegmentMiddle = 0.5;

bool IsNullOffset(const SMat& offset)
{
    return std::sqrt(offset(1) * offset(1) + offset(2) * offset(2) + offset(3) * offset(3)) < num::kTolerance;
}

// The element's 2D cross element at z; null when there is none (a factory may give nothing, a
// polar point below the axis throws).
std::unique_ptr<CMLine> CrossElementAt(CPrLine& element, double z)
{
    try {
        return std::unique_ptr<CMLine>(element.CreateCrossSection(z, CMLine::kOwnedPoints));
    } catch (const CException&) {
        return nullptr;
    }
}

bool IsInOutline(const CPrStrip& outline, const CPrLine* element)
{
    for (int i = 0; i < outline.GetSegmentCount(); ++i) {
        if (outline.GetSegment(i) == element) return true;
    }
    return false;
}

}  // namespace

void C3DSectionEdit::OutlineChanged()
{
    m_section.SetGeometryCurrent(false);
}

// Cover cells exist only for the edges whose covering is wanted.
void C3DSectionEdit::DeleteCovers()
{
    m_section.DeleteCoverCells();
}

HRESULT C3DSectionEdit::InsertElement(CPrLine* element, const C2DPoint& point)
{
    CPrStrip& outline = m_section.GetOutline();
    if (element == nullptr || !IsInOutline(outline, element)) return DISP_E_PARAMNOTOPTIONAL;
    const std::unique_ptr<CMLine> cross = CrossElementAt(*element, m_section.GetCrossPosition());
    if (cross == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    C2DPoint relative;
    if (cross->Dist(point, &relative, true) < -num::kTolerance) return DISP_E_PARAMNOTOPTIONAL;
    CPrLine* part = element->SplitAtCrossParam(relative.y);
    if (part == nullptr) return HR_CHANGE_REFUSED;
    outline.InsertAfter(outline.Find(element), part);
    CJointList& joints = outline.GetJoints();
    joints.InsertAfter(joints.Find(element->GetStartPoint()), part->GetStartPoint());
    if (element->Update()) part->Update();
    OutlineChanged();
    return OutlineCheck(outline).Passes() ? S_OK : HR_CHANGE_REFUSED;
}

HRESULT C3DSectionEdit::InsertKnot(double z)
{
    CSectionAxiBase& axis = m_section.GetAxialBase();
    const int i = axis.FindInterval(z);
    if (axis.GetKnotCount() < 2 || axis.IsAtIntervalEnd(z, i)) return DISP_E_PARAMNOTOPTIONAL;
    // Beyond the ends there is no interval to divide; a knot there would break the order.
    if (z < axis.GetFirstKnot() || z > axis.GetLastKnot()) return DISP_E_PARAMNOTOPTIONAL;
    const int k = i + 1;
    CPrStrip& outline = m_section.GetOutline();
    outline.NotifyKnotInserted(k, z);
    axis.InsertKnot(k, z);
    outline.RebuildJointCurves();
    OutlineChanged();
    return k;
}

HRESULT C3DSectionEdit::SplitSegment(int index)
{
    CPrStrip& outline = m_section.GetOutline();
    if (index >= outline.GetSegmentCount()) return DISP_E_BADINDEX;
    CPrLine* segment = index >= 0 ? outline.GetSegment(index) : nullptr;
    if (segment == nullptr) return ERROR_INTERNAL_ERROR;
    const std::unique_ptr<CMLine> cross = CrossElementAt(*segment, m_section.GetCrossPosition());
    if (cross == nullptr) return ERROR_INTERNAL_ERROR;
    C2DPoint middle;
    cross->GetPoint(kSegmentMiddle, &middle);
    return InsertElement(segment, middle);
}

HRESULT C3DSectionEdit::RemoveElement(CElem* element)
{
    auto* outlineElement = dynamic_cast<CPrElem*>(element);
    if (outlineElement == nullptr || !m_section.GetOutline().RemoveElement(outlineElement)) return HR_CHANGE_REFUSED;
    DeleteCovers();
    OutlineChanged();
    return S_OK;
}

HRESULT C3DSectionEdit::RemoveSegmentAt(int index)
{
    const HRESULT result = m_section.GetOutline().GetStripEdit()->RemoveElement(index);
    if (result != S_OK) return result;
    DeleteCovers();
    OutlineChanged();
    return S_OK;
}

HRESULT C3DSectionEdit::ReplaceElement(CElem* old, CElem* replacement)
{
    auto* oldElement = dynamic_cast<CPrElem*>(old);
    auto* newElement = dynamic_cast<CPrElem*>(replacement);
    if (oldElement == nullptr || newElement == nullptr || oldElement == newElement) return HR_CHANGE_REFUSED;
    CPrStrip& outline = m_section.GetOutline();
    OutlineCheck check(outline);
    if (!check.Substitute(oldElement, newElement) || !check.Passes()) return HR_CHANGE_REFUSED;
    if (!outline.ReplaceElement(oldElement, newElement)) return HR_CHANGE_REFUSED;
    OutlineChanged();
    return S_OK;
}

void C3DSectionEdit::RecomputeTransforms()
{
    m_section.UpdateParentTransform();
    for (int i = 0; i < m_section.GetChildCount(); ++i) m_section.GetChild(i)->UpdateParentTransform();
}

void C3DSectionEdit::MoveOutline(double dx, double dy, double dz)
{
    m_section.GetOutline().Translate(dx, dy);
    m_section.GetAxialBase().Shift(dz);
    OutlineChanged();
}

HRESULT C3DSectionEdit::MoveFrame(const SMat& offset)
{
    if (IsNullOffset(offset)) return S_OK;
    MoveOutline(-offset(1), -offset(2), -offset(3));
    m_section.GetLocalFrame().MoveLocal(offset);
    RecomputeTransforms();
    return S_FALSE;
}

HRESULT C3DSectionEdit::MoveShape(const SMat& offset)
{
    if (IsNullOffset(offset)) return S_OK;
    LocalFrame& frame = m_section.GetLocalFrame();
    const SMat origin(frame.origin(1), frame.origin(2), frame.origin(3));
    // The frame setter carries the children along; the section's own frame then goes back.
    m_section.SaveChildFrames();
    frame.MoveLocal(offset);
    m_section.RestoreChildFrames();
    frame.SetOrigin(origin);
    MoveOutline(offset(1), offset(2), offset(3));
    RecomputeTransforms();
    return S_FALSE;
}
