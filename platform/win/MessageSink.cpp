#include "MessageSink.h"
#include "ProcessShared.h"

#include <cstdio>
#include <exception>
#include <string>

#include "CException.h"

namespace win {
namespace {

class StandardErrorSink final : public IMessageSink {
public:
    void ReportException(HWND hwnd, UINT msg, const char* what) override
    {
        std::fprintf(stderr, "window %p, message 0x%04X: exception: %s\n", static_cast<void*>(hwnd), msg, what);
    }
};

StandardErrorSink defaultSink;
// Shared with the modules of a host that shares its window layer.
IMessageSink*& InstalledSink()
{
    struct Slot {
        IMessageSink* value = nullptr;
    };
    return win::ProcessShared<Slot>("win.sink").value;
}

constexpr UINT kExceptionTextSize = 512;

std::string ExceptionText(const CException& e)
{
    char text[kExceptionTextSize] = {};
    if (!e.GetErrorMessage(text, kExceptionTextSize)) return e.GetRuntimeClass()->m_lpszClassName;
    return text;
}

}  // namespace

IMessageSink* SetMessageSink(IMessageSink* sink)
{
    IMessageSink* previous = InstalledSink();
    InstalledSink() = sink;
    return previous;
}

IMessageSink& GetMessageSink() { return InstalledSink() ? *InstalledSink() : defaultSink; }

void ReportCurrentException(HWND hwnd, UINT msg)
{
    try {
        throw;
    } catch (CException* e) {
        // The heap form is owned by whoever catches it.
        std::string text = ExceptionText(*e);
        e->Delete();
        GetMessageSink().ReportException(hwnd, msg, text.c_str());
    } catch (const CException& e) {
        GetMessageSink().ReportException(hwnd, msg, ExceptionText(e).c_str());
    } catch (const std::exception& e) {
        GetMessageSink().ReportException(hwnd, msg, e.what());
    } catch (...) {
        GetMessageSink().ReportException(hwnd, msg, "unknown exception");
    }
}

LRESULT DeliverGuarded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try {
        return SendMessage(hwnd, msg, wParam, lParam);
    } catch (...) {
        ReportCurrentException(hwnd, msg);
    }
    return 0;
}

}  // namespace win
