// Saving and opening a document that fails part-way: a save leaves either the old file or the
// whole new one and nothing beside it, and an open that fails tells the user and leaves the
// document empty without letting the exception reach the event loop.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <unistd.h>

#include "CArchiveException.h"
#include "CDialog.h"
#include "CFileException.h"
#include "CMemFile.h"
#include "FrameworkTestSupport.h"
#include "PermissionsApply.h"

using namespace fw;

namespace {

using Fault = std::function<void()>;

// A document whose record breaks off after its text, as a full disk or a hostile count makes it.
class BreakingDoc : public TestDoc {
public:
    explicit BreakingDoc(Fault fault) : m_fault(std::move(fault)) {}
    void Serialize(CArchive& ar) override
    {
        TestDoc::Serialize(ar);
        if (ar.IsStoring())
            ar.Flush();  // the text reaches the file before the record breaks off
        if (m_fault)
            m_fault();
    }

private:
    Fault m_fault;
};

// An exception with a text of its own, as those of the code that reads a document's record.
class RefusalWithText : public CException {
public:
    static constexpr char kText[] = "A section asks for resolution 1001, above the highest, 1000";
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* = nullptr) const override
    {
        return CopyMessage(kText, buffer, maxLength);
    }
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes a document holding text stores.
std::string StoredBytes(const char* text)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString(text);
        ar.Close();
    }
    const std::vector<BYTE> bytes = file.Detach();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> MessageTexts(const ScriptedUiServices& ui)
{
    std::vector<std::string> texts;
    for (const auto& message : ui.messages)
        texts.push_back(message.text);
    return texts;
}

// A failure as the user is told of it: the framework's first words, the file and the reason.
std::string Told(const std::string& firstWords, const std::string& path, const std::string& reason)
{
    return firstWords + "\n" + path + (reason.empty() ? "" : "\n" + reason);
}

std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Longer than what the saves write, so a file cut short or overwritten in place shows.
constexpr char kOldText[] = "the old contents, longer than the new";
constexpr char kNewText[] = "new";

}  // namespace

TEST_F(FrameworkTest, SaveLeavesTheOldFileOrTheWholeNewOneAndNothingBeside)
{
    struct Case {
        const char* what;
        const char* target;  // inside the test's folder
        Fault fault;
        BOOL saved;
        const char* reason;  // what the user is told after the file's name; null when saved
    };
    const Case cases[] = {
        {"a whole write", "doc.tst", nullptr, TRUE, nullptr},
        {"an archive failure", "doc.tst", [] { throw CArchiveException(CArchiveException::generic); }, FALSE,
         "An unexpected error occurred while reading or writing an archive."},
        {"a full disk", "doc.tst", [] { throw CFileException(CFileException::diskFull, ENOSPC); }, FALSE,
         "No space left on device"},
        {"no memory", "doc.tst", [] { throw std::bad_alloc(); }, FALSE, "Out of memory."},
        {"a folder that does not exist", "missing/doc.tst", nullptr, FALSE, "Refused by the folder %s/missing: No such file or directory"},
    };
    const std::string old = WriteDocument("doc.tst", kOldText);
    const std::string oldBytes = FileBytes(old);
    for (const Case& c : cases) {
        BreakingDoc doc(c.fault);
        doc.text = kNewText;
        ui.messages.clear();
        BOOL saved = FALSE;
        const std::string target = folder + "/" + c.target;
        EXPECT_NO_THROW(saved = doc.OnSaveDocument(target.c_str())) << c.what;
        EXPECT_EQ(saved, c.saved) << c.what;
        std::string reason = c.reason ? c.reason : "";
        if (const std::size_t mark = reason.find("%s"); mark != std::string::npos)
            reason.replace(mark, 2, folder);
        const std::vector<std::string> told = c.reason ? std::vector<std::string>{Told("Failed to save document.", target, reason)}
                                                       : std::vector<std::string>{};
        EXPECT_EQ(MessageTexts(ui), told) << c.what;
        EXPECT_EQ(FilesUnder(folder), std::vector<std::string>{"doc.tst"}) << c.what;
        EXPECT_EQ(FileBytes(old), c.saved ? StoredBytes(kNewText) : oldBytes) << c.what;
        WriteDocument("doc.tst", kOldText);
    }
}

TEST_F(FrameworkTest, OpenThatBreaksOffReportsAndLeavesTheDocumentEmpty)
{
    struct Case {
        const char* what;
        Fault fault;
        const char* firstWords;
        const char* reason;  // empty when nobody gave one the user could read
    };
    const Case cases[] = {
        {"no memory", [] { throw std::bad_alloc(); }, "Failed to open document.", "Out of memory."},
        {"a count past any container", [] { throw std::length_error("count"); }, "Failed to open document.", ""},
        {"a damaged record", [] { throw CArchiveException(CArchiveException::badIndex); }, "Unexpected file format.",
         "Invalid file format: a stored reference is out of range."},
        {"a read that fails", [] { throw CFileException(CFileException::hardIO, EIO); }, "Failed to open document.",
         "Input/output error"},
        {"a record its reader refuses with a text of its own", [] { throw RefusalWithText(); },
         "Failed to open document.", RefusalWithText::kText},
        {"a document that tells of its own failure", [] { throw CUserException(); }, nullptr, nullptr},
    };
    const std::string path = WriteDocument("doc.tst", "read before the break");
    for (const Case& c : cases) {
        BreakingDoc doc(c.fault);
        doc.text = "unsaved";
        ui.messages.clear();
        CDocument::OpenResult opened = CDocument::OpenResult::kOpened;
        EXPECT_NO_THROW(opened = doc.OnOpenDocument(path.c_str())) << c.what;
        EXPECT_EQ(opened, CDocument::OpenResult::kContentsLost) << c.what;
        const std::vector<std::string> told = c.firstWords ? std::vector<std::string>{Told(c.firstWords, path, c.reason)}
                                                           : std::vector<std::string>{};
        EXPECT_EQ(MessageTexts(ui), told) << c.what;
        EXPECT_TRUE(doc.text.IsEmpty()) << c.what;
    }
}

// The template acts on what an open answers, whatever the document's modified flag says: an
// open that could not start keeps the unsaved document and its title, one that lost the contents
// leaves a new empty document that no save can write under the old name.
TEST_F(FrameworkTest, TemplateActsOnWhatTheDocumentsOwnOpenAnswers)
{
    struct Case {
        CDocument::OpenResult answer;
        const char* text;
        const char* title;
        bool modified;
    };
    const Case cases[] = {
        {CDocument::OpenResult::kNotOpened, "unsaved", "kept.tst", true},
        {CDocument::OpenResult::kContentsLost, "", "Untitled", false},
    };
    const std::string kept = WriteDocument("kept.tst", "kept");
    const std::string other = WriteDocument("other.tst", "other");
    for (const Case& c : cases) {
        Doc()->SetModifiedFlag(FALSE);  // what the case before left is not asked about
        ASSERT_NE(app->OpenDocumentFile(kept.c_str()), nullptr);
        Doc()->text = "unsaved";
        Doc()->SetModifiedFlag();
        ui.messageAnswers.push_back(IDNO);  // do not save the changes before the next open
        Doc()->openAnswer = c.answer;
        EXPECT_EQ(app->OpenDocumentFile(other.c_str()), nullptr);
        Doc()->openAnswer.reset();
        EXPECT_EQ(Doc()->text.str(), c.text);
        EXPECT_EQ(Doc()->GetTitle().str(), c.title);
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.modified);
    }
}

// The viewer's save leaves the file what it was: a read-only document is refused and left as
// it was, and a document opened through a symbolic link is saved into the link's target.
TEST_F(FrameworkTest, SaveKeepsAReadOnlyDocumentAndALinkAsTheyWere)
{
    const std::string readOnly = WriteDocument("read-only.tst", kOldText);
    const std::string oldBytes = FileBytes(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    TestDoc doc;
    doc.text = kNewText;
    EXPECT_FALSE(doc.OnSaveDocument(readOnly.c_str()));
    EXPECT_EQ(MessageTexts(ui),
              std::vector<std::string>{Told("Failed to save document.", readOnly, "Refused by the file: Permission denied")});
    EXPECT_EQ(FileBytes(readOnly), oldBytes);

    ui.messages.clear();
    const std::string target = WriteDocument("target.tst", kOldText);
    const std::string link = folder + "/link.tst";
    std::filesystem::create_symlink("target.tst", link);
    EXPECT_TRUE(doc.OnSaveDocument(link.c_str()));
    EXPECT_TRUE(MessageTexts(ui).empty());
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    EXPECT_EQ(FileBytes(target), StoredBytes(kNewText));
    EXPECT_EQ(FilesUnder(folder), (std::vector<std::string>{"link.tst", "read-only.tst", "target.tst"}));
}

// Whichever way a file is asked for, a file that cannot be read is named with the system's
// reason, and the document stays as it was.
TEST_F(FrameworkTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason)
{
    const std::string missing = folder + "/missing.tst";
    const std::string directory = folder + "/a folder.tst";
    std::filesystem::create_directory(directory);
    const std::string deleted = WriteDocument("deleted.tst", "soon gone");
    ASSERT_NE(app->OpenDocumentFile(deleted.c_str()), nullptr);  // now the recent file
    std::filesystem::remove(deleted);
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing file chosen in the Open dialog",
         [&] {
             ui.fileAnswers.push_back(missing);
             Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();
         },
         missing, "No such file or directory"},
        {"a recent file deleted since, second to the one open",
         [&] { Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0); }, deleted, "No such file or directory"},
        {"a folder", [&] { app->OpenDocumentFile(directory.c_str()); }, directory, "Is a directory"},
    };
    const std::string kept = WriteDocument("kept.tst", "kept");
    for (const Case& c : cases) {
        ASSERT_NE(app->OpenDocumentFile(kept.c_str()), nullptr) << c.what;
        ui.messages.clear();
        c.ask();
        EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{Told("Failed to open document.", c.path, c.reason)})
            << c.what;
    }
}

TEST_F(FrameworkTest, AFileTheUserMayNotReadIsNamedWithTheSystemsReason)
{
    const std::string locked = WriteDocument("locked.tst", "secret");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    if (::access(locked.c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads files whatever their permissions (the system's manager)";
    Doc()->text = "unsaved";
    EXPECT_EQ(app->OpenDocumentFile(locked.c_str()), nullptr);
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{Told("Failed to open document.", locked, "Permission denied")});
    EXPECT_EQ(Doc()->text.str(), "unsaved");
}

TEST_F(FrameworkTest, ASaveThatCannotBeWrittenIsNamedWithTheSystemsReason)
{
    const std::string directory = folder + "/a folder.tst";
    std::filesystem::create_directory(directory);
    TestDoc doc;
    doc.text = kNewText;
    EXPECT_FALSE(doc.OnSaveDocument(directory.c_str()));
    EXPECT_EQ(MessageTexts(ui),
              std::vector<std::string>{Told("Failed to save document.", directory, "Refused by the file: Is a directory")});
    EXPECT_TRUE(std::filesystem::is_directory(directory));
}

TEST_F(FrameworkTest, ASaveIntoAReadOnlyFolderIsNamedWithTheSystemsReason)
{
    const std::string readOnly = folder + "/read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string target = readOnly + "/doc.tst";
    TestDoc doc;
    doc.text = kNewText;
    {
        const PermissionsApply bitsBindEveryone;
        EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    }
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{Told("Failed to save document.", target,
                                                               "Refused by the folder " + readOnly + ": Permission denied")});
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}
