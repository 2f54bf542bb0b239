#pragma once
// A property page of a control: a COM object made by its own class factory, showing a dialog
// template with a caption. The page's data exchange with the control's properties and its
// dialog run on top of this.
#include "CObject.h"
#include "ComModule.h"
#include "IUnknown.h"

class COlePropertyPage : public CObject, public IUnknown {
    DECLARE_DYNAMIC(COlePropertyPage)
public:
    COlePropertyPage(UINT templateId, UINT captionId) : m_templateId(templateId), m_captionId(captionId) {}
    ~COlePropertyPage() override = default;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_dwRef; }
    ULONG Release() override;

    UINT GetTemplateId() const { return m_templateId; }
    UINT GetCaptionId() const { return m_captionId; }

private:
    ComModuleLockScope m_moduleLock;
    ULONG m_dwRef = 1;
    UINT m_templateId;
    UINT m_captionId;
};
