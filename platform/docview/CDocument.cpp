#include "CDocument.h"

#include <algorithm>

#include "CArchive.h"
#include "CArchiveException.h"
#include "CDialog.h"
#include "CDocTemplate.h"
#include "CFile.h"
#include "CFileDialog.h"
#include "CFileException.h"
#include "CView.h"
#include "CWaitCursor.h"
#include "DocumentHost.h"
#include "FailureReason.h"
#include "UiServices.h"
#include "WriteWholeFile.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

namespace {

constexpr char kFailedToOpen[] = "Failed to open document.";
constexpr char kFailedToSave[] = "Failed to save document.";
constexpr char kUnexpectedFormat[] = "Unexpected file format.";

// The framework's first words, the file and why, each on a line of its own; a reason nobody
// gave is left out rather than guessed. The program hears of it first, as found, and may tell
// of it its own way.
void ReportFileFailure(const char* firstWords, LPCSTR path, const CString& reason)
{
    CDocumentHost* host = AfxGetDocumentHost();
    if (host != nullptr && host->OnFileFailure({firstWords, path ? path : "", reason}))
        return;
    AfxMessageBox(WithReasonUnder(CString(firstWords) + "\n" + (path ? path : ""), reason), MB_ICONEXCLAMATION);
}

// Tells the user of the exception being handled, naming the file: a record the archive refused
// under refused, anything else under failed, each with its reason; a document that reports its
// own failure (CUserException) is left to do so. Only valid inside a catch block; it takes every
// exception, so none from a document's record reaches the event loop.
void ReportCurrentFailure(const char* failed, const char* refused, LPCSTR path) noexcept
{
    const char* firstWords = failed;
    try {
        throw;
    } catch (const CUserException&) {
        return;
    } catch (const CArchiveException&) {
        firstWords = refused;
    } catch (...) {
    }
    ReportFileFailure(firstWords, path, CurrentFailureReason());
}

CString FileNameOf(LPCSTR path)
{
    const CString full(path ? path : "");
    const int slash = full.ReverseFind('/');
    return slash >= 0 ? full.Mid(slash + 1) : full;
}

}  // namespace

CDocument::CDocument()
{
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::ReportOpenFailure(LPCSTR path, const CString& reason)
{
    ReportFileFailure(kFailedToOpen, path, reason);
}

void CDocument::SetTitle(LPCSTR title)
{
    m_strTitle = title ? title : "";
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    std::vector<HWND> frames;
    for (const CView* view : m_views) {
        HWND frame = view->GetParentFrameHandle();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    for (HWND frame : frames)
        ::SendMessage(frame, WM_UPDATEFRAMETITLE, TRUE, 0);
}

void CDocument::SetPathName(LPCSTR path, BOOL addToMRU)
{
    m_strPathName = path ? path : "";
    SetTitle(FileNameOf(path));
    if (addToMRU)
        if (CDocumentHost* app = AfxGetDocumentHost())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (CView* view : m_views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CDocument::OpenResult CDocument::OnOpenDocument(LPCSTR path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileFailure(kFailedToOpen, path, FailureReason(error));
        return OpenResult::kNotOpened;
    }
    DeleteContents();
    try {
        // A read may mesh what it reads, for seconds; the cursor is back before any report.
        CWaitCursor wait;
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (...) {
        DeleteContents();
        ReportCurrentFailure(kFailedToOpen, kUnexpectedFormat, path);
        return OpenResult::kContentsLost;
    }
    SetModifiedFlag(FALSE);
    return OpenResult::kOpened;
}

// The document is written beside the file and takes its place only when the whole record was
// written, so a save that fails part-way leaves the old file as it was; a file the user may
// write in a folder they may not is written in place (WriteWholeFile), and kept as it was when
// there is no room or the write fails and can be undone.
BOOL CDocument::OnSaveDocument(LPCSTR path)
{
    bool written = false;
    WholeFileWriteFailure failure;
    try {
        written = WriteWholeFile(path ? path : "", [this](CFile& file) {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            Serialize(ar);
            ar.Close();
        }, &failure);
    } catch (...) {
        ReportCurrentFailure(kFailedToSave, kFailedToSave, path);
        return FALSE;
    }
    if (!written) {
        ReportFileFailure(kFailedToSave, path, failure.Describe());
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    switch (AfxMessageBox("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

BOOL CDocument::DoSave(LPCSTR path, BOOL replace)
{
    CString target(path ? path : "");
    if (target.IsEmpty()) {
        CString filter;
        CString extension;
        if (m_pDocTemplate != nullptr) {
            filter = m_pDocTemplate->GetFileFilter();
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
        }
        // A document with a file offers that file, so that the user who only confirms saves
        // where a plain Save would; an untitled one goes by its title into the last folder.
        const CString offered = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CFileDialog dialog(FALSE, extension.IsEmpty() ? nullptr : extension.Mid(1).GetString(), offered, 0,
                           filter);
        dialog.StartInLastFolder();
        if (dialog.DoModal() != IDOK)
            return FALSE;
        target = dialog.GetPathName();
    }
    if (!OnSaveDocument(target))
        return FALSE;
    if (replace)
        SetPathName(target);
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }
