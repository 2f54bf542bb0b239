// What a path names is decided before a byte is read: only a regular file is opened, at once
// whatever the path names, and anything else is refused with a reason that says what it is.
// Each open runs in a child with a deadline, since an ordinary open of a pipe waits for good.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "CFile.h"
#include "CFileException.h"
#include "ChildWithDeadline.h"
#include "FailureReason.h"
#include "NotRegularFiles.h"
#include "RegularFile.h"

namespace {

namespace fs = std::filesystem;

constexpr char kContents[] = "regular";

// What an open said: "read: " and the file's first bytes, or the reason it was refused.
using OpenAndTell = std::function<std::string(const std::string& path)>;

std::string ReadThrough(int descriptor)
{
    char buffer[64] = {};
    const ssize_t n = ::read(descriptor, buffer, sizeof buffer - 1);
    ::close(descriptor);
    return "read: " + std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string OpenRegularFileFor(int flags, const std::string& path)
{
    const int descriptor = OpenRegularFile(path.c_str(), flags);
    if (descriptor < 0) return ReasonText(errno).GetString();
    return (flags & O_ACCMODE) == O_RDONLY ? ReadThrough(descriptor) : (::close(descriptor), "opened");
}

std::string CFileOpen(const std::string& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error))
        return FailureReason(error).GetString();
    char buffer[64] = {};
    const UINT n = file.Read(buffer, sizeof buffer - 1);
    return "read: " + std::string(buffer, n);
}

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("vistrel_regular_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "file") << kContents;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(RegularFileTest, OnlyARegularFileIsOpenedAndAnythingElseIsRefusedAtOnceForWhatItIs)
{
    const NotRegularFiles others(m_folder);
    struct Way {
        const char* what;
        OpenAndTell open;
        const char* regularFileSays;
    };
    const Way ways[] = {
        {"OpenRegularFile for reading", [](const std::string& p) { return OpenRegularFileFor(O_RDONLY, p); },
         "read: regular"},
        {"OpenRegularFile for writing", [](const std::string& p) { return OpenRegularFileFor(O_WRONLY, p); }, "opened"},
        {"CFile::Open", CFileOpen, "read: regular"},
    };
    std::vector<NotRegularFiles::Kind> kinds = others.Kinds();
    kinds.push_back({"a regular file", (m_folder / "file").string(), ""});
    for (const Way& way : ways) {
        for (const NotRegularFiles::Kind& kind : kinds) {
            const std::string row = std::string(way.what) + ", " + kind.what;
            const ChildWithDeadline::Outcome outcome = ChildWithDeadline::Run([&](std::string& said) {
                said = way.open(kind.path);
                return 0;
            });
            EXPECT_EQ(outcome.exitCode, 0) << row << ": still waiting at the deadline, or ended by a signal";
            EXPECT_EQ(outcome.said, kind.reason.empty() ? way.regularFileSays : kind.reason) << row;
        }
    }
    EXPECT_EQ(fs::status(others.Pipe()).type(), fs::file_type::fifo) << "the pipe is left as it was";
}

}  // namespace
