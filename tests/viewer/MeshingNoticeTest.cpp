// The sign of life while the model is meshed: the busy cursor and a note in the status line
// while a new resolution or an opened file is meshed, both gone afterwards, also when the
// meshing fails.
#include <stdexcept>
#include <utility>
#include <vector>

#include "C3DSection.h"
#include "CArchive.h"
#include "CFile.h"
#include "CStatusBar.h"
#include "CWaitCursor.h"
#include "VistrelIds.h"
#include "ViewerTestSupport.h"
#include "WinBackend.h"

namespace viewer_test {
namespace {

using S = ScriptedUiServices;

constexpr const char* kMeshingNote = "Meshing the model...";
constexpr const char* kIdle = "Ready";

// What the user sees at a moment: the busy cursor or not, and the status line.
using Seen = std::pair<bool, std::string>;

// A section whose rebuild notes what the user sees meanwhile, and can fail.
class WatchedSection : public C3DSection {
public:
    explicit WatchedSection(std::function<Seen()> look) : m_look(std::move(look)) {}
    bool Update(bool force) override
    {
        seen.push_back(m_look());
        if (fails) throw std::runtime_error("meshing failed");
        return C3DSection::Update(force);
    }
    std::vector<Seen> seen;
    bool fails = false;

private:
    std::function<Seen()> m_look;
};

// Notes what the user sees each time the cursor changes.
class CursorWatch : public win::IWindowBackend {
public:
    explicit CursorWatch(std::function<Seen()> look) : m_look(std::move(look)) {}
    void WaitCursorChanged(bool) override { seen.push_back(m_look()); }
    std::vector<Seen> seen;

private:
    std::function<Seen()> m_look;
};

class MeshingSign : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        Start();
    }
    Seen Look() const { return {win::IsWaitCursorShown(), Frame()->GetStatusBar()->GetPaneText(0).str()}; }
    // A section of the model that watches its rebuild; the model owns it.
    WatchedSection& AddWatchedSection()
    {
        auto* section = new WatchedSection([this] { return Look(); });
        Model()->AddSection(section, -1);
        return *section;
    }
    void ChangeResolution()
    {
        ui.dialogScripts.push_back({S::SetText(IDC_SIMPLEX_PER_DIM, "7"), S::Press(IDOK)});
        Command(ID_VIEW_OPTIONS);
    }
};

TEST_F(MeshingSign, ANewResolutionIsMeshedUnderTheBusyCursorWithANote)
{
    WatchedSection& section = AddWatchedSection();
    ChangeResolution();
    EXPECT_EQ(section.seen, (std::vector<Seen>{{true, kMeshingNote}}));
    EXPECT_EQ(Look(), Seen(false, kIdle));
}

TEST_F(MeshingSign, AFailedMeshingGivesTheCursorAndTheStatusLineBack)
{
    WatchedSection& section = AddWatchedSection();
    section.fails = true;
    EXPECT_THROW(ChangeResolution(), std::runtime_error);
    ASSERT_EQ(section.seen.size(), 1u) << "the rebuild ran";
    EXPECT_EQ(Look(), Seen(false, kIdle));
}

// The note spans the wait: it is up when the cursor turns busy and still up when it comes back.
TEST_F(MeshingSign, AnOpenedModelIsMeshedUnderTheBusyCursorWithANote)
{
    AddWatchedSection().SetResolution(3);
    const std::string path = m_folder + "/model.glm";
    ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    CursorWatch watch([this] { return Look(); });
    win::IWindowBackend* previous = win::SetWindowBackend(&watch);
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        Doc()->Serialize(ar);
    }
    win::SetWindowBackend(previous);
    EXPECT_GT(Model()->GetSectionCount(), 0);
    EXPECT_EQ(watch.seen, (std::vector<Seen>{{true, kMeshingNote}, {false, kMeshingNote}}));
    EXPECT_EQ(Look(), Seen(false, kIdle));
}

}  // namespace
}  // namespace viewer_test
