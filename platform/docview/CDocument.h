#pragma once
// The data of one open file. It reads and writes itself through an archive (Serialize), knows
// its path, title and modified state, and keeps the views that show it.
#include <vector>

#include "CCmdTarget.h"
#include "CObject.h"
#include "CString.h"
#include "WinMessages.h"

class CArchive;
class CDocTemplate;
class CView;

class CDocument : public CObject, public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Every frame showing the document takes up the new title.
    virtual void SetTitle(LPCSTR title);
    void UpdateFrameCounts();
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the file name; the path joins the recent-file list when asked to.
    virtual void SetPathName(LPCSTR path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // What an open did, for the template to act on: the file was read; it could not be opened
    // and the document is as it was; or the read failed after the old contents were dropped.
    enum class OpenResult { kOpened, kNotOpened, kContentsLost };

    virtual BOOL OnNewDocument();
    virtual OpenResult OnOpenDocument(LPCSTR path);
    virtual BOOL OnSaveDocument(LPCSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks "Save changes to <title>?" when modified; false when the user cancelled or saving
    // failed.
    virtual BOOL SaveModified();
    // Saves under path, or asks for a path (Save As) when it is empty.
    virtual BOOL DoSave(LPCSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();

    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }

    CDocTemplate* m_pDocTemplate = nullptr;  // set by the template that made the document

protected:
    // Tells the user that the file at path could not be opened, and why (left out when empty).
    static void ReportOpenFailure(LPCSTR path, const CString& reason);

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
