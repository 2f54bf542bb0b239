// What a host receives when a COM method's body fails: the guard turns every C++ exception into
// the documented result and lets a normal result through unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "CArchiveException.h"
#include "CFileException.h"
#include "ComGuard.h"

namespace {

// Stands for the kernel's own failures (geometry, matrices), which all derive from CException.
class KernelFailure : public CException {
public:
    explicit KernelFailure(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~KernelFailure() override
    {
        if (m_deleted != nullptr) *m_deleted = true;
    }

private:
    bool* m_deleted;
};

TEST(ComGuard, EachKindOfFailureGetsItsResult)
{
    const struct {
        const char* name;
        std::function<HRESULT()> body;
        HRESULT expected;
    } cases[] = {
        {"normal result", [] { return DISP_E_BADINDEX; }, DISP_E_BADINDEX},
        {"positive result", [] { return ERROR_INTERNAL_ERROR; }, ERROR_INTERNAL_ERROR},
        {"kernel failure", []() -> HRESULT { throw KernelFailure(); }, HR_CHANGE_REFUSED},
        {"memory", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"file", []() -> HRESULT { throw CFileException(CFileException::genericException); }, E_FAIL},
        {"archive", []() -> HRESULT { throw CArchiveException(CArchiveException::badIndex); }, E_FAIL},
        {"standard", []() -> HRESULT { throw std::runtime_error("x"); }, E_FAIL},
        {"anything", []() -> HRESULT { throw 7; }, E_FAIL},
    };
    for (const auto& c : cases) EXPECT_EQ(ComGuard(c.body), c.expected) << c.name;
}

TEST(ComGuard, TheHeapFormIsDeletedByTheGuard)
{
    bool deleted = false;
    EXPECT_EQ(ComGuard([&]() -> HRESULT { throw new KernelFailure(&deleted); }), HR_CHANGE_REFUSED);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(ComGuard([]() -> HRESULT { throw static_cast<CException*>(nullptr); }), E_FAIL);
}

}  // namespace
