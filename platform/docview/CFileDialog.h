#pragma once
// The file chooser for Open and Save As, through the installed user interface services.
#include "CString.h"
#include "UiServices.h"

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;

class CFileDialog {
public:
    // filter: "Name (*.ext)|*.ext|...||"; defaultExt without the dot.
    CFileDialog(BOOL openFileDialog, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr, DWORD flags = 0,
                LPCSTR filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
    // The documents' Open and Save As start where the user last chose a file with either, as
    // the platform's chooser does: a file name without a folder goes into that folder.
    void StartInLastFolder() { m_bLastFolder = true; }
    virtual int DoModal();
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;

    FileDialogRequest m_request;
    DWORD m_dwFlags;

private:
    CWnd* m_pParentWnd;
    CString m_strPathName;
    bool m_bLastFolder = false;
};
