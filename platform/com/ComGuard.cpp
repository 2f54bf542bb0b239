/*
 * Rethrows the exception in flight and sorts it by type, which lets ComGuard manage with a single
 * catch-all block.
 */
#include "ComGuard.h"

#include <new>

#include "CArchiveException.h"
#include "CFileException.h"

namespace {

HRESULT ResultOf(const CException& e)
{
    const bool file = dynamic_cast<const CFileException*>(&e) != nullptr ||
                      dynamic_cast<const CArchiveException*>(&e) != nullptr;
    return file ? E_FAIL : HR_CHANGE_REFUSED;
}

}  // namespace

HRESULT ResultOfCurrentException() noexcept
{
    try {
        // With no exception in flight this rethrow would end the process through std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (CException* e) {
        const HRESULT hr = e != nullptr ? ResultOf(*e) : E_FAIL;
        // ResultOf examines the object's type, so Delete comes after it.
        if (e != nullptr) e->Delete();
        return hr;
    } catch (const CException& e) {
        return ResultOf(e);
    } catch (...) {
        return E_FAIL;
    }
}
