#pragma once
// The busy cursor for the length of a piece of work that keeps the window thread from its
// messages (a model being meshed takes seconds on a fine resolution), as the framework's wait
// cursor: scopes nest, the cursor turns busy with the first and comes back with the last, also
// when the work throws. The window back end shows it; the headless one only keeps the count.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

namespace win {

// True while a wait cursor scope is open anywhere in the process.
bool IsWaitCursorShown();

}  // namespace win
