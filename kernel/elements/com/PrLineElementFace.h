#pragma once
// The IElement part of an outline segment (CPrLine, CPrArc) in this library's string
// convention. Owned by its segment (made through ElementFaces on first request): AddRef and
// Release count the segment's references and QueryInterface is the segment's.
#include "CPrLine.h"
#include "ElementFaces.h"
#include "IElement.h"

class PrLineElementFace final : public OwnedElementFace, public IElement {
public:
    explicit PrLineElementFace(CPrLine& owner) : owner(owner) {}

    IElement* GetInterface() override { return this; }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override { return owner.AddRef(); }
    ULONG Release() override { return owner.Release(); }

    HRESULT GetParamCount(int* pnCount) override;
    HRESULT GetParam(int index, double* pd) override;
    HRESULT SetParam(int index, double d) override;
    HRESULT GetNamedParam(const char* szParamName, double* pd) override;
    HRESULT SetNamedParam(const char* szParamName, double d) override;
    HRESULT GetParamName(int index, COM_STRING_OUT paramName) override;
    HRESULT GetParamId(const char* szParamName, int* plId) override;
    HRESULT GetElemClassName(COM_STRING_OUT name) override;

private:
    CPrLine& owner;
};
