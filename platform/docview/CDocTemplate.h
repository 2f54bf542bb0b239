#pragma once
// Ties a document class, a frame class and a view class together with their resource (the
// string with the seven document fields, the menu and the accelerators of the frame). Making the
// frame is the toolkit's business: CSingleDocTemplate does it.
#include "CCmdTarget.h"
#include "CObject.h"
#include "CString.h"

class CDocument;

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
    // Whether the last OpenDocumentFile that gave no document failed on its file; FALSE when it
    // stopped before the file was tried (the user cancelled saving the changes, or that save
    // failed), so that the file may still open.
    BOOL LastOpenFailedOnTheFile() const { return m_bLastOpenFailedOnTheFile; }
    virtual void SetDefaultTitle(CDocument* document);
    CDocument* CreateNewDocument();

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    BOOL m_bLastOpenFailedOnTheFile = FALSE;
};
