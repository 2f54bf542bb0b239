#include "VistrelDoc.h"

#include "CArchive.h"
#include "MeshingNotice.h"

IMPLEMENT_DYNCREATE(CVistrelDoc, CDocument)

void CVistrelDoc::Serialize(CArchive& ar)
{
    m_model.Serialize(ar);
    if (ar.IsLoading()) {
        const MeshingNotice notice;
        m_model.Update(false);
    }
}

void CVistrelDoc::DeleteContents()
{
    m_model.DeleteContents();
    UpdateAllViews(nullptr);
}
