/*
 * Joins the reference count of ElemComBase and the methods of IElement in a single object that
 * refers to its point without owning it.
 */
#pragma once
// IElement over one knot point of a profile: its value, "CrossValue".
#include "CAxiPointBase.h"
#include "ElemComBase.h"
#include "ElemWeakRef.h"
#include "IElement.h"

class AxiPointElemWrapper : public ElemComBase, public IElement {
public:
    explicit AxiPointElemWrapper(CAxiPointBase* element);

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // Forwarding to ElemComBase makes references taken through IElement count in the same place as
    // those taken through the class.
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
    // Does not keep the point alive: fetch it anew in each call and test for null.
    ElemWeakRef<CAxiPointBase> m_element;
};
