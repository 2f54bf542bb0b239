#pragma once
// The OpenGL material of a section. nComponent 0 is ambient, 1 diffuse, 2 specular and 3 the
// shininess, which has no colour: its colour methods carry the shininess in the red channel.
// The slots follow IUnknown's in this order.
#include "IUnknown.h"

DEFINE_COM_GUID(IID_IMaterial, "{3A28AB7B-2691-4A1C-A3ED-781180A914DE}");

struct IMaterial : IUnknown {
    virtual HRESULT GetColor(int nComponent, float* pfRed, float* pfGreen, float* pfBlue) = 0;
    virtual HRESULT SetColor(int nComponent, float fRed, float fGreen, float fBlue) = 0;
    virtual HRESULT GetAlpha(int nComponent, float* pfAlpha) = 0;
    virtual HRESULT SetAlpha(int nComponent, float fAlpha) = 0;
    virtual HRESULT GetShininess(float* pf) = 0;
    virtual HRESULT SetShininess(float f) = 0;

protected:
    ~IMaterial() = default;
};
