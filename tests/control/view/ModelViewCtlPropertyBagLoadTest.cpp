// A container's IPersistPropertyBag::Load into a control that has already read its model: a new
// ModelPath is read as a put of it is, or refused with nothing changed; the same path reads
// nothing. Whatever the order, Save writes the model shown to the file ModelPath names, and never
// writes over a file the first view could not read.
// The same source is built once per build.
#include "PropertyBagLoadFixture.h"

namespace control_view {
namespace {

// The cube held, the revolution's path loaded: the revolution is shown, ModelPath and the
// container's bag name it, and Save writes it back to its own file, leaving the cube's alone.
// A Load that fails once the new model was read cannot put the cube back: it finishes with the
// revolution and every display property of the bag, answers success, and tells the message sink.
TEST_F(PropertyBagLoadTest, AnotherModelPathIsReadAndSaveWritesEachModelToItsOwnFile)
{
    const fs::path cube = CopySample("Cube.glm", "a.glm");
    const fs::path revolution = CopySample("Revolution.glm", "b.glm");
    const std::string cubeBytes = ReadAll(cube);
    const std::string revolutionBytes = ReadAll(revolution);
    ASSERT_FALSE(cubeBytes == revolutionBytes);
    const DrawableImage revolutionShown = ShownAfterLoadingFirst(revolution);
    ASSERT_FALSE(ShownAfterLoadingFirst(cube).rgba == revolutionShown.rgba) << "the pictures tell the models apart";
    for (const Holding& holding : Holdings()) {
        for (const bool failAfterRead : {false, true}) {
            SCOPED_TRACE(std::string(holding.name) + (failAfterRead ? ", failing after the read" : ""));
            holding.hold(*this, cube);
            const CSection* cubeSection = m_ctl->Model().GetSection(0);
            CPropertyBag bag;
            FillBag(bag, revolution);
            m_sink.reports.clear();
            m_ctl->failAfterModelPathRead = failAfterRead;
            const HRESULT loaded = Load(bag);
            m_ctl->failAfterModelPathRead = false;

            ASSERT_EQ(loaded, S_OK);
            EXPECT_EQ(m_sink.reports.size(), failAfterRead ? 1u : 0u);
            EXPECT_EQ(ModelPath(), revolution.string());
            EXPECT_EQ(SavedModelPath(), revolution.string());
            ASSERT_GT(m_ctl->Model().GetSectionCount(), 0);
            EXPECT_NE(m_ctl->Model().GetSection(0), cubeSection) << "the model read again";
            EXPECT_TRUE(m_ctl->Model().IsGlobalAxesShown()) << "with the bag's axes flag";
            EXPECT_EQ(m_ctl->Model().GetRenderMode(), 4) << "and the bag's wire frame";
            EXPECT_EQ(m_ctl->Engine().GetBackgroundColor().GetColorRef(), static_cast<COLORREF>(kBagColour));
            EXPECT_FALSE(m_ctl->IsModified()) << "as loaded";
            EXPECT_TRUE(Shown().rgba == revolutionShown.rgba) << "the view shows the revolution";

            EXPECT_TRUE(m_ctl->Save());
            EXPECT_TRUE(ReadAll(revolution) == revolutionBytes) << "the revolution written back to its own file";
            EXPECT_TRUE(ReadAll(cube) == cubeBytes) << "the cube's file untouched";
            Discard();
        }
    }
}

// A Load whose model file cannot be read answers a failure and changes nothing: not the model,
// not ModelPath, not the bag's other properties, so that the properties the container saves next
// describe the model still shown. Save writes that model to its own file.
TEST_F(PropertyBagLoadTest, AModelPathThatCannotBeReadFailsTheLoadAndChangesNothing)
{
    struct Unreadable {
        const char* name;
        std::optional<std::string> contents;  // none: no such file
        bool modelPathThrows;
    };
    const Unreadable unreadables[] = {
        {"a missing file", std::nullopt, false},
        {"random bytes", RandomBytes(4096), false},
        {"a read that throws", std::string("never read"), true},
    };
    const fs::path cube = CopySample("Cube.glm", "a.glm");
    const fs::path other = m_folder / "unreadable.glm";
    for (const Holding& holding : Holdings()) {
        for (const Unreadable& unreadable : unreadables) {
            SCOPED_TRACE(std::string(holding.name) + ", " + unreadable.name);
            PlaceFile(other, unreadable.contents);
            holding.hold(*this, cube);
            TestControl& ctl = *m_ctl;
            const CSection* cubeSection = ctl.Model().GetSection(0);
            const int sections = ctl.Model().GetSectionCount();
            ASSERT_TRUE(ctl.Save());
            const std::string heldBytes = ReadAll(cube);
            ctl.SetModifiedFlag(FALSE);
            ctl.failModelPath = unreadable.modelPathThrows;
            CPropertyBag bag;
            FillBag(bag, other);

            HRESULT hr = S_OK;
            const std::vector<std::string> told = Told([&] { hr = Load(bag); });
            ctl.failModelPath = false;

            EXPECT_EQ(hr, E_FAIL);
            EXPECT_EQ(told.size(), unreadable.modelPathThrows ? 0u : 1u) << "the file routine tells the user";
            EXPECT_EQ(ModelPath(), cube.string());
            EXPECT_EQ(SavedModelPath(), cube.string());
            EXPECT_EQ(ctl.Model().GetSectionCount(), sections);
            EXPECT_EQ(ctl.Model().GetSection(0), cubeSection) << "the model kept";
            EXPECT_EQ(ctl.m_bShowGlobalAxes, FALSE);
            EXPECT_EQ(ctl.m_bShowLocalAxes, FALSE);
            EXPECT_FALSE(ctl.Model().IsGlobalAxesShown());
            EXPECT_EQ(ctl.m_bRenderSolid, TRUE);
            EXPECT_EQ(ctl.Model().GetRenderMode(), 1);
            EXPECT_EQ(ctl.m_lZNBackColor, 0xCCFFCC);
            EXPECT_EQ(ctl.Engine().GetBackgroundColor().GetColorRef(), 0xCCFFCCu);
            EXPECT_FALSE(ctl.IsModified());

            EXPECT_TRUE(ctl.Save());
            EXPECT_TRUE(ReadAll(cube) == heldBytes) << "the cube written to its own file as before";
            EXPECT_EQ(fs::exists(other), unreadable.contents.has_value());
            if (unreadable.contents) {
                EXPECT_TRUE(ReadAll(other) == *unreadable.contents) << "the other file untouched";
            }
            Discard();
        }
    }
}

// The container loads the bag of the model the control holds: nothing is read again, so what
// the host changed through ISection stays; the bag's display properties still apply.
TEST_F(PropertyBagLoadTest, TheHeldModelsOwnPathKeepsTheHostsEdits)
{
    const fs::path cube = CopySample("Cube.glm", "a.glm");
    const std::string cubeBytes = ReadAll(cube);
    for (const Holding& holding : Holdings()) {
        SCOPED_TRACE(holding.name);
        holding.hold(*this, cube);
        CSection* first = m_ctl->Model().GetSection(0);
        const int edited = first->GetResolution() + 3;
        SetFirstSectionResolution(edited);
        CPropertyBag bag;
        FillBag(bag, cube);

        ASSERT_EQ(Load(bag), S_OK);
        ASSERT_EQ(m_ctl->Model().GetSection(0), first) << "not read again from the file";
        EXPECT_EQ(first->GetResolution(), edited);
        EXPECT_EQ(m_ctl->Engine().GetBackgroundColor().GetColorRef(), static_cast<COLORREF>(kBagColour));
        EXPECT_EQ(m_ctl->Model().GetRenderMode(), 4);
        EXPECT_TRUE(ReadAll(cube) == cubeBytes) << "nothing written";
        Discard();
    }
}

// The held file under another spelling of its path or another name of its own is the same file,
// as SaveAs takes it: the Load reads nothing, the host's edits stay, and Save writes them through
// the path loaded. A file of the same bytes that is not the held one is another file, and is read.
TEST_F(PropertyBagLoadTest, TheHeldFileUnderAnyOfItsNamesKeepsTheHostsEdits)
{
    struct Naming {
        const char* name;
        std::function<fs::path(const fs::path& held)> nameOf;
        bool sameFile;
    };
    const Naming namings[] = {
        {"a \".\" folder", [](const fs::path& held) { return held.parent_path() / "." / held.filename(); }, true},
        {"a doubled separator", [](const fs::path& held) {
             return fs::path(held.parent_path().string() + "//" + held.filename().string());
         }, true},
        {"a symbolic link", [](const fs::path& held) {
             const fs::path link = held.parent_path() / "link.glm";
             fs::create_symlink(held.filename(), link);
             return link;
         }, true},
        {"a hard link", [](const fs::path& held) {
             const fs::path link = held.parent_path() / "hard.glm";
             fs::create_hard_link(held, link);
             return link;
         }, true},
        {"a copy", [](const fs::path& held) {
             const fs::path copy = held.parent_path() / "copy.glm";
             fs::copy_file(held, copy);
             return copy;
         }, false},
    };
    for (const Holding& holding : Holdings()) {
        for (const Naming& naming : namings) {
            SCOPED_TRACE(std::string(holding.name) + ", " + naming.name);
            for (const char* name : {"link.glm", "hard.glm", "copy.glm"}) fs::remove(m_folder / name);
            const fs::path cube = CopySample("Cube.glm", "a.glm");
            const std::string cubeBytes = ReadAll(cube);
            const fs::path loaded = naming.nameOf(cube);
            holding.hold(*this, cube);
            CSection* first = m_ctl->Model().GetSection(0);
            const int original = first->GetResolution();
            const int edited = original + 3;
            SetFirstSectionResolution(edited);
            CPropertyBag bag;
            FillBag(bag, loaded);

            ASSERT_EQ(Load(bag), S_OK);
            EXPECT_EQ(ModelPath(), loaded.string());
            ASSERT_GT(m_ctl->Model().GetSectionCount(), 0);
            EXPECT_EQ(m_ctl->Model().GetSection(0) == first, naming.sameFile) << "read again only for another file";
            EXPECT_EQ(m_ctl->Model().GetSection(0)->GetResolution(), naming.sameFile ? edited : original);
            EXPECT_TRUE(ReadAll(cube) == cubeBytes) << "nothing written by the Load";

            ASSERT_TRUE(m_ctl->Save());
            CModel saved;
            ASSERT_TRUE(saved.SerializeFile(loaded.c_str(), false));
            ASSERT_GT(saved.GetSectionCount(), 0);
            EXPECT_EQ(saved.GetSection(0)->GetResolution(), naming.sameFile ? edited : original)
                << "the file loaded holds the model shown";
            Discard();
        }
    }
}

// The container loads the path the control holds with axes flags of its own: the model takes
// them as well as the colour and the render mode, so that what Save writes agrees with what the
// properties read.
TEST_F(PropertyBagLoadTest, TheHeldModelsOwnPathTakesTheBagsAxesFlags)
{
    struct Flags {
        bool global;
        bool local;
    };
    const Flags table[] = {{true, false}, {false, true}, {true, true}};
    const fs::path cube = CopySample("Cube.glm", "a.glm");
    for (const Holding& holding : Holdings()) {
        for (const Flags& flags : table) {
            SCOPED_TRACE(std::string(holding.name) + ", global " + std::to_string(flags.global) + ", local " +
                         std::to_string(flags.local));
            holding.hold(*this, cube);
            CPropertyBag bag;
            FillBag(bag, cube, flags.global, flags.local);

            ASSERT_EQ(Load(bag), S_OK);
            ASSERT_TRUE(m_ctl->Save());
            CModel saved;
            ASSERT_TRUE(saved.SerializeFile(cube.c_str(), false));
            EXPECT_EQ(saved.IsGlobalAxesShown(), flags.global);
            ASSERT_GT(saved.GetSectionCount(), 0);
            for (int i = 0; i < saved.GetSectionCount(); ++i) EXPECT_EQ(saved.GetSection(i)->IsShowLocalAxes(), flags.local) << i;
            Discard();
        }
    }
}

// The container's usual order, create, Load, show: the Load reads nothing, and the first view
// reads the path of the last bag loaded.
TEST_F(PropertyBagLoadTest, ALoadBeforeAnythingWasReadLeavesTheReadToTheFirstView)
{
    const fs::path cube = CopySample("Cube.glm", "a.glm");
    const fs::path revolution = CopySample("Revolution.glm", "b.glm");
    const DrawableImage revolutionShown = ShownAfterLoadingFirst(revolution);
    ASSERT_GT(CountNotColour(revolutionShown, static_cast<COLORREF>(kBagColour)), 50) << "the model drawn";
    EXPECT_TRUE(IsColour(revolutionShown.Pixel(0, 0), static_cast<COLORREF>(kBagColour))) << "on the bag's colour";

    Make(cube.string());
    CPropertyBag first;
    FillBag(first, cube);
    ASSERT_EQ(Load(first), S_OK);
    CPropertyBag second;
    FillBag(second, revolution);
    ASSERT_EQ(Load(second), S_OK);
    EXPECT_EQ(m_ctl->Model().GetSectionCount(), 0) << "nothing read yet";
    EXPECT_EQ(ModelPath(), revolution.string());
    EXPECT_TRUE(Shown().rgba == revolutionShown.rgba);
}

// The model the control holds after the failed read is not the file's: Save keeps the file as it
// was (a missing one stays missing) and tells the user why, while ModelPath and the container's
// bag go on naming the file. SaveAs gives the model a file of its own, which Save then writes.
TEST_F(UnreadModelPathTest, SaveKeepsAFileTheFirstViewCouldNotReadAndSaveAsGivesTheModelAFile)
{
    const fs::path elsewhere = m_folder / "elsewhere.glm";
    for (const FirstView& view : FirstViews()) {
        for (const Unreadable& unreadable : Unreadables()) {
            SCOPED_TRACE(std::string(view.name) + ", " + unreadable.name);
            ShowUnreadable(view, unreadable);

            ExpectSaveRefused(unreadable);
            EXPECT_EQ(ModelPath(), m_unreadable.string());
            EXPECT_EQ(SavedModelPath(), m_unreadable.string()) << "the container keeps its reference to the file";
            ExpectSaveRefused(unreadable);

            fs::remove(elsewhere);
            EXPECT_TRUE(m_ctl->SaveAs(elsewhere.c_str()));
            EXPECT_TRUE(fs::exists(elsewhere));
            EXPECT_EQ(ModelPath(), elsewhere.string());
            ExpectSaveWrites(elsewhere);
            ExpectUnreadableKept(unreadable);
            Discard();
        }
    }
}

// After the failed read, a put of a readable file, or a put or Load of the same path once the
// file can be read, reads it, and Save writes to it again. While the file still cannot be read,
// the same path is refused again and Save still keeps it.
TEST_F(UnreadModelPathTest, ReadingAFileAfterwardsLetsSaveWriteToIt)
{
    struct Reading {
        const char* name;
        bool samePath;
        std::function<HRESULT(const fs::path&)> read;
    };
    const auto put = [this](const fs::path& path) {
        return DispatchPut(m_ctl, DISPID_MODELPATH, MakeVariantString(path.c_str()));
    };
    const auto load = [this](const fs::path& path) {
        CPropertyBag bag;
        FillBag(bag, path);
        return Load(bag);
    };
    const Reading readings[] = {
        {"a put of another file", false, put},
        {"a put of the same path", true, put},
        {"a Load of the same path", true, load},
    };
    for (const FirstView& view : FirstViews()) {
        for (const Unreadable& unreadable : Unreadables()) {
            for (const Reading& reading : readings) {
                SCOPED_TRACE(std::string(view.name) + ", " + unreadable.name + ", " + reading.name);
                const fs::path cube = CopySample("Cube.glm", "a.glm");
                ShowUnreadable(view, unreadable);
                if (reading.samePath) {
                    HRESULT hr = S_OK;
                    EXPECT_EQ(Told([&] { hr = reading.read(m_unreadable); }).size(), 1u);
                    EXPECT_NE(hr, S_OK) << "still unreadable";
                    EXPECT_EQ(ModelPath(), m_unreadable.string());
                    ExpectSaveRefused(unreadable);
                    fs::copy_file(cube, m_unreadable, fs::copy_options::overwrite_existing);
                }
                const fs::path readable = reading.samePath ? m_unreadable : cube;

                ASSERT_EQ(reading.read(readable), S_OK);
                EXPECT_GT(m_ctl->Model().GetSectionCount(), 0) << "the model read";
                EXPECT_EQ(ModelPath(), readable.string());
                ExpectSaveWrites(readable);
                Discard();
            }
        }
    }
}

}  // namespace
}  // namespace control_view
