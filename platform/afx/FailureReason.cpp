/*
 * Turns a failure into words for the user: CurrentFailureReason sorts the exception in flight by
 * type and leaves platform ones to FailureReason.
 */
#include "FailureReason.h"

#include <new>

#include "CException.h"
#include "CFileException.h"
#include "RegularFile.h"

namespace {

constexpr char kOutOfMemory[] = "Out of memory.";
// The room an exception's text is fetched into.
constexpr UINT kErrorTextSize = 256;

}  // namespace

CString FailureReason(const CException& failure)
{
    const auto* fileError = dynamic_cast<const CFileException*>(&failure);
    // A number of 0 would read as "Success", so such an error falls through to its own text.
    if (fileError != nullptr && fileError->m_lOsError > 0)
        return ReasonText(static_cast<int>(fileError->m_lOsError));
    char text[kErrorTextSize] = {};
    return failure.GetErrorMessage(text, kErrorTextSize) ? CString(text) : CString();
}

CString WithReasonUnder(const CString& text, const CString& reason)
{
    return reason.IsEmpty() ? text : text + "\n" + reason;
}

CString CurrentFailureReason() noexcept
{
    try {
        // Rethrows the handled exception so its type picks the handler; with none in flight this
        // ends in std::terminate.
        throw;
    } catch (const CException& e) {
        return FailureReason(e);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return CString();
    }
}
