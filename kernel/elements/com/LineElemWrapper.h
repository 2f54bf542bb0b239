#pragma once
// IElement over one segment of a 2D outline: an arc shows its curvature, a straight segment
// nothing. Refers to the segment without owning it and notices when it has been deleted.
#include "CMLine.h"
#include "ElemComBase.h"
#include "ElemWeakRef.h"
#include "IElement.h"

class CMArc;

class LineElemWrapper : public ElemComBase, public IElement {
public:
    explicit LineElemWrapper(CMLine* element);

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
    // The arc behind a parameter access, or the refusal: no element, straight, bad index.
    HRESULT FindArc(int index, CMArc** arc) const;

    ElemWeakRef<CMLine> m_element;
};
