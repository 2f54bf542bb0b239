#pragma once
// The surface of revolution's own layout of the IStripEdit identifier: the in-process editor
// splits, removes and replaces profile elements and closes the profile through it. It shares
// the identifier with the swept section's layout (IStripEdit.h) but not the slots, so a caller
// must know which kind of section it asked.
#include "CObList.h"
#include "IStripEdit.h"
#include "IUnknown.h"

class C2DPoint;
class CElem;
class CMLine;

struct ISORStripEdit : IUnknown {
    virtual HRESULT AddElement(CMLine* element, const C2DPoint* point) = 0;
    // A segment (CMLine or derived) is removed as a segment, anything else as a joint.
    virtual HRESULT RemoveElement(CElem* element) = 0;
    virtual HRESULT ReplaceElement(CMLine* oldElement, CMLine* newElement) = 0;
    // A plain member call: the node of the swept segment made from the element, or null.
    virtual POSITION FindSegmentNode(CMLine* element) = 0;
    // Closes the profile, reversing both chains first when flag is set.
    virtual HRESULT Update(BOOL flag) = 0;

protected:
    ~ISORStripEdit() = default;
};
