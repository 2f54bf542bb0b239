// Opening, saving and the save prompt of the single document, and the recent files in the
// File menu, with the scripted services answering.
#include <QAction>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "CRecentFileList.h"
#include "CWaitCursor.h"
#include "FolderWatch.h"
#include "FrameworkTestSupport.h"
#include "Registry.h"
#include "WorkingFolder.h"

using namespace fw;

// Runs a whole single-document application against scripted answers: menu commands, drops and
// direct opens go in, and the document, caption, prompts and recent files are checked afterwards.
// Answers for file choosers and message boxes are queued in `ui` before the action that asks for
// them, and `ui` records what was asked. The later tests follow the recent files and profile
// strings into their store, a registry key or a settings file, and read them back, partly through
// a second application object. A document left modified raises the save prompt at the next open,
// so loops clear that flag between cases.
TEST_F(FrameworkTest, FileOpenReadsTheChosenFileIntoTheOneDocument)
{
    const std::string path = WriteDocument("first.tst", "hello");
    TestDoc* doc = Doc();
    ui.fileAnswers.push_back(path);
    Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].filter, "Test Files (*.tst)|*.tst||");
    EXPECT_EQ(Doc(), doc);
    EXPECT_EQ(doc->text.str(), "hello");
    EXPECT_TRUE(doc->readUnderWaitCursor);
    EXPECT_FALSE(win::IsWaitCursorShown());
    EXPECT_EQ(doc->GetPathName().str(), path);
    EXPECT_EQ(doc->GetTitle().str(), "first.tst");
    EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "first.tst - Test View");
    ASSERT_EQ(app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*app->m_pRecentFileList)[0].str(), path);
}

TEST_F(FrameworkTest, CancelledFileOpenChangesNothing)
{
    Doc()->text = "unsaved";
    // No answer is queued, so the chooser counts as cancelled. The document's text and the recent
    // files must both stay as they were.
    Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Doc()->text.str(), "unsaved");
    EXPECT_EQ(app->m_pRecentFileList->GetCount(), 0);
}

TEST_F(FrameworkTest, UnreadableFileIsReportedAndLeavesANewDocument)
{
    const std::string path = folder + "/garbage.tst";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("\xff", f);  // a string length that promises more than the file holds
    std::fclose(f);
    EXPECT_EQ(app->OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message has three parts on separate lines: what failed, the full path and the reason.
    EXPECT_EQ(ui.messages[0].text, "Unexpected file format.\n" + path + "\nUnexpected end of file while reading an archive.");
    EXPECT_FALSE(ui.messages[0].underWaitCursor) << "the report comes with the normal cursor";
    // The read had begun, so the old contents are gone and an untitled document takes their place.
    // The failed file is not added to the recent files.
    EXPECT_EQ(Doc()->GetTitle().str(), "Untitled");
    EXPECT_EQ(app->m_pRecentFileList->GetCount(), 0);
}

TEST_F(FrameworkTest, SavePromptAnswersDecideWhetherTheNextDocumentComes)
{
    const std::string next = WriteDocument("next.tst", "next");
    struct Case {
        int answer;
        bool opened;
    };
    for (const Case c : {Case{IDCANCEL, false}, Case{IDNO, true}}) {
        // A null path asks for a new document, which gives each case the title "Untitled" that the
        // prompt is expected to name.
        app->OpenDocumentFile(nullptr);
        Doc()->text = "edited";
        Doc()->SetModifiedFlag();
        ui.messages.clear();
        // Assigning, rather than appending, makes sure that this case's answer is the one used.
        ui.messageAnswers = {c.answer};
        const CDocument* result = app->OpenDocumentFile(next.c_str());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Save changes to Untitled?");
        // The mask keeps just the button set, so an icon or other bits in the type do not matter.
        EXPECT_EQ(ui.messages[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
        EXPECT_EQ(result != nullptr, c.opened) << c.answer;
        // Cancel stops the open and keeps "edited"; No drops the edit and lets "next" in.
        EXPECT_EQ(Doc()->text.str(), c.opened ? "next" : "edited") << c.answer;
        // After Cancel the document is still modified, and the new document at the start of the
        // next pass would raise a prompt of its own.
        Doc()->SetModifiedFlag(FALSE);
    }
}

TEST_F(FrameworkTest, OpenAndSaveAsStartInTheFolderOfTheFileLastChosen)
{
    const std::string path = WriteDocument("first.tst", "hello");
    ui.fileAnswers.push_back(path);
    Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();
    // nullopt cancels the chooser; these two requests are made just to see where each one starts.
    ui.fileAnswers.push_back(std::nullopt);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ui.fileAnswers.push_back(std::nullopt);
    Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    // Save As offers the document's own file, while Open gets the folder alone, ending in a slash
    // so that no name is filled in.
    EXPECT_EQ(ui.fileRequests[1].initialPath, folder + "/first.tst");
    EXPECT_EQ(ui.fileRequests[2].initialPath, folder + "/");
}

// A document that has a file offers that file: a Save As answered with Enter saves where a
// plain Save would, whichever folder a dialog last showed. An untitled one still starts there.
TEST_F(FrameworkTest, SaveAsStartsAtTheDocumentsOwnFile)
{
    std::filesystem::create_directories(folder + "/chosen");
    const std::string chosen = WriteDocument("chosen/picked.tst", "picked");
    const std::string own = WriteDocument("own.tst", "own");
    ui.fileAnswers.push_back(chosen);
    Frame()->FindMenuItem(ID_FILE_OPEN)->trigger();  // the dialogs' folder is now "chosen"
    ASSERT_NE(app->OpenDocumentFile(own.c_str()), nullptr);  // as from the recent files
    ui.fileAnswers.push_back(std::nullopt);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    // The new document has no file, so its Save As has to fall back on the dialogs' folder.
    app->OpenDocumentFile(nullptr);
    ui.fileAnswers.push_back(std::nullopt);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests[1].initialPath, own);
    // Opening own.tst by its path did not move the dialogs' folder: it is still "chosen", and the
    // title serves as the proposed name.
    EXPECT_EQ(ui.fileRequests[2].initialPath, folder + "/chosen/Untitled");
}

TEST_F(FrameworkTest, SaveAsWritesWhereTheUserChoseAndYesSavesBeforeLeaving)
{
    Doc()->text = "written";
    const std::string target = folder + "/saved.tst";
    ui.fileAnswers.push_back(target);
    Frame()->FindMenuItem(ID_FILE_SAVE)->trigger();  // no path yet: Save asks like Save As
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_FALSE(ui.fileRequests[0].open);
    // The default extension is given without its dot.
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "tst");
    EXPECT_EQ(Doc()->GetPathName().str(), target);
    EXPECT_FALSE(Doc()->IsModified());

    Doc()->text = "second";
    Doc()->SetModifiedFlag();
    // Yes saves first and then goes on. The document already has a path, so no chooser is needed
    // for it.
    ui.messageAnswers = {IDYES};
    app->OpenDocumentFile(nullptr);
    EXPECT_EQ(ui.messages.back().text, "Save changes to saved.tst?");
    EXPECT_EQ(ui.fileRequests.size(), 1u);  // saved under its own path without asking
    // Reading the file again shows that "second" reached the disk before the new document replaced
    // it.
    EXPECT_TRUE(app->OpenDocumentFile(target.c_str()) != nullptr);
    EXPECT_EQ(Doc()->text.str(), "second");
}

TEST_F(FrameworkTest, ANewTitleReachesTheFrameCaption)
{
    const std::string target = folder + "/renamed.tst";
    ui.fileAnswers.push_back(target);
    // Saving under a new name sets both the path and the title, and the title goes on to the
    // caption.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    EXPECT_EQ(Doc()->GetPathName().str(), target);
    EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "renamed.tst - Test View");
    // The caption is also read through the framework's own call, which copies it into a caller's
    // buffer of the given size; both ways must agree.
    char text[64] = {};
    Frame()->GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "renamed.tst - Test View");

    // A title set directly reaches the caption too, with no save or open involved.
    Doc()->SetTitle("Other");
    EXPECT_EQ(Frame()->Widget()->windowTitle().toStdString(), "Other - Test View");
}

TEST_F(FrameworkTest, FileMenuListsRecentFilesAndDropsOnesThatNoLongerOpen)
{
    const WorkingFolder here(folder);  // files of the working folder are listed by name alone
    const std::string a = WriteDocument("a.tst", "A");
    const std::string b = WriteDocument("b.tst", "B");
    // Updating the menu is what brings the recent files into it. With none, a single disabled
    // placeholder stays under the first identifier.
    Frame()->UpdateMenuItems();
    QAction* placeholder = Frame()->FindMenuItem(ID_FILE_MRU_FILE1);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text().toStdString(), "Recent File");
    EXPECT_FALSE(placeholder->isEnabled());

    app->OpenDocumentFile(a.c_str());
    app->OpenDocumentFile(b.c_str());
    // The items are looked up again by identifier after an update, because the list behind them
    // has changed.
    Frame()->UpdateMenuItems();
    QAction* first = Frame()->FindMenuItem(ID_FILE_MRU_FILE1);
    QAction* second = Frame()->FindMenuItem(ID_FILE_MRU_FILE1 + 1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The newest file comes first, and the ampersand makes its number the key that picks it.
    EXPECT_EQ(first->text().toStdString(), "&1 b.tst");
    EXPECT_EQ(second->text().toStdString(), "&2 a.tst");
    EXPECT_TRUE(second->isEnabled());

    second->trigger();  // a.tst opens and moves to the top
    EXPECT_EQ(Doc()->text.str(), "A");
    EXPECT_EQ((*app->m_pRecentFileList)[0].str(), a);

    std::remove(b.c_str());
    Frame()->UpdateMenuItems();
    // Opening a.tst put it first, so b.tst is now the second entry, one past the first identifier.
    Frame()->FindMenuItem(ID_FILE_MRU_FILE1 + 1)->trigger();  // b.tst is gone
    EXPECT_EQ(ui.messages.back().text, "Failed to open document.\n" + b + "\nNo such file or directory");
    // The failed open removes b.tst and leaves a.tst in place.
    ASSERT_EQ(app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*app->m_pRecentFileList)[0].str(), a);
}

// A recent file leaves the list only when it does not open: an open stopped at the prompt to save
// the changes, before the file was tried, keeps its entry, and so does the list saved at exit.
TEST_F(FrameworkTest, ARecentFileLeavesTheListOnlyWhenItDoesNotOpen)
{
    struct Case {
        const char* what;
        int answer;                             // to "Save changes?"
        std::optional<std::string> saveAsName;  // the Save As dialog's answer after Yes: none cancels
        bool fileThere;
        std::vector<std::string> saved;  // the list saved at exit, newest first
    };
    const Case cases[] = {
        {"Cancel at the prompt", IDCANCEL, std::nullopt, true, {"other.tst", "chosen.tst"}},
        {"the Save As dialog cancelled after Yes", IDYES, std::nullopt, true, {"other.tst", "chosen.tst"}},
        {"a file gone, the changes dropped", IDNO, std::nullopt, false, {"other.tst"}},
        {"a file gone, the changes saved first under a new name", IDYES, "saved.tst", false,
         {"saved.tst", "other.tst"}},
    };
    for (const Case& c : cases) {
        // The case before cleared the modified flag, so this starts an untitled document without a
        // prompt. Having no path, that document needs the Save As dialog when the answer is Yes.
        app->OpenDocumentFile(nullptr);
        // Removing entry 0 moves the others up, so the loop empties the list from the front.
        while (app->m_pRecentFileList->GetCount() > 0)
            app->m_pRecentFileList->Remove(0);
        // The file is written anew for each case, as some cases delete it.
        const std::string chosen = WriteDocument("chosen.tst", "chosen");
        app->AddToRecentFileList(chosen.c_str());
        // Added last, other.tst is first and chosen.tst second. The list takes a path without
        // asking whether the file exists; other.tst is never created.
        app->AddToRecentFileList((folder + "/other.tst").c_str());
        if (!c.fileThere)
            std::filesystem::remove(chosen);
        Doc()->text = "edited";
        Doc()->SetModifiedFlag();
        ui.messageAnswers = {c.answer};
        // An answer is queued just when a chooser will ask for one; one left over would go to a
        // later case.
        if (c.answer == IDYES)
            ui.fileAnswers.push_back(c.saveAsName ? std::optional(folder + "/" + *c.saveAsName) : std::nullopt);
        // In the last case the save puts saved.tst at the top, which moves chosen.tst from second
        // to third place before its open fails. The removal must still hit chosen.tst, leaving
        // saved.tst and other.tst.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);  // chosen.tst
        // ExitInstance writes the list to the profile, which is read back below instead of the
        // list in memory.
        app->ExitInstance();

        std::vector<std::string> saved;
        // Entries are numbered from 1. All places up to the list's size are read, so a stale entry
        // beyond the current count would show.
        for (int i = 1; i <= app->m_pRecentFileList->GetSize(); ++i) {
            const std::string entry = "File" + std::to_string(i);
            const CString path = app->GetProfileString("Recent File List", entry.c_str());
            if (!path.IsEmpty())
                saved.push_back(std::filesystem::path(path.str()).filename().string());
        }
        EXPECT_EQ(saved, c.saved) << c.what;
        Doc()->SetModifiedFlag(FALSE);
    }
}

TEST_F(FrameworkTest, ExitClosesTheMainFrameAfterTheSavePrompt)
{
    Doc()->SetModifiedFlag();
    ui.messageAnswers = {IDCANCEL};
    Frame()->FindMenuItem(ID_APP_EXIT)->trigger();
    ASSERT_NE(app->m_pMainWnd, nullptr);  // cancelled: still there
    // The cancelled exit left the document modified, so the second exit asks again, which makes
    // two messages in all.
    ui.messageAnswers = {IDNO};
    Frame()->FindMenuItem(ID_APP_EXIT)->trigger();
    // The pointer to the main window is cleared once the frame has closed, so it shows whether the
    // exit went through.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(FrameworkTest, FilesDroppedOnTheFrameOpen)
{
    const std::string path = WriteDocument("dropped.tst", "dropped");
    // The frame takes drops after this call, which the widget's own flag confirms.
    Frame()->DragAcceptFiles();
    EXPECT_TRUE(Frame()->Widget()->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // The event keeps a pointer to the data and does not own it, so `data` has to outlive the
    // event.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // event() is protected in QWidget but public in QObject. The cast gives access, and as the
    // method is virtual the frame's own handler still runs.
    static_cast<QObject*>(Frame()->Widget())->event(&drop);  // as the drag manager delivers it
    EXPECT_EQ(Doc()->text.str(), "dropped");
    EXPECT_EQ(Doc()->GetPathName().str(), path);
}

namespace {

// The settings of an application with a registry key, as stored.
std::string RegistryText(const std::string& key, const char* name)
{
    HKEY handle = nullptr;
    // A missing key and a missing value give different texts, so a failed check shows which of the
    // two was absent.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<no key>";
    // The zeroed buffer keeps a short value terminated. `size` goes in as the room in bytes and
    // comes back as the length stored.
    char text[256] = {};
    DWORD size = sizeof text;
    DWORD type = REG_NONE;
    const LONG rc = RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    // The key is closed before the result is judged, so it is released whether or not the value
    // was found.
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(text) : "<none>";
}

}  // namespace

TEST_F(FrameworkTest, RecentFilesOutliveTheProgramInTheRegistry)
{
    // With a registry key set, the profile lives under Software, then this name, then the
    // application's name, instead of in a settings file.
    app->SetRegistryKey("Test Vendor");
    const std::string key = "Software\\Test Vendor\\FrameworkTest\\Recent File List";
    EXPECT_EQ(app->GetAppRegistryKey().str(), "Software\\Test Vendor\\FrameworkTest");
    // None of these files needs to exist: adding and saving deal with the paths alone.
    for (const char* path : {"/m/a.tst", "/m/b.tst", "/m/c.tst"})
        app->AddToRecentFileList(path);
    EXPECT_EQ(app->ExitInstance(), 0);
    // File1 is the newest, so the order is the reverse of the adding. Three files were added, so
    // there is no File4.
    EXPECT_EQ(RegistryText(key, "File1"), "/m/c.tst");
    EXPECT_EQ(RegistryText(key, "File3"), "/m/a.tst");
    EXPECT_EQ(RegistryText(key, "File4"), "<none>");
    // The list went to the registry, so no settings file may appear beside it.
    EXPECT_FALSE(std::filesystem::exists(app->GetProfilePath().str()));

    CWinApp next("FrameworkTest");
    next.SetRegistryKey("Test Vendor");
    // This call creates the list and fills it from the store. It has to come after SetRegistryKey,
    // which decides the store that is read.
    next.LoadStdProfileSettings(10);
    ASSERT_NE(next.m_pRecentFileList, nullptr);
    ASSERT_EQ(next.m_pRecentFileList->GetCount(), 3);
    EXPECT_EQ((*next.m_pRecentFileList)[0].str(), "/m/c.tst");
    EXPECT_EQ((*next.m_pRecentFileList)[2].str(), "/m/a.tst");

    // A shorter list keeps the newest entries, and saving it drops the rest.
    CWinApp shorter("FrameworkTest");
    shorter.SetRegistryKey("Test Vendor");
    // With room for two, c.tst and b.tst are loaded and a.tst, the oldest, is left out.
    shorter.LoadStdProfileSettings(2);
    ASSERT_EQ(shorter.m_pRecentFileList->GetCount(), 2);
    EXPECT_EQ((*shorter.m_pRecentFileList)[0].str(), "/m/c.tst");
    EXPECT_EQ((*shorter.m_pRecentFileList)[1].str(), "/m/b.tst");
    shorter.SaveStdProfileSettings();
    EXPECT_EQ(RegistryText(key, "File2"), "/m/b.tst");
    // Saving the shorter list also clears the entry it has no place for, so a later load of ten
    // would not bring a.tst back.
    EXPECT_EQ(RegistryText(key, "File3"), "<none>");
}

TEST_F(FrameworkTest, WithoutARegistryKeyRecentFilesGoToTheSettingsFile)
{
    // Without a registry key, the settings file is named after the application and lies in the
    // test's folder.
    EXPECT_EQ(app->GetProfilePath().str(), folder + "/FrameworkTest.ini");
    EXPECT_TRUE(app->GetAppRegistryKey().IsEmpty());
    app->AddToRecentFileList("/m/a.tst");
    app->ExitInstance();
    std::ifstream saved(folder + "/FrameworkTest.ini");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The file is searched as plain text, which checks the stored form without going through the
    // framework's own reader.
    EXPECT_NE(text.find("File1=/m/a.tst"), std::string::npos) << text;

    CWinApp next("FrameworkTest");
    // A second application of the same name finds the same file and reads the list from it.
    next.LoadStdProfileSettings(4);
    ASSERT_EQ(next.m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*next.m_pRecentFileList)[0].str(), "/m/a.tst");
}

// The list is saved in one replacement of its store, however long it is: a program stopped
// while saving, or two saving together, leave one whole list, never an empty or a mixed one.
TEST_F(FrameworkTest, TheRecentFileListReplacesItsStoreOnce)
{
    struct Case {
        const char* registryKey;
        std::string storeFolder;
        const char* storeName;
    };
    const Case cases[] = {{"Test Vendor", registry.Folder(), "HKEY_CURRENT_USER.reg"},
                          {"", folder, "FrameworkTest.ini"}};
    const std::vector<std::string> paths = {"/m/a.tst", "/m/b.tst", "/m/c.tst", "/m/d.tst"};
    for (const Case& c : cases) {
        // The store is chosen before the list is loaded, so that loading and saving in this pass
        // use the same one.
        app->SetRegistryKey(c.registryKey);
        app->LoadStdProfileSettings(10);
        app->AddToRecentFileList("/m/older.tst");
        app->SaveStdProfileSettings();  // the store exists, with a list to replace
        for (const std::string& path : paths)
            app->AddToRecentFileList(path.c_str());

        // The watch starts after the first save, so it counts just the save that follows.
        FolderWatch watch(c.storeFolder);
        ASSERT_TRUE(watch.Watching());
        app->SaveStdProfileSettings();
        const FolderWatch::Counts counts = watch.For(c.storeName);
        // Adding four paths changes what every one of the five places holds: File1 goes from
        // older.tst to d.tst, for instance. Saving entry by entry would replace the store several
        // times, so a count of 1 shows that they were written together.
        EXPECT_EQ(counts.replaced, 1) << c.storeName;
        // No write in place means that a reader sees either the old store or the new one.
        EXPECT_EQ(counts.writtenInPlace, 0) << c.storeName;

        CWinApp next("FrameworkTest");
        next.SetRegistryKey(c.registryKey);
        next.LoadStdProfileSettings(10);
        ASSERT_EQ(next.m_pRecentFileList->GetCount(), 5) << c.storeName;
        // The newest path comes first, so the index runs backwards: i = 0 expects paths[3], d.tst,
        // and i = 3 expects paths[0], a.tst. The older file follows in fifth place.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((*next.m_pRecentFileList)[i].str(), paths[static_cast<std::size_t>(3 - i)]) << c.storeName;
        EXPECT_EQ((*next.m_pRecentFileList)[4].str(), "/m/older.tst") << c.storeName;
    }
}

TEST_F(FrameworkTest, ProfileStringsReadBackAndNullValuesRemoveThem)
{
    struct Case {
        const char* registryKey;
    };
    for (const Case c : {Case{"Test Vendor"}, Case{""}}) {
        app->SetRegistryKey(c.registryKey);
        // Nothing is stored under this name yet, so the caller's default comes back.
        EXPECT_EQ(app->GetProfileString("Section", "Entry", "fallback").str(), "fallback") << c.registryKey;
        EXPECT_TRUE(app->WriteProfileString("Section", "Entry", "value"));
        EXPECT_TRUE(app->WriteProfileString("Section", "Other", "kept"));
        EXPECT_EQ(app->GetProfileString("Section", "Entry").str(), "value") << c.registryKey;
        // A null value removes this entry alone; "Other" in the same section is checked below to
        // be still there.
        EXPECT_TRUE(app->WriteProfileString("Section", "Entry", nullptr));
        EXPECT_EQ(app->GetProfileString("Section", "Entry", "gone").str(), "gone") << c.registryKey;
        EXPECT_EQ(app->GetProfileString("Section", "Other").str(), "kept") << c.registryKey;
        // A null entry name removes the whole section, "Other" included.
        EXPECT_TRUE(app->WriteProfileString("Section", nullptr, nullptr));
        EXPECT_EQ(app->GetProfileString("Section", "Other", "gone").str(), "gone") << c.registryKey;
    }
}
