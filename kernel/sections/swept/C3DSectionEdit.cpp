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

bool IsInOutline(const CPrStrip& outline, const CPrElem* element)
{
    for (int i = 0; i < outline.GetSegmentCount(); ++i) {
        if (outline.GetSegment(i) == element) return true;
    }
    for (int i = 0; i < outline.GetJointCount(); ++i) {
        if (outline.GetJoint(i) == element) return true;
    }
    return false;
}

}  // namespace

// The cells and covers refer to the outline's elements and patches: they go before an edit
// frees any of them, and the next mesh lays new ones.
void C3DSectionEdit::OutlineChanged()
{
    m_section.GetCellGrid().RemoveAll();
    m_section.DeleteCoverCells();
    m_section.SetGeometryCurrent(false);
}

HRESULT C3DSectionEdit::InsertElement(CPrLine* element, const C2DPoint& point)
{
    CPrStrip& outline = m_section.GetOutline();
    if (element == nullptr || !IsInOutline(outline, element)) return DISP_E_PARAMNOTOPTIONAL;
    const std::unique_ptr<CMLine> cross = CrossElementAt(*element, m_section.GetCrossPosition());
    if (cross == nullptr) return DISP_E_PARAMNOTOPTIONAL;
    C2DPoint relative;
    if (cross->Dist(point, &relative, true) < -num::kTolerance) return DISP_E_PARAMNOTOPTIONAL;
    // A split that cannot be fitted leaves the element as it was; one whose parts the outline
    // check refuses is taken back before the outline, its cells or its covers change.
    const bool modified = element->IsModified();
    CPrLine* part = element->SplitAtCrossParam(relative.y);
    if (part == nullptr) return HR_CHANGE_REFUSED;
    OutlineCheck check(outline);
    if (!check.InsertAfter(element, part) || !check.Passes()) {
        element->UndoSplit(part, modified);
        return HR_CHANGE_REFUSED;
    }
    // The split frees none of the patches the cells lie on; they go before the update does.
    OutlineChanged();
    outline.InsertAfter(outline.Find(element), part);
    CJointList& joints = outline.GetJoints();
    joints.InsertAfter(joints.Find(element->GetStartPoint()), part->GetStartPoint());
    if (element->Update()) part->Update();
    return S_OK;
}

HRESULT C3DSectionEdit::InsertKnot(double z)
{
    CSectionAxiBase& axis = m_section.GetAxialBase();
    const int i = axis.FindInterval(z);
    if (axis.GetKnotCount() < 2 || axis.IsAtIntervalEnd(z, i)) return DISP_E_PARAMNOTOPTIONAL;
    // Beyond the ends there is no interval to divide; a knot there would break the order.
    if (z < axis.GetFirstKnot() || z > axis.GetLastKnot()) return DISP_E_PARAMNOTOPTIONAL;
    const int k = i + 1;
    OutlineChanged();
    CPrStrip& outline = m_section.GetOutline();
    outline.NotifyKnotInserted(k, z);
    axis.InsertKnot(k, z);
    outline.RebuildJointCurves();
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
    CPrStrip& outline = m_section.GetOutline();
    // The cells and covers go only with a removal the outline will make.
    if (outlineElement == nullptr || !outline.CanRemoveElement(outlineElement)) return HR_CHANGE_REFUSED;
    OutlineChanged();
    return outline.RemoveElement(outlineElement) ? S_OK : HR_CHANGE_REFUSED;
}

HRESULT C3DSectionEdit::RemoveSegmentAt(int index)
{
    CPrStrip& outline = m_section.GetOutline();
    const CPrLine* segment = outline.GetSegment(index);
    if (segment == nullptr || !outline.CanRemoveElement(segment)) return DISP_E_PARAMNOTOPTIONAL;
    OutlineChanged();
    return outline.GetStripEdit()->RemoveElement(index);
}

HRESULT C3DSectionEdit::SplitSegmentAtMiddle(int index)
{
    CPrStrip& outline = m_section.GetOutline();
    // The cells and covers go only with a split the outline will make.
    if (outline.CanSplitSegmentAt(index)) OutlineChanged();
    return outline.GetStripEdit()->SplitSegment(index);
}

HRESULT C3DSectionEdit::ReplaceElement(CElem* old, CElem* replacement)
{
    auto* oldElement = dynamic_cast<CPrElem*>(old);
    auto* newElement = dynamic_cast<CPrElem*>(replacement);
    if (oldElement == nullptr || newElement == nullptr || oldElement == newElement) return HR_CHANGE_REFUSED;
    CPrStrip& outline = m_section.GetOutline();
    OutlineCheck check(outline);
    if (!check.Substitute(oldElement, newElement) || !check.Passes()) return HR_CHANGE_REFUSED;
    OutlineChanged();
    return outline.ReplaceElement(oldElement, newElement) ? S_OK : HR_CHANGE_REFUSED;
}

bool C3DSectionEdit::CloseOutline(bool reverse)
{
    CPrStrip& outline = m_section.GetOutline();
    if (!reverse && !outline.CanCloseChain()) return false;
    // A reversal turns the elements the cells lie on: the cells go with it.
    OutlineChanged();
    return outline.CloseChain(reverse) != 0;
}

void C3DSectionEdit::RecomputeTransforms()
{
    m_section.UpdateParentTransform();
    for (int i = 0; i < m_section.GetChildCount(); ++i) m_section.GetChild(i)->UpdateParentTransform();
}

void C3DSectionEdit::MoveOutline(double dx, double dy, double dz)
{
    OutlineChanged();
    m_section.GetOutline().Translate(dx, dy);
    m_section.GetAxialBase().Shift(dz);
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
