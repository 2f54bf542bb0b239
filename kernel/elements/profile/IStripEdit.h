#pragma once
// The private face through which a host edits the outline chain of a swept section: split a
// segment in two at its middle, remove a segment, close an open chain. Each section kind that
// keeps such a chain answers it in its own way.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IStripEdit, "{287BE209-4C6D-4E9A-BBB4-90021C5AA24F}");

struct IStripEdit : IUnknown {
    virtual HRESULT SplitSegment(int index) = 0;
    virtual HRESULT RemoveElement(int index) = 0;
    virtual HRESULT UpdateStrip() = 0;

protected:
    ~IStripEdit() = default;
};
