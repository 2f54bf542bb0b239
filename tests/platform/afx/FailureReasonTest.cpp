// The reason of a failed file operation, as every loader and saver tells it: the system's words
// where the system gave a number, else the exception's own text, and for a failed allocation
// that memory ran out.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <string>

#include "CArchiveException.h"
#include "CFileException.h"
#include "FailureReason.h"

namespace {

TEST(FailureReason, IsTheSystemsWordsElseTheExceptionsOwnText)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string reason;
    };
    const Case cases[] = {
        {"a full disk", [] { CFileException::ThrowOsError(ENOSPC, "model.glm"); }, "No space left on device"},
        {"a folder read as a file", [] { CFileException::ThrowOsError(EISDIR, "models"); }, "Is a directory"},
        {"a file error the system did not number", [] { throw CFileException(CFileException::badSeek, -1, "a.glm"); },
         "Seek failed on a.glm."},
        {"a damaged record", [] { throw CArchiveException(CArchiveException::endOfFile); },
         "Unexpected end of file while reading an archive."},
        {"an exception with no text", [] { throw CException(); }, ""},
        {"no memory", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"anything else", [] { throw 7; }, ""},
    };
    for (const Case& c : cases) {
        std::string reason = "not asked";
        try {
            c.fail();
        } catch (...) {
            reason = CurrentFailureReason().GetString();
        }
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

}  // namespace
