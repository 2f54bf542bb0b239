#pragma once
// The symmetries of a section as a host sees them: how many, and the ISymmetry face of one.
// ISymmetry itself is declared by the com libraries, in their string convention; here it is
// only named.
#include "IUnknown.h"

struct ISymmetry;

DEFINE_COM_GUID(IID_ISymmetries, "{38DAE511-9F73-4771-8077-8EEC68641059}");

struct ISymmetries : IUnknown {
    virtual HRESULT GetCount(int* pnCount) = 0;
    virtual HRESULT GetSymmetry(int index, ISymmetry** ppISymmetry) = 0;

protected:
    ~ISymmetries() = default;
};
