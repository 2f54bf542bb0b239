/*
 * Turns an exception caught at a message boundary into text and passes it to the installed sink,
 * or to the standard-error one when none is installed. DeliverGuarded sends the message and, from
 * its catch block, calls ReportCurrentException, which rethrows the active exception to find its
 * type.
 */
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
    // Returned by reference, so SetMessageSink can assign through it.
    return win::ProcessShared<Slot>("win.sink").value;
}

constexpr UINT kExceptionTextSize = 512;

std::string ExceptionText(const CException& e)
{
    char text[kExceptionTextSize] = {};
    // An exception that supplies no message is reported by its class name.
    if (!e.GetErrorMessage(text, kExceptionTextSize)) return e.GetRuntimeClass()->m_lpszClassName;
    return text;
}

// The text of the exception being handled; the heap form is deleted, as whoever catches it must.
std::string CurrentExceptionText()
{
    try {
        // Rethrows the active exception to sort it by type; with none active this would terminate
        // the program.
        throw;
    } catch (CException* e) {
        // The text is copied out before Delete, which ends the exception's life.
        std::string text = ExceptionText(*e);
        e->Delete();
        return text;
    } catch (const CException& e) {
        return ExceptionText(e);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

IMessageSink* SetMessageSink(IMessageSink* sink)
{
    // Read before the assignment below, which overwrites the same slot.
    IMessageSink* previous = InstalledSink();
    InstalledSink() = sink;
    return previous;
}

IMessageSink& GetMessageSink() { return InstalledSink() ? *InstalledSink() : defaultSink; }

std::string ReportCurrentException(HWND hwnd, UINT msg)
{
    const std::string text = CurrentExceptionText();
    GetMessageSink().ReportException(hwnd, msg, text.c_str());
    return text;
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
