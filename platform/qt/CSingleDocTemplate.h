#pragma once
// The single document template keeps one document and one frame, reused for every New and Open.
#include "CDocTemplate.h"

class CFrameWnd;

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // Makes a frame for the document, with its view; null when creation fails.
    CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

    // Null path: a new document. The one document is asked to save its changes first; a
    // cancelled prompt or a failed open returns null.
    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }
    void RemoveDocument(CDocument* document);

private:
    // Opens path into document; on failure the document is either as it was or empty.
    BOOL OpenInto(CDocument* document, LPCSTR path);
    void DiscardCreated(CFrameWnd* frame, CDocument* document);

    CDocument* m_pOnlyDoc = nullptr;
};
