#pragma once
// Where the window layer reports what it cannot hand back to a caller: an exception thrown by
// a window procedure at a dispatch boundary, where unwinding further would leave the back end's
// event loop in an undefined state. The default sink writes to standard error.
#include <string>

#include "WinWindow.h"

namespace win {

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // what: the exception's text; msg: the message being handled when it was thrown.
    virtual void ReportException(HWND hwnd, UINT msg, const char* what) = 0;
};

// Installs a sink (null restores the default) and returns the one installed before, null when
// that was the default. The sink is not owned.
IMessageSink* SetMessageSink(IMessageSink* sink);
IMessageSink& GetMessageSink();

// Calls the window's procedure and turns an escaping exception into a report. Returns 0 after
// an exception. The boundary used by DispatchMessage, UpdateWindow and the back ends.
LRESULT DeliverGuarded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Reports the exception being handled and returns the text reported, for a caller that also
// hands it on; call only inside a catch block.
std::string ReportCurrentException(HWND hwnd, UINT msg);

}  // namespace win
