// A container's IPersistPropertyBag::Load into a control that has already read its model: a new
// ModelPath is read as a put of it is, or refused with nothing changed; the same path reads
// nothing. Whatever the order, Save writes the model shown to the file ModelPath names.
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

    // The picture of the model of path as a control shows it that loads the bag of FillBag
    // before anything else, then is attached and painted: the container's usual order.
    DrawableImage ShownAfterLoadingFirst(const fs::path& path)
    {
        Make();
        CPropertyBag bag;
        FillBag(bag, path);
        EXPECT_EQ(Load(bag), S_OK);
        EXPECT_EQ(AttachToHost(), S_OK);
        RepaintHost();
        DrawableImage image = PresentedImage(m_host);
        Discard();
        return image;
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
            fs::remove(other);
            if (unreadable.contents) std::ofstream(other, std::ios::binary) << *unreadable.contents;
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

            std::vector<std::string> told;
            const KernelMessageSink previous = SetKernelMessageSink([&](LPCSTR text) { told.emplace_back(text); });
            const HRESULT hr = Load(bag);
            SetKernelMessageSink(previous);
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

}  // namespace
}  // namespace control_view
