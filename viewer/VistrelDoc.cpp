/*
 * Loads, saves and empties the viewer's model. On loading, Serialize reads the model, then meshes
 * it. A meshing failure waits in m_meshingFailure until OnOpenDocument reports it.
 */
#include "VistrelDoc.h"

#include "CArchive.h"
#include "CDialog.h"
#include "ExceptMeshing.h"
#include "MeshingNotice.h"
#include "NotModelFile.h"

IMPLEMENT_DYNCREATE(CVistrelDoc, CDocument)

CDocument::OpenResult CVistrelDoc::OnOpenDocument(LPCSTR path)
{
    // An earlier open's failure must not be reported for this file.
    m_meshingFailure.Empty();
    const OpenResult opened = CDocument::OnOpenDocument(path);
    if (!m_meshingFailure.IsEmpty())
        ReportOpenFailure(path, m_meshingFailure);
    return opened;
}

void CVistrelDoc::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        m_model.Serialize(ar);
        return;
    }
    ReadModelRecord(ar.GetFile(), [&] { m_model.Serialize(ar); });
    try {
        const MeshingNotice notice;
        m_model.Update(false);
    } catch (const ExceptMeshing& failure) {
        // Told by OnOpenDocument once the busy cursor is back.
        m_meshingFailure = failure.GetSectionReport();
        // Makes the load fail; the report itself travels in the member.
        throw CUserException();
    }
}

void CVistrelDoc::DeleteContents()
{
    m_model.DeleteContents();
    UpdateAllViews(nullptr);
}
