/*
 * Cuts the template's resource string into its newline-separated fields and creates documents from
 * the runtime class. The file filter and the default title are both built on GetDocString, which
 * clears its output before it looks, so a failed lookup leaves an empty text.
 */
#include "CDocTemplate.h"

#include <string>

#include "AfxResources.h"
#include "CDocument.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CObject)

namespace {

constexpr char kUntitled[] = "Untitled";

}  // namespace

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    const std::string* all = AfxResources().FindString(m_nIDResource);
    if (all == nullptr)
        return FALSE;
    std::size_t start = 0;
    // Each pass moves start just past the next newline. For "\nChart\nNew", index 1 gives start 1
    // and the text "Chart"; index 3 runs out of newlines and fails.
    for (int field = 0; field < index; ++field) {
        start = all->find('\n', start);
        if (start == std::string::npos)
            return FALSE;
        ++start;
    }
    const std::size_t end = all->find('\n', start);
    text = all->substr(start, end == std::string::npos ? std::string::npos : end - start);
    return !text.IsEmpty();
}

CString CDocTemplate::GetFileFilter() const
{
    CString name;
    CString extension;
    if (!GetDocString(name, filterName))
        return CString();
    // A missing extension is tolerated: the pattern then becomes a bare "*", which matches all
    // names.
    GetDocString(extension, filterExt);
    return name + "|*" + extension + "||";
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (!GetDocString(title, docName))
        title = kUntitled;
    document->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    // Also null when the class made some other kind of object, which is then deleted here;
    // otherwise the caller owns the document.
    if (document == nullptr) {
        delete object;
        return nullptr;
    }
    document->m_pDocTemplate = this;
    return document;
}
