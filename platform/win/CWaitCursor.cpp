#include "CWaitCursor.h"

#include "ProcessShared.h"
#include "WinBackend.h"

namespace {

// Shared with the modules of a host, so that a control's scope and the host's nest.
int& OpenScopes()
{
    struct Slot {
        int count = 0;
    };
    return win::ProcessShared<Slot>("win.waitcursor").count;
}

}  // namespace

CWaitCursor::CWaitCursor()
{
    if (OpenScopes()++ == 0) win::GetWindowBackend().WaitCursorChanged(true);
}

CWaitCursor::~CWaitCursor()
{
    if (--OpenScopes() == 0) win::GetWindowBackend().WaitCursorChanged(false);
}

namespace win {

bool IsWaitCursorShown() { return OpenScopes() > 0; }

}  // namespace win
