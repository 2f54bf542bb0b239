#pragma once
// A property page of a control: a COM object made by its own class factory and a dialog made
// from a template with a caption. The container hands the page the objects it edits
// (SetObjects) and runs it; the page's data exchange links its fields to the objects'
// dispatch properties by name (DDP_ functions) and, when the container applies the page (Apply,
// or OK), writes back those whose controls the user changed: a property written again has its
// change notification run again, which may redo work (a model path loads its file again).
#include <set>
#include <string>
#include <vector>

#include "CDC.h"
#include "CDialog.h"
#include "ComModule.h"
#include "IDispatch.h"
#include "IUnknown.h"

class COlePropertyPage : public CDialog, public IUnknown {
    DECLARE_DYNAMIC(COlePropertyPage)
public:
    COlePropertyPage(UINT templateId, UINT captionId);
    ~COlePropertyPage() override;
    COlePropertyPage(const COlePropertyPage&) = delete;
    COlePropertyPage& operator=(const COlePropertyPage&) = delete;

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++m_dwRef; }
    ULONG Release() override;

    UINT GetTemplateId() const { return m_nIDTemplate; }
    UINT GetCaptionId() const { return m_captionId; }
    // The caption string from the module's resources; empty when it has none.
    CString GetCaption() const;

    // The objects the page edits, kept by their dispatch interfaces; objects without one are
    // left out. A count of 0 lets all of them go.
    HRESULT SetObjects(ULONG count, IUnknown** objects);
    ULONG GetObjectCount() const { return static_cast<ULONG>(m_objects.size()); }
    // Reads and validates the fields and writes the linked properties of the changed controls
    // to every object; S_OK also when nothing was changed, E_FAIL when the input was refused
    // (the controls then stay changed).
    HRESULT Apply();
    BOOL IsApplying() const { return m_bApplying; }

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }
    // Whether the control's linked property is written at the next Apply. A user's edit sets
    // it; a page that changes a control's text itself says whether the property still has to
    // be written.
    void SetControlStatus(int id, BOOL changed);
    BOOL GetControlStatus(int id) const { return m_changedControls.count(id) != 0 ? TRUE : FALSE; }
    // The user's edit of a control: its property is to be written, and the page is modified.
    void ControlEdited(int id) override;

    // The surface the container shows the page on, in the page's client coordinates; a page
    // without one is not drawn. Invalidate repaints the whole page on it at once.
    void SetPageDC(HDC dc) { m_pageDC = dc; }
    void Invalidate();
    int GetPaintCount() const { return m_paints; }

    // A property of the first object by name; FALSE when there is no object, no such
    // property or no conversion to the type asked for.
    BOOL GetPropText(LPCSTR name, CString* value);
    BOOL GetPropLong(LPCSTR name, LONG* value);
    BOOL GetPropCheck(LPCSTR name, int* value);
    // A property of every object by name; FALSE when there is no object or one refused it.
    BOOL SetPropText(LPCSTR name, LPCSTR value);
    BOOL SetPropLong(LPCSTR name, LONG value);
    BOOL SetPropCheck(LPCSTR name, int value);

    // What the DDP_ functions link while the fields are read: written by DDP_PostProcessing.
    struct PropertyLink {
        enum class Kind { Text, Long, Check } kind;
        int controlId;
        std::string name;
        void* member;
    };
    void AddPendingLink(PropertyLink link) { m_pending.push_back(std::move(link)); }
    // Writes the pending links of changed controls when the page is applying, and forgets them.
    void FlushPendingLinks();

    // Shows the objects' properties afresh: nothing is changed yet.
    BOOL OnInitDialog() override;

protected:
    // The container's OK: applies the page, and ends it unless the input was refused.
    void OnOK() override;
    // Draws what the page adds to its controls.
    virtual void OnPaint(CDC*) {}

private:
    BOOL GetProp(LPCSTR name, VARTYPE type, VARIANT* value);
    BOOL SetProp(LPCSTR name, const VARIANT& value);

    ComModuleLockScope m_moduleLock;
    ULONG m_dwRef = 1;
    UINT m_captionId;
    std::vector<IDispatch*> m_objects;
    std::vector<PropertyLink> m_pending;
    std::set<int> m_changedControls;
    BOOL m_bModified = FALSE;
    BOOL m_bApplying = FALSE;
    HDC m_pageDC = nullptr;
    int m_paints = 0;
};

// Property links: placed before the DDX_ function of the same field. When the fields are
// shown, the field first takes the property of the first object (left alone when it cannot
// be read); when the page applies, DDP_PostProcessing (last in DoDataExchange) writes the
// field, as the DDX_ function read it, to the property of every object, for each control
// the user changed.
void DDP_Text(CDataExchange* dx, int id, CString& member, LPCSTR property);
void DDP_Text(CDataExchange* dx, int id, LONG& member, LPCSTR property);
void DDP_Check(CDataExchange* dx, int id, int& member, LPCSTR property);
void DDP_PostProcessing(CDataExchange* dx);
