#pragma once
// The IElementComp part of a profile element (a point or a segment): it answers for the element,
// counting on it, and hands out the profiles behind the element's parameters. A detached
// element answers QueryInterface as a live one (it is still alive) and ERROR_INTERNAL_ERROR
// from every other method, touching nothing.
#include "ComGuard.h"
#include "HResult.h"
#include "IElementComp.h"

// Owner: AddRef, Release, QueryInterface, IsDetached, GetParamId(const char*, int*) and
// GetParamComponent(int, IStrip**).
template <class Owner>
class ElementCompFace final : public IElementComp {
public:
    explicit ElementCompFace(Owner& owner) : m_owner(owner) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return ComGuard([&] {
            if (ppv == nullptr) return DISP_E_PARAMNOTOPTIONAL;
            *ppv = nullptr;
            if (riid == IID_IElementComp) {
                *ppv = static_cast<IElementComp*>(this);
                AddRef();
                return S_OK;
            }
            if (riid == IID_IUnknown) return m_owner.QueryInterface(riid, ppv);
            return E_NOINTERFACE;
        });
    }
    ULONG AddRef() override { return m_owner.AddRef(); }
    ULONG Release() override { return m_owner.Release(); }

    HRESULT GetParamComponent(int index, IStrip** ppIStrip) override
    {
        return ComGuard([&] { return m_owner.GetParamComponent(index, ppIStrip); });
    }

    HRESULT GetNamedParamComponent(const char* szParamName, IStrip** ppIStrip) override
    {
        return ComGuard([&] {
            if (m_owner.IsDetached()) return ERROR_INTERNAL_ERROR;
            if (szParamName == nullptr) return DISP_E_PARAMNOTOPTIONAL;
            int index = 0;
            if (m_owner.GetParamId(szParamName, &index) != S_OK) return DISP_E_UNKNOWNNAME;
            return m_owner.GetParamComponent(index, ppIStrip);
        });
    }

private:
    Owner& m_owner;
};
