#pragma once
// The edits behind a swept section's private faces, as kernel operations with COM results:
// splitting an outline element at a point, adding a knot, removing or replacing an outline
// element, and moving the frame or the shape. Every edit that changes the outline leaves the
// section's geometry to be rebuilt (its geometry-valid flag cleared), so that the next mesh
// lays its cells over the new outline.
#include "HResult.h"

class C2DPoint;
class C3DSection;
class CElem;
class CPrLine;
class SMat;

class C3DSectionEdit {
public:
    explicit C3DSectionEdit(C3DSection& section) : m_section(section) {}

    // Splits element at the point of its cross element nearest to point. S_OK when a new
    // element went in; HR_CHANGE_REFUSED, with nothing changed, when the split cannot be made
    // or the outline would fail its check with it; DISP_E_PARAMNOTOPTIONAL for a missing
    // argument, an element not in the outline or one without a cross element.
    HRESULT InsertElement(CPrLine* element, const C2DPoint& point);
    // The index of the new knot, or DISP_E_PARAMNOTOPTIONAL for z on a knot or outside the axis.
    HRESULT InsertKnot(double z);
    // Splits segment index at the middle of its cross element.
    HRESULT SplitSegment(int index);
    // The outline's removal of a segment or joint; the covers go with the old outline. Refused,
    // with nothing changed, when the outline would refuse it.
    HRESULT RemoveElement(CElem* element);
    // The outline's removal of segment index by its own edit face, whose result is passed on;
    // a removal the outline refuses changes nothing.
    HRESULT RemoveSegmentAt(int index);
    // The outline's split of segment index at the middle of its cross element by its own edit
    // face, whose result is passed on; a split the outline refuses changes nothing.
    HRESULT SplitSegmentAtMiddle(int index);
    // Refused, with nothing changed, when old is not in the outline, the two are not of one kind
    // or the outline would fail its check.
    HRESULT ReplaceElement(CElem* old, CElem* replacement);
    // Closes an open chain of two or more with a flat segment (true). A chain that stays as it
    // is keeps its cells and covers; a reversal asked for goes in, closed or not.
    bool CloseOutline(bool reverse);
    // S_OK for an offset shorter than the tolerance (nothing moves), else S_FALSE.
    HRESULT MoveFrame(const SMat& offset);
    HRESULT MoveShape(const SMat& offset);

    // Drops the cells laid over the old outline and leaves the geometry to be rebuilt.
    void OutlineChanged();

private:
    // The transforms of the section and its children to their parents, after a move of the
    // section's frame alone.
    void RecomputeTransforms();
    void MoveOutline(double dx, double dy, double dz);

    C3DSection& m_section;
};
