#include "COlePropertyPage.h"

IMPLEMENT_DYNAMIC(COlePropertyPage, CObject)

HRESULT COlePropertyPage::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    if (riid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG COlePropertyPage::Release()
{
    const ULONG left = --m_dwRef;
    if (left == 0) delete this;
    return left;
}
