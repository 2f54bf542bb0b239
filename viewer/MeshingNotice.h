#pragma once
// The sign of life while the model is meshed, which holds the window thread for seconds on a
// fine resolution: a note in the main frame's status line and the busy cursor, both until the
// work ends, however it ends. The note is set before the cursor turns busy and cleared after it
// is back, so it spans the whole wait.
#include "CWaitCursor.h"

class CFrameWnd;

class MeshingNotice {
public:
    // The program's main frame shows the note; without one there is only the cursor.
    MeshingNotice();

private:
    class StatusNote {
    public:
        explicit StatusNote(CFrameWnd* frame);
        ~StatusNote();
        StatusNote(const StatusNote&) = delete;
        StatusNote& operator=(const StatusNote&) = delete;

    private:
        CFrameWnd* m_frame;
    };

    StatusNote m_note;
    CWaitCursor m_wait;
};
