/*
 * Moves values between a dialog's fields and the dispatch properties of the objects being edited.
 * When the fields are shown, the DDP_ functions read the first object's property straight into the
 * member. When the fields are saved, they only queue a link, because the member gets its new value
 * from the DDX_ function that runs after them. DDP_PostProcessing then flushes the queue and
 * writes the links of changed controls to the objects. Apply brackets this with m_bApplying and
 * clears the set of changed controls once the exchange has succeeded.
 */
#include "COlePropertyPage.h"

#include "AfxResources.h"
#include "TextConversion.h"
#include "UiServices.h"

IMPLEMENT_DYNAMIC(COlePropertyPage, CDialog)

COlePropertyPage::COlePropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_captionId(captionId) {}

COlePropertyPage::~COlePropertyPage() { SetObjects(0, nullptr); }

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
    // The count is copied first because m_dwRef no longer exists once the object has deleted
    // itself.
    const ULONG left = --m_dwRef;
    if (left == 0) delete this;
    return left;
}

CString COlePropertyPage::GetCaption() const
{
    CString caption;
    AfxLoadString(m_captionId, caption);
    return caption;
}

HRESULT COlePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count != 0 && objects == nullptr) return E_POINTER;
    for (IDispatch* object : m_objects) object->Release();
    m_objects.clear();
    for (ULONG i = 0; i < count; ++i) {
        IDispatch* dispatch = nullptr;
        if (objects[i] != nullptr &&
            objects[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)) == S_OK) {
            // The reference that QueryInterface added is kept by the list and given back by the
            // next SetObjects or by the destructor.
            m_objects.push_back(dispatch);
        }
    }
    return S_OK;
}

HRESULT COlePropertyPage::Apply()
{
    // The flag is up only during this exchange: a saving exchange started from elsewhere still
    // queues links, but FlushPendingLinks drops them without writing.
    m_bApplying = TRUE;
    const BOOL ok = UpdateData(TRUE);
    m_bApplying = FALSE;
    // If refused input ends the exchange before DDP_PostProcessing, its links are still queued;
    // clearing them here keeps them out of the next exchange.
    m_pending.clear();
    if (!ok) return E_FAIL;
    m_changedControls.clear();
    m_bModified = FALSE;
    return S_OK;
}

void COlePropertyPage::SetControlStatus(int id, BOOL changed)
{
    if (changed)
        m_changedControls.insert(id);
    else
        m_changedControls.erase(id);
}

void COlePropertyPage::ControlEdited(int id)
{
    SetControlStatus(id, TRUE);
    SetModifiedFlag();
}

BOOL COlePropertyPage::OnInitDialog()
{
    m_changedControls.clear();
    return CDialog::OnInitDialog();
}

void COlePropertyPage::Invalidate()
{
    if (m_pageDC == nullptr) return;
    CDC dc;
    dc.Attach(m_pageDC);
    OnPaint(&dc);
    // The DC belongs to the container, so it is taken back out before the local CDC is destroyed.
    dc.Detach();
    ++m_paints;
}

void COlePropertyPage::OnOK()
{
    if (Apply() == S_OK) EndDialog(IDOK);
}

namespace {

DISPID IdOfName(IDispatch* object, LPCSTR name)
{
    // GetIDsOfNames takes non-const strings, so the name needs a writable UTF-16 copy that lives
    // through the call.
    std::u16string wide = Utf16FromUtf8(name);
    LPOLESTR names[1] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    // Every failure comes back as DISPID_UNKNOWN, which leaves the callers a single value to test.
    if (object->GetIDsOfNames(IID_NULL, names, 1, 0, &id) != S_OK) return DISPID_UNKNOWN;
    return id;
}

// Owns a VARIANT for the length of a call.
struct ScopedVariant {
    // Starting out as an empty VARIANT makes the VariantClear in the destructor valid even when
    // the call never wrote a result.
    ScopedVariant() { VariantInit(&value); }
    // Takes over what v holds, such as a string; the caller must not clear it as well.
    explicit ScopedVariant(VARIANT v) : value(v) {}
    ~ScopedVariant() { VariantClear(&value); }
    // A copy would hold the same string pointer, and both destructors would free it.
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    VARIANT value;
};

}  // namespace

BOOL COlePropertyPage::GetProp(LPCSTR name, VARTYPE type, VARIANT* value)
{
    if (m_objects.empty()) return FALSE;
    IDispatch* object = m_objects.front();
    const DISPID id = IdOfName(object, name);
    if (id == DISPID_UNKNOWN) return FALSE;
    ScopedVariant result;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result.value, nullptr, nullptr) != S_OK) {
        return FALSE;
    }
    // The caller must pass an initialised VARIANT, since VariantChangeType clears the old content
    // of its destination. A property that returns the short 5 and is asked for as VT_I4 arrives as
    // the LONG 5.
    return VariantChangeType(value, &result.value, 0, type) == S_OK ? TRUE : FALSE;
}

BOOL COlePropertyPage::SetProp(LPCSTR name, const VARIANT& value)
{
    if (m_objects.empty()) return FALSE;
    BOOL ok = TRUE;
    for (IDispatch* object : m_objects) {
        const DISPID id = IdOfName(object, name);
        // This is a shallow copy that shares any string with value, so it is not cleared here; the
        // caller still owns the content.
        VARIANT argument = value;
        // Automation requires the new value of a property put to be passed as an argument named
        // DISPID_PROPERTYPUT.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS put{&argument, &named, 1, 1};
        if (id == DISPID_UNKNOWN ||
            object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr) != S_OK) {
            // One refusal is remembered but does not stop the loop, so the remaining objects still
            // get the value.
            ok = FALSE;
        }
    }
    return ok;
}

BOOL COlePropertyPage::GetPropText(LPCSTR name, CString* value)
{
    ScopedVariant text;
    if (value == nullptr || !GetProp(name, VT_BSTR, &text.value)) return FALSE;
    *value = StringFromBstr(text.value.bstrVal).c_str();
    return TRUE;
}

BOOL COlePropertyPage::GetPropLong(LPCSTR name, LONG* value)
{
    ScopedVariant number;
    if (value == nullptr || !GetProp(name, VT_I4, &number.value)) return FALSE;
    *value = number.value.lVal;
    return TRUE;
}

// An automation TRUE is -1, so the value is mapped to 1 instead of being copied; a failed read
// leaves the member as it was.
BOOL COlePropertyPage::GetPropCheck(LPCSTR name, int* value)
{
    ScopedVariant flag;
    if (value == nullptr || !GetProp(name, VT_BOOL, &flag.value)) return FALSE;
    *value = flag.value.boolVal != VARIANT_FALSE ? 1 : 0;
    return TRUE;
}

BOOL COlePropertyPage::SetPropText(LPCSTR name, LPCSTR value)
{
    // The wrapper frees the string only after SetProp has passed it to every object. Null text is
    // written as an empty string.
    const ScopedVariant text(MakeVariantString(value != nullptr ? value : ""));
    return SetProp(name, text.value);
}

BOOL COlePropertyPage::SetPropLong(LPCSTR name, LONG value) { return SetProp(name, MakeVariantLong(value)); }

BOOL COlePropertyPage::SetPropCheck(LPCSTR name, int value) { return SetProp(name, MakeVariantBool(value != 0)); }

void COlePropertyPage::FlushPendingLinks()
{
    std::vector<PropertyLink> links;
    // Swapping first empties the queue whether or not anything is written, and a link added while
    // a property is being set goes into the fresh queue, not the one being looped over.
    links.swap(m_pending);
    if (!m_bApplying) return;
    for (const PropertyLink& link : links) {
        if (!GetControlStatus(link.controlId)) continue;
        // The member's type is lost in the void pointer, so kind must match what the DDP_ function
        // linked: a wrong kind would make the cast read the memory as another type.
        switch (link.kind) {
        case PropertyLink::Kind::Text:
            SetPropText(link.name.c_str(), *static_cast<CString*>(link.member));
            break;
        case PropertyLink::Kind::Long:
            SetPropLong(link.name.c_str(), *static_cast<LONG*>(link.member));
            break;
        case PropertyLink::Kind::Check:
            SetPropCheck(link.name.c_str(), *static_cast<int*>(link.member));
            break;
        }
    }
}

namespace {

// Gives null when the exchange belongs to a dialog that is not a property page; the DDP_ functions
// then do nothing.
COlePropertyPage* PageOf(CDataExchange* dx) { return dynamic_cast<COlePropertyPage*>(dx->m_pDlgWnd); }

}  // namespace

void DDP_Text(CDataExchange* dx, int id, CString& member, LPCSTR property)
{
    COlePropertyPage* page = PageOf(dx);
    if (page == nullptr) return;
    if (!dx->m_bSaveAndValidate) {
        page->GetPropText(property, &member);
        return;
    }
    page->AddPendingLink({COlePropertyPage::PropertyLink::Kind::Text, id, property, &member});
}

void DDP_Text(CDataExchange* dx, int id, LONG& member, LPCSTR property)
{
    COlePropertyPage* page = PageOf(dx);
    if (page == nullptr) return;
    if (!dx->m_bSaveAndValidate) {
        page->GetPropLong(property, &member);
        return;
    }
    page->AddPendingLink({COlePropertyPage::PropertyLink::Kind::Long, id, property, &member});
}

void DDP_Check(CDataExchange* dx, int id, int& member, LPCSTR property)
{
    COlePropertyPage* page = PageOf(dx);
    if (page == nullptr) return;
    if (!dx->m_bSaveAndValidate) {
        page->GetPropCheck(property, &member);
        return;
    }
    page->AddPendingLink({COlePropertyPage::PropertyLink::Kind::Check, id, property, &member});
}

void DDP_PostProcessing(CDataExchange* dx)
{
    if (COlePropertyPage* page = PageOf(dx)) page->FlushPendingLinks();
}
