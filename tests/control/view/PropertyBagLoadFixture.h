#pragma once
// What the tests of a container's IPersistPropertyBag::Load share: bags as a container keeps
// them, the ways a control comes to hold a model before the Load, the Load itself and what the
// container reads back, and model files the control cannot read.
#include <optional>

#include "ModelViewCtlFixture.h"

namespace control_view {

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
    static void FillBag(CPropertyBag& bag, const fs::path& modelPath, bool globalAxes = true, bool localAxes = true)
    {
        Write(bag, "ModelPath", MakeVariantString(modelPath.c_str()));
        Write(bag, "ShowGlobalAxes", MakeVariantBool(globalAxes));
        Write(bag, "ShowLocalAxes", MakeVariantBool(localAxes));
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

}  // namespace control_view
