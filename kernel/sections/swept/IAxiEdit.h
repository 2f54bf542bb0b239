#pragma once
// The private face through which an in-process editor changes a swept section's outline and
// axis: split an outline element at a picked point, add a knot, remove or replace an element,
// close the chain, and move the section's frame or its shape. Not in the type library: the
// arguments are kernel objects. Slots in this order after IUnknown's.
#include "IUnknown.h"

class C2DPoint;
class CAxiKnot;
class CElem;
class CPrLine;
class SMat;

DEFINE_COM_GUID(IID_IAxiEdit, "{563A0B9C-29F6-4E8E-80F8-3045DA06F9E0}");

struct IAxiEdit : IUnknown {
    // Splits element at the point of its cross element nearest to point (section coordinates).
    virtual HRESULT InsertElement(CPrLine* element, const C2DPoint* point) = 0;
    // A knot at the knot's z; the second argument is not used.
    virtual HRESULT AddKnot(const CAxiKnot* knot, int reserved) = 0;
    virtual HRESULT RemoveElement(CElem* element) = 0;
    // The new element takes the old one's place; the old one leaves the outline.
    virtual HRESULT ReplaceElement(CElem* oldElement, CElem* newElement) = 0;
    // Closes an open chain, reversed first when flag is set.
    virtual HRESULT UpdateStrip(BOOL flag) = 0;
    // Moves the frame by offset, the surface staying in place.
    virtual HRESULT Translate(const SMat* offset) = 0;
    // Moves the surface and the children by offset, the frame staying in place.
    virtual HRESULT MoveShape(const SMat* offset) = 0;

protected:
    ~IAxiEdit() = default;
};
