// A host that reaches the model before the first view: Save, SaveAs, GetModel and what it leads
// to read the file ModelPath names first, once, as the first view would, so the host gets the
// file's model and a save writes that model back, not an empty one. A file that could not be read
// is kept, under any of its names.
// The same source is built once per build.
#include "PropertyBagLoadFixture.h"

namespace control_view {
namespace {

class ModelReadOnFirstNeedTest : public UnreadModelPathTest {
protected:
    using Self = ModelReadOnFirstNeedTest;

    HRESULT InitNew()
    {
        IPersistPropertyBag* persist = Query<IPersistPropertyBag>(static_cast<IDispatch*>(m_ctl), IID_IPersistPropertyBag);
        const HRESULT hr = persist->InitNew();
        persist->Release();
        return hr;
    }

    // A model file's model as the control saves it with its axes properties: two files hold the
    // same model when these bytes agree.
    std::string SavedModelOf(const fs::path& file)
    {
        CModel model;
        EXPECT_TRUE(model.SerializeFile(file.c_str(), false)) << file;
        model.ShowGlobalAxes(m_ctl->m_bShowGlobalAxes != 0);
        model.SetLocalAxes(m_ctl->m_bShowLocalAxes != 0, false);
        return SavedBytes(model);
    }

    std::string SavedBytes(CModel& model)
    {
        const fs::path saved = m_folder / "saved.glm";
        EXPECT_TRUE(model.SerializeFile(saved.c_str(), true));
        return ReadAll(saved);
    }

    // The sections the host reaches through IModel and ISection are those of the file's model.
    void ExpectSectionsOf(const fs::path& file)
    {
        CModel expected;
        ASSERT_TRUE(expected.SerializeFile(file.c_str(), false));
        IModel* model = ModelOf();
        int count = -1;
        EXPECT_EQ(model->GetSectionCount(&count), S_OK);
        EXPECT_EQ(count, expected.GetSectionCount());
        EXPECT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            ISection* section = nullptr;
            ASSERT_EQ(model->GetSection(i, &section), S_OK);
            int resolution = -1;
            int children = -1;
            EXPECT_EQ(section->GetGeomResolution(&resolution), S_OK);
            EXPECT_EQ(section->GetChildCount(&children), S_OK);
            EXPECT_EQ(resolution, expected.GetSection(i)->GetResolution()) << i;
            EXPECT_EQ(children, expected.GetSection(i)->GetChildCount()) << i;
            section->Release();
        }
        model->Release();
    }

    // How the container opened the control: the file its ModelPath names then.
    struct Opening {
        const char* name;
        std::function<fs::path(Self&)> open;
    };
    static std::vector<Opening> Openings()
    {
        return {
            {"a property-bag Load", [](Self& t) {
                 const fs::path path = t.CopySample("Revolution.glm", "a.glm");
                 t.LoadFirst(path);
                 return path;
             }},
            {"InitNew", [](Self& t) {
                 const fs::path path = t.InstallSampleCube();
                 t.m_ctl = new TestControl(&t.m_deleted);
                 EXPECT_EQ(t.InitNew(), S_OK);
                 return path;
             }},
        };
    }

    // What the host does next, before any view.
    struct HostCall {
        const char* name;
        std::function<void(Self&)> call;
    };
    static std::vector<HostCall> HostCalls()
    {
        return {
            {"Save", [](Self& t) { EXPECT_TRUE(t.m_ctl->Save()); }},
            {"SaveAs another file", [](Self& t) {
                 const fs::path copy = t.m_folder / "copy.glm";
                 EXPECT_TRUE(t.m_ctl->SaveAs(copy.c_str()));
                 EXPECT_TRUE(t.SavedModelOf(copy) == t.SavedModelOf(t.m_original)) << "the copy holds the file's model";
             }},
            {"GetModel and its sections", [](Self& t) { t.ExpectSectionsOf(t.m_original); }},
            {"UpdateSurface", [](Self& t) { EXPECT_TRUE(t.m_ctl->UpdateSurface()); }},
        };
    }

    void SetUp() override
    {
        UnreadModelPathTest::SetUp();
        m_original = m_folder / "original.glm";
    }

    // The file as it was before the host's call.
    fs::path m_original;
};

// The container's usual orders: the control opened, the host's call, then the first view. The
// file keeps its model, the host gets it, and the view shows it without reading it again.
TEST_F(ModelReadOnFirstNeedTest, AHostBeforeTheFirstViewGetsTheFilesModelAndAnySaveWritesIt)
{
    for (const Opening& opening : Openings()) {
        for (const HostCall& call : HostCalls()) {
            SCOPED_TRACE(std::string(opening.name) + ", then " + call.name);
            const fs::path file = opening.open(*this);
            fs::copy_file(file, m_original, fs::copy_options::overwrite_existing);

            EXPECT_TRUE(Told([&] { call.call(*this); }).empty());
            EXPECT_TRUE(SavedModelOf(file) == SavedModelOf(m_original)) << "the file keeps its model";
            EXPECT_TRUE(SavedBytes(m_ctl->Model()) == SavedModelOf(m_original)) << "the control holds it";
            const CSection* first = m_ctl->Model().GetSectionCount() > 0 ? m_ctl->Model().GetSection(0) : nullptr;

            EXPECT_TRUE(Told([&] { EXPECT_EQ(AttachToHost(), S_OK); }).empty());
            RepaintHost();
            EXPECT_EQ(m_ctl->Model().GetSectionCount() > 0 ? m_ctl->Model().GetSection(0) : nullptr, first)
                << "the first view reads nothing again";
            const COLORREF background = m_ctl->Engine().GetBackgroundColor().GetColorRef();
            EXPECT_GT(CountNotColour(PresentedImage(m_host), background), 50) << "and shows the model";
            Discard();
        }
    }
}

// However the host names the file the control could not read, SaveAs refuses it as Save does and
// keeps it; ModelPath goes on naming it. Also when the failed read was the host's own call.
TEST_F(ModelReadOnFirstNeedTest, SaveAsKeepsAFileTheControlCouldNotReadUnderAnyOfItsNames)
{
    struct Reading {
        const char* name;
        std::function<void(const fs::path&)> read;
        size_t told;  // the read's message, and a refusal of the host's Save
    };
    std::vector<Reading> readings;
    for (const FirstView& view : FirstViews()) {
        readings.push_back({view.name, [this, show = view.show](const fs::path& path) { show(*this, path); }, 1});
    }
    readings.push_back({"a Load, then Save before any view", [this](const fs::path& path) {
                            LoadFirst(path);
                            EXPECT_FALSE(m_ctl->Save());
                        },
                        2});
    struct Spelling {
        const char* name;
        std::function<fs::path()> spell;
    };
    const Spelling spellings[] = {
        {"the same path", [this] { return m_unreadable; }},
        {"through another folder and ..", [this] {
             fs::create_directories(m_folder / "sub");
             return m_folder / "sub" / ".." / m_unreadable.filename();
         }},
        {"a symbolic link", [this] {
             const fs::path link = m_folder / "link.glm";
             fs::remove(link);
             fs::create_symlink(m_unreadable, link);
             return link;
         }},
    };
    for (const Reading& reading : readings) {
        for (const Unreadable& unreadable : Unreadables()) {
            for (const Spelling& spelling : spellings) {
                SCOPED_TRACE(std::string(reading.name) + ", " + unreadable.name + ", " + spelling.name);
                PlaceFile(m_unreadable, unreadable.contents);
                EXPECT_EQ(Told([&] { reading.read(m_unreadable); }).size(), reading.told);
                EXPECT_EQ(m_ctl->Model().GetSectionCount(), 0) << "nothing read";
                const fs::path spelled = spelling.spell();

                BOOL saved = TRUE;
                const std::vector<std::string> told = Told([&] { saved = m_ctl->SaveAs(spelled.c_str()); });
                EXPECT_FALSE(saved);
                EXPECT_EQ(told, std::vector<std::string>{" Could not save model \n" + spelled.string() +
                                                         "\nThe file could not be read, so it is kept as it is."});
                ExpectUnreadableKept(unreadable);
                EXPECT_EQ(ModelPath(), m_unreadable.string());
                ExpectSaveRefused(unreadable);
                if (!m_ctl->IsViewCreated()) {
                    EXPECT_TRUE(Told([&] { EXPECT_EQ(AttachToHost(), S_OK); }).empty()) << "the first view reads nothing again";
                }
                Discard();
            }
        }
    }
}

}  // namespace
}  // namespace control_view
