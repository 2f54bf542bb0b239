#pragma once
// The boundary edges of a flat section as a host sees them: how many there are, where they lie
// across the section, and whether each open end is to be closed by a cover. The slots follow
// IUnknown's in this order.
#include "IUnknown.h"

struct IStrip;

DEFINE_COM_GUID(IID_IBoundary, "{2B5E1A21-2D36-4641-80A2-ED62C916ADD2}");

struct IBoundary : IUnknown {
    virtual HRESULT CoverEdge(int nEdge, BOOL bCover) = 0;
    virtual HRESULT GetCoverEdgeFlag(int nEdge, BOOL* pbCover) = 0;
    virtual HRESULT GetEdgeCount(int* pnCount) = 0;
    virtual HRESULT GetEdgePosition(int nEdge, double* pdCrossPosn) = 0;
    // Never answered: an edge has no strip of its own.
    virtual HRESULT GetEdge(int nEdge, IStrip** ppIStrip) = 0;

protected:
    ~IBoundary() = default;
};
