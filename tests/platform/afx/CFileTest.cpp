/*
 * Checks file access on a real disk file and on a memory file: positions, lengths, open modes, and
 * the cause and system error number that failures carry. The disk tests share a fixture that gives
 * each one a fresh temporary directory and the path of a single file in it. One test lays an
 * archive over the disk file to check its count of unread bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "CArchive.h"
#include "CFileException.h"
#include "CMemFile.h"

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/afxfileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/data.bin";
    }
    void TearDown() override
    {
        ::unlink(m_path.c_str());
        ::rmdir(m_dir.c_str());
    }
    // TearDown unlinks only m_path, and rmdir removes only an empty directory, so a test that
    // creates another file has to delete it itself.
    std::string m_dir, m_path;
};

TEST_F(CFileTest, WriteSeekReadAndLengths)
{
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(file.GetFilePath(), m_path.c_str());
    EXPECT_EQ(file.GetFileName(), "data.bin");
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // Zero-filled so that the four bytes read below end in a terminator for the string comparison.
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 4u);  // fewer only at the end
    EXPECT_STREQ(buf, "6789");
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncate)
{
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("abcdef", 6);
    }
    {
        // The block above has closed the file by now, so the six bytes are on disk; modeNoTruncate
        // has to keep them, while the plain modeCreate further down cuts the length to 0.
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 6u);
    }
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(CFileTest, OpenFailureFillsTheExceptionAndConstructorThrows)
{
    const std::string missing = m_dir + "/missing.glm";
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_EQ(error.m_strFileName, missing.c_str());
    char text[255];
    ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
    EXPECT_NE(std::string(text).find(missing), std::string::npos);
    char shortText[10];
    ASSERT_TRUE(error.GetErrorMessage(shortText, sizeof shortText));
    // A buffer of 10 holds 9 characters and the terminator, so the message is cut, not refused.
    EXPECT_EQ(std::string(shortText), std::string(text).substr(0, 9));

    try {
        CFile thrown(missing.c_str(), CFile::modeRead);
        FAIL();
    } catch (const CException& e) {
        EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CFileException)));
    }
    // Here the directories are missing, not just the file, and even modeCreate has to report
    // fileNotFound.
    const std::string badPath = m_dir + "/no/such/dir/x";
    EXPECT_FALSE(file.Open(badPath.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(CFileTest, ReadingAWriteOnlyFileThrows)
{
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    char b;
    try {
        file.Read(&b, 1);
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_EQ(e.m_lOsError, EBADF);
    }
    file.Close();
    EXPECT_THROW(file.Write("x", 1), CFileException);  // closed
}

TEST_F(CFileTest, ArchiveOverADiskFileKnowsWhatRemains)
{
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << DWORD(7) << CString("text");
        ar.Close();
    }
    CFile file(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load, 16);
    // Four bytes of DWORD, one length byte and four characters make 9. The 16-byte buffer can take
    // in the whole file at once, so bytes buffered but not yet extracted must count as remaining.
    EXPECT_EQ(ar.GetBytesRemaining(), 9u);
    DWORD v = 0;
    ar >> v;
    EXPECT_EQ(ar.GetBytesRemaining(), 5u);
    CString s;
    ar >> s;
    EXPECT_EQ(s, "text");
    EXPECT_EQ(ar.GetBytesRemaining(), 0u);
    EXPECT_THROW(ar >> v, CArchiveException);
}

TEST(CMemFile, AttachReadWriteAndDetach)
{
    const BYTE data[] = {1, 2, 3, 4};
    CMemFile file(data, sizeof data);
    BYTE out[8] = {};
    EXPECT_EQ(file.Read(out, 8), 4u);
    EXPECT_EQ(file.Read(out, 8), 0u);
    file.Seek(2, CFile::begin);
    // Writing four bytes at position 2 of a four-byte file replaces the last two and extends it to
    // six.
    file.Write(data, 4);
    EXPECT_EQ(file.GetData(), (std::vector<BYTE>{1, 2, 1, 2, 3, 4}));
    file.Seek(10, CFile::begin);  // past the end: reads nothing
    EXPECT_EQ(file.Read(out, 1), 0u);
    // The position is still 10 after the empty read, so this would land on -1.
    EXPECT_THROW(file.Seek(-11, CFile::current), CFileException);
    EXPECT_EQ(file.Detach().size(), 6u);
    EXPECT_EQ(file.GetLength(), 0u);
}

}  // namespace
