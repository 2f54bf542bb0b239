/*
 * Keeps at most one document and its frame and reuses both for each New and Open. The first
 * OpenDocumentFile creates the document, its frame and, through the frame's creation, the view;
 * later calls ask the present document to save and then load into it. A failure on the first call
 * undoes what was created, and success ends with the frame's initial update.
 */
#include "CSingleDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* document)
{
    CObject* object = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // Lives on the stack, which is enough because LoadFrame uses the context only while it creates
    // the window.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;  // a frame whose window failed has deleted itself
    return frame;
}

void CSingleDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::DiscardCreated(CFrameWnd* frame, CDocument* document)
{
    // The window goes first: destroying it deletes the view, whose destructor still calls
    // RemoveView on the document.
    frame->DestroyWindow();
    m_pOnlyDoc = nullptr;
    delete document;
}

BOOL CSingleDocTemplate::OpenInto(CDocument* document, LPCSTR path)
{
    switch (document->OnOpenDocument(path)) {
    case CDocument::OpenResult::kOpened:
        document->SetPathName(path);
        return TRUE;
    case CDocument::OpenResult::kNotOpened:
        return FALSE;
    case CDocument::OpenResult::kContentsLost:
        // The failed read took the old contents with it: show an empty new document, so that a
        // save cannot write the remains under the old name.
        SetDefaultTitle(document);
        document->OnNewDocument();
        return FALSE;
    }
    return FALSE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible)
{
    // Stays FALSE when creation fails or the save prompt is cancelled, so those null returns can
    // be told from a failure on the file.
    m_bLastOpenFailedOnTheFile = FALSE;
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    const bool created = document == nullptr;
    if (created) {
        document = CreateNewDocument();
        if (document == nullptr)
            return nullptr;
        m_pOnlyDoc = document;
        frame = CreateNewFrame(document);
        if (frame == nullptr) {
            // There is no frame to destroy here, so DiscardCreated, which uses the frame, does not
            // fit.
            m_pOnlyDoc = nullptr;
            delete document;
            return nullptr;
        }
    } else {
        if (!document->SaveModified())
            return nullptr;
        frame = document->GetViews().empty() ? nullptr : document->GetViews().front()->GetParentFrame();
    }

    if (path == nullptr) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (created)
                DiscardCreated(frame, document);
            return nullptr;
        }
    } else if (!OpenInto(document, path)) {
        m_bLastOpenFailedOnTheFile = TRUE;
        if (created)
            DiscardCreated(frame, document);
        return nullptr;
    }

    CWinApp* app = AfxGetApp();
    // Only a newly made frame can become the main window, and only while there is none.
    if (created && app != nullptr && app->m_pMainWnd == nullptr)
        app->m_pMainWnd = frame;
    if (frame != nullptr)
        InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
