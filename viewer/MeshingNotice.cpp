/*
 * Puts the meshing note in the main frame's status line for one scope, through a frame pointer
 * looked up once.
 */
#include "MeshingNotice.h"

#include "CFrameWnd.h"
#include "CWinApp.h"
#include "VistrelIds.h"

namespace {

CFrameWnd* MainFrame()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

}  // namespace

MeshingNotice::MeshingNotice() : m_note(MainFrame()) {}

MeshingNotice::StatusNote::StatusNote(CFrameWnd* frame) : m_frame(frame)
{
    if (m_frame != nullptr)
        m_frame->SetMessageText(IDS_MESHING);
}

MeshingNotice::StatusNote::~StatusNote()
{
    // The idle message replaces the note; the earlier text is not restored.
    if (m_frame != nullptr)
        m_frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}
