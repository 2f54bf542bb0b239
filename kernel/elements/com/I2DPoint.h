#pragma once
// The private interface of a wrapped 2D joint: the IElement methods again, then whole-point
// and array access for in-process clients. Not in the type library.
#include "IElement.h"

DEFINE_COM_GUID(IID_I2DPoint, "{480799D8-3952-4945-993E-BBF7ED644E93}");

struct I2DPoint : IUnknown {
    virtual HRESULT GetParamCount(int* pnCount) = 0;
    virtual HRESULT GetParam(int index, double* pd) = 0;
    virtual HRESULT SetParam(int index, double d) = 0;
    virtual HRESULT GetNamedParam(const char* szParamName, double* pd) = 0;
    virtual HRESULT SetNamedParam(const char* szParamName, double d) = 0;
    virtual HRESULT GetParamName(int index, COM_STRING_OUT paramName) = 0;
    virtual HRESULT GetParamId(const char* szParamName, int* plId) = 0;
    virtual HRESULT GetElemClassName(COM_STRING_OUT name) = 0;
    virtual HRESULT GetPoint(double* x, double* y) = 0;
    virtual HRESULT SetPoint(double x, double y) = 0;
    virtual HRESULT GetValues(double* values, int count) = 0;
    virtual HRESULT SetValues(const double* values, int count) = 0;

protected:
    ~I2DPoint() = default;
};
