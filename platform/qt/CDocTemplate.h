#pragma once
// Ties a document class, a frame class and a view class together with their resource (the
// string with the seven document fields, the menu and the accelerators of the frame). The single
// document template keeps one document and one frame, reused for every New and Open.
#include "CCmdTarget.h"
#include "CObject.h"
#include "CString.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CObject, public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);

    UINT GetResourceId() const { return m_nIDResource; }
    // Field of the newline-separated template string; false when the field is empty or missing.
    BOOL GetDocString(CString& text, DocStringIndex index) const;
    // "<filter name>|*<ext>||", the filter for the file dialogs; empty without a filter name.
    CString GetFileFilter() const;

    virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* document);
    CDocument* CreateNewDocument();
    // Makes a frame for the document, with its view; null when creation fails.
    CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // Null path: a new document. The one document is asked to save its changes first; a
    // cancelled prompt or a failed open returns null.
    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }
    void RemoveDocument(CDocument* document);

private:
    void DiscardCreated(CFrameWnd* frame, CDocument* document);

    CDocument* m_pOnlyDoc = nullptr;
};
