// A container's IPersistPropertyBag::Load into a control that has already read its model: a new
// ModelPath is read as a put of it is, or refused with nothing changed; the same path reads
// nothing. Whatever the order, Save writes the model shown to the file ModelPath names, and never
// writes over a file the first view could not read.
// The same source is built once per build.
#include <optional>

#include "ModelViewCtlFixture.h"

namespace control_view {
namespace {

constexpr LONG kBagColour = 0x123456;

class PropertyBagLoadTest : public ModelViewCtlTest {
protected:
    // How the control came to hold the model of path before the container's Load.
    struct Holding {
        const char* name;
        std::function<void(PropertyBagLoadTest&, const fs::path&)> hold;
    };

    static std::vector<Holding> Holdings()
    {
        return {
            {"a put of ModelPath", [](PropertyBagLoadTest& t, const fs::path& path) {
                 t.Make();
                 ASSERT_EQ(DispatchPut(t.m_ctl, DISPID_MODELPATH, MakeVariantString(path.c_str())), S_OK);
             }},
            {"IHostWindow::Attach and a paint", [](PropertyBagLoadTest& t, const fs::path& path) {
                 t.Make(path.string());
                 ASSERT_EQ(t.AttachToHost(), S_OK);
                 t.RepaintHost();
             }},
            {"a put, then IHostWindow::Attach and a paint", [](PropertyBagLoadTest& t, const fs::path& path) {
                 t.Make();
                 ASSERT_EQ(DispatchPut(t.m_ctl, DISPID_MODELPATH, MakeVariantString(path.c_str())), S_OK);
                 ASSERT_EQ(t.AttachToHost(), S_OK);
                 t.RepaintHost();
             }},
        };
    }

    fs::path CopySample(const char* sample, const char* name)
    {
        const fs::path path = m_folder / name;
        fs::copy_file(fs::path(VISTREL_MODELS_DIR) / sample, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // The file at path holds contents, or is missing for none.
    static void PlaceFile(const fs::path& path, const std::optional<std::string>& contents)
    {
        fs::remove(path);
        if (contents) std::ofstream(path, std::ios::binary) << *contents;
    }

    static void Write(CPropertyBag& bag, const char* name, VARIANT value)
    {
        EXPECT_EQ(bag.Write(Utf16FromUtf8(name).c_str(), &value), S_OK);
        VariantClear(&value);
    }

    // A bag as a container keeps it: the path, and display properties other than the defaults.
    // The sample models show their local axes, so that a model read with this bag saves back
    // to the same bytes.
    static void FillBag(CPropertyBag& bag, const fs::path& modelPath)
    {
        Write(bag, "ModelPath", MakeVariantString(modelPath.c_str()));
        Write(bag, "ShowGlobalAxes", MakeVariantBool(true));
        Write(bag, "ShowLocalAxes", MakeVariantBool(true));
        Write(bag, "ZNBackColor", MakeVariantLong(kBagColour));
        Write(bag, "RenderSolid", MakeVariantBool(false));
    }

    HRESULT Load(CPropertyBag& bag)
    {
        IPersistPropertyBag* persist = Query<IPersistPropertyBag>(static_cast<IDispatch*>(m_ctl), IID_IPersistPropertyBag);
        const HRESULT hr = persist->Load(&bag, nullptr);
        persist->Release();
        return hr;
    }

    // The ModelPath the container's next IPersistPropertyBag::Save gets.
    std::string SavedModelPath()
    {
        IPersistPropertyBag* persist = Query<IPersistPropertyBag>(static_cast<IDispatch*>(m_ctl), IID_IPersistPropertyBag);
        CPropertyBag bag;
        EXPECT_EQ(persist->Save(&bag, FALSE, TRUE), S_OK);
        persist->Release();
        const VARIANT* path = bag.Find("ModelPath");
        return path != nullptr && path->vt == VT_BSTR ? StringFromBstr(path->bstrVal) : std::string();
    }

    std::string ModelPath()
    {
        VARIANT path = DispatchGet(m_ctl, DISPID_MODELPATH);
        std::string text = StringFromBstr(path.bstrVal);
        VariantClear(&path);
        return text;
    }

    // A new control that loads the bag of FillBag before anything else.
    void LoadFirst(const fs::path& path)
    {
        Make();
        CPropertyBag bag;
        FillBag(bag, path);
        EXPECT_EQ(Load(bag), S_OK);
    }

    // The picture of the model of path as a control shows it that loads the bag of FillBag
    // before anything else, then is attached and painted: the container's usual order.
    DrawableImage ShownAfterLoadingFirst(const fs::path& path)
    {
        LoadFirst(path);
        EXPECT_EQ(AttachToHost(), S_OK);
        RepaintHost();
        DrawableImage image = PresentedImage(m_host);
        Discard();
        return image;
    }

    // The texts the kernel tells the user while action runs.
    static std::vector<std::string> Told(const std::function<void()>& action)
    {
        std::vector<std::string> told;
        const KernelMessageSink previous = SetKernelMessageSink([&](LPCSTR text) { told.emplace_back(text); });
        action();
        SetKernelMessageSink(previous);
        return told;
    }

    // The control's picture, shown on the host's window when it has no view yet.
    DrawableImage Shown()
    {
        if (!m_ctl->IsViewCreated()) {
            EXPECT_EQ(AttachToHost(), S_OK);
        }
        RepaintHost();
        return PresentedImage(m_host);
    }
};

// The cube held, the revolution's path loaded: the revolution is shown, ModelPath and the
// container's bag name it, and Save writes it back to its own file, leaving the cube's alone.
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
        SCOPED_TRACE(holding.name);
        holding.hold(*this, cube);
        const CSection* cubeSection = m_ctl->Model().GetSection(0);
        CPropertyBag bag;
        FillBag(bag, revolution);

        ASSERT_EQ(Load(bag), S_OK);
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

// A model file the first view cannot read, and how the control came to show it.
class UnreadModelPathTest : public PropertyBagLoadTest {
protected:
    struct Unreadable {
        const char* name;
        std::optional<std::string> contents;  // none: no such file
    };
    static std::vector<Unreadable> Unreadables() { return {{"random bytes", RandomBytes(4096)}, {"a missing file", std::nullopt}}; }

    struct FirstView {
        const char* name;
        std::function<void(UnreadModelPathTest&, const fs::path&)> show;
    };
    static std::vector<FirstView> FirstViews()
    {
        return {
            {"a Load, then the first draw on its own window", [](UnreadModelPathTest& t, const fs::path& path) {
                 t.LoadFirst(path);
                 t.ShowInOwnWindow(60, 50);
             }},
            {"a Load, then IHostWindow::Attach", [](UnreadModelPathTest& t, const fs::path& path) {
                 t.LoadFirst(path);
                 EXPECT_EQ(t.AttachToHost(), S_OK);
             }},
            {"the path it was made with, then the first draw windowless", [](UnreadModelPathTest& t, const fs::path& path) {
                 t.Make(path.string());
                 LentDC lent(60, 50);
                 t.DrawWindowless(lent);
             }},
        };
    }

    // The unreadable file in place and the control's first view of it, which fails to read it.
    void ShowUnreadable(const FirstView& view, const Unreadable& unreadable)
    {
        PlaceFile(m_unreadable, unreadable.contents);
        const std::vector<std::string> told = Told([&] { view.show(*this, m_unreadable); });
        EXPECT_EQ(told.size(), 1u) << "the file routine tells the user";
        ASSERT_TRUE(m_ctl->IsViewCreated());
        EXPECT_EQ(m_ctl->Model().GetSectionCount(), 0) << "nothing read";
    }

    void ExpectUnreadableKept(const Unreadable& unreadable)
    {
        ASSERT_EQ(fs::exists(m_unreadable), unreadable.contents.has_value());
        if (unreadable.contents) {
            EXPECT_TRUE(ReadAll(m_unreadable) == *unreadable.contents) << "the file's bytes as they were";
        }
    }

    // Save told the user it kept the file, naming it, and wrote nothing.
    void ExpectSaveRefused(const Unreadable& unreadable)
    {
        BOOL saved = TRUE;
        const std::vector<std::string> told = Told([&] { saved = m_ctl->Save(); });
        EXPECT_FALSE(saved);
        EXPECT_EQ(told, std::vector<std::string>{" Could not save model \n" + m_unreadable.string() +
                                                 "\nThe file could not be read, so it is kept as it is."});
        ExpectUnreadableKept(unreadable);
    }

    // Save writes the model held to path: the file is made again, with the model's bytes.
    void ExpectSaveWrites(const fs::path& path)
    {
        fs::remove(path);
        EXPECT_TRUE(m_ctl->Save());
        const fs::path held = m_folder / "held.glm";
        ASSERT_TRUE(m_ctl->Model().SerializeFile(held.c_str(), true));
        EXPECT_TRUE(fs::exists(path) && ReadAll(path) == ReadAll(held)) << "the model held written there";
    }

    void SetUp() override
    {
        PropertyBagLoadTest::SetUp();
        m_unreadable = m_folder / "unreadable.glm";
    }

    fs::path m_unreadable;
};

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
