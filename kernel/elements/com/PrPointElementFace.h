#pragma once
// The IElement part of a profile point: its two coordinates at the axis's cross position,
// "Component0" and "Component1". Owned by the point; references and identity are the point's.
#include "CPrPoint.h"
#include "ElementFaces.h"
#include "IElement.h"

class PrPointElementFace final : public OwnedElementFace, public IElement {
public:
    explicit PrPointElementFace(CPrPoint& owner) : m_owner(owner) {}

    IElement* GetInterface() override { return this; }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override { return m_owner.AddRef(); }
    ULONG Release() override { return m_owner.Release(); }

    HRESULT GetParamCount(int* pnCount) override;
    HRESULT GetParam(int index, double* pd) override;
    HRESULT SetParam(int index, double d) override;
    HRESULT GetNamedParam(const char* szParamName, double* pd) override;
    HRESULT SetNamedParam(const char* szParamName, double d) override;
    HRESULT GetParamName(int index, COM_STRING_OUT paramName) override;
    HRESULT GetParamId(const char* szParamName, int* plId) override;
    HRESULT GetElemClassName(COM_STRING_OUT name) override;

private:
    CPrPoint& m_owner;
};
