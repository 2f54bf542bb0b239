#pragma once
// The General property page: the model path, a file chooser for it and the start of the model
// editor on it. The editor is the program that the product key names as "ModelEditor"; without
// one, Edit Model is disabled.
#include "COlePropertyPage.h"

// Both builds read the editor from the key of this module name (without its extension).
inline constexpr const char* kEditorKeyModuleFile = "Brenvix.ocx";
inline constexpr DWORD kEditorPathBufferSize = 260;

class BrenvixPropPage : public COlePropertyPage {
    DECLARE_DYNCREATE(BrenvixPropPage)
public:
    BrenvixPropPage();

    // "ModelEditor" of the product key below HKEY_LOCAL_MACHINE; empty when the key or the
    // value is missing or is not text.
    static CString GetModelEditorPath();

    BOOL OnInitDialog() override;
    void OnBrowse();
    void OnEditModel();

    CString m_strEditorPath;
    // The control's initial model path until the control's property replaces it.
    CString m_strModelPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
