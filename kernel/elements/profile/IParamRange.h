#pragma once
// The private face through which a host asks the admissible range of an element parameter at
// the current cross position before it offers a value to the user. Only arc segments answer
// it. The slots follow IUnknown's in this order; hosts call them by position.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IParamRange, "{BB6647C8-2C13-4720-B92B-5A1A75343389}");

struct IParamRange : IUnknown {
    virtual HRESULT GetParamRange(int nParam, int iRange, double* pMin, double* pMax) = 0;
    virtual HRESULT GetFirstParamRange(int nParam, double* pMin, double* pMax) = 0;
    virtual HRESULT GetParamRangeCount(int nParam, int* pCount) = 0;

protected:
    ~IParamRange() = default;
};
