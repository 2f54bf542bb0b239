#pragma once
// A section as a host scripts it: its kind, name, resolution, children and visibility. Slot
// order is the type library's; the two string results follow the including target's string
// convention (ComString.h). Every section kind that a model hands out answers it; only the type
// string differs between the kinds.
#include "ComString.h"
#include "IUnknown.h"

DEFINE_COM_GUID(IID_ISection, "{A66D0B80-9A5A-4FCE-835F-F3E0619DE947}");

struct ISection : IUnknown {
    virtual HRESULT GetSectionType(COM_STRING_OUT type) = 0;
    virtual HRESULT GetName(COM_STRING_OUT name) = 0;
    virtual HRESULT SetName(LPSTR szName) = 0;
    virtual HRESULT GetGeomResolution(int* pnRes) = 0;
    virtual HRESULT SetGeomResolution(int nMinSimplexPerDim) = 0;
    virtual HRESULT GetChildCount(int* pnCount) = 0;
    // One reference for the caller.
    virtual HRESULT GetChild(int index, ISection** ppISection) = 0;
    // 1 (visible) or 0 into the whole of *pbVisible.
    virtual HRESULT GetVisibleFlag(BOOL* pbVisible) = 0;
    // Any bit set means visible.
    virtual HRESULT SetVisible(BOOL bVisible) = 0;

protected:
    ~ISection() = default;
};
