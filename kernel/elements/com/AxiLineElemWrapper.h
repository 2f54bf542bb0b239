#pragma once
// IElement over one segment of a profile: an axial arc shows its curvature, an axial line
// nothing. Whether the segment is an arc is decided once, when the wrapper is made.
#include "CAxiArc.h"
#include "ElemComBase.h"
#include "ElemWeakRef.h"
#include "IElement.h"

class AxiLineElemWrapper : public ElemComBase, public IElement {
public:
    explicit AxiLineElemWrapper(CAxiLine* element);

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override { return static_cast<ULONG>(ElemComBase::AddRef()); }
    ULONG Release() override { return static_cast<ULONG>(ElemComBase::Release()); }

    HRESULT GetParamCount(int* pnCount) override;
    HRESULT GetParam(int index, double* pd) override;
    HRESULT SetParam(int index, double d) override;
    HRESULT GetNamedParam(const char* szParamName, double* pd) override;
    HRESULT SetNamedParam(const char* szParamName, double d) override;
    HRESULT GetParamName(int index, COM_STRING_OUT paramName) override;
    HRESULT GetParamId(const char* szParamName, int* plId) override;
    HRESULT GetElemClassName(COM_STRING_OUT name) override;

private:
    HRESULT FindArc(int index, CAxiArc** arc) const;

    ElemWeakRef<CAxiLine> m_element;
    int m_isArc;
};
