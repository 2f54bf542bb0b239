// The model's own operations and its COM face: sections and the current section, the empty
// model, IModel and the viewer model's second entry, and whole-file saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "C3DModel.h"
#include "CArchiveException.h"
#include "CModel.h"
#include "ClipPlane.h"
#include "IClipPlane.h"
#include "FileSizeLimit.h"
#include "LockedFolderWithoutRoom.h"
#include "ModelTestSupport.h"
#include "PermissionsApply.h"
#include "Section.h"

// A section whose record cannot be written: the archive fails half way through a save.
class UnwritableSection : public Section2D {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(0x12345678u);
            throw CArchiveException(CArchiveException::genericException);
        }
        Section2D::Serialize(ar);
    }
};

namespace {

using model_test::Bytes;

class ModelTest : public model_test::ModelFileTestBase {};

TEST_F(ModelTest, AnEmptyModelIsAUnitSolidBoxWithNothingToUpdate)
{
    CModel model;
    CViewVolume box;
    model.GetBoundingBox(box);
    CViewVolume unit;
    unit.SetUnit();
    EXPECT_TRUE(box.IsEqual(unit));
    EXPECT_TRUE(model.IsSolid());
    EXPECT_EQ(model.GetModelFace()->UpdateSurface(), S_OK);
    EXPECT_EQ(model.GetAxesFrame().arrowStyle, CAxesFrame::kConeHeads);
}

TEST_F(ModelTest, AddSectionAppendsInsertsAndMakesTheSectionCurrent)
{
    CModel model;
    model.AddSection(nullptr, -1);
    ASSERT_EQ(model.GetSectionCount(), 1);
    CSection* first = model.GetSection(0);
    EXPECT_EQ(first->GetRuntimeClass(), RUNTIME_CLASS(CSection));
    EXPECT_EQ(model.GetCurrentSection(), first);
    auto* inserted = new Section2D;
    model.AddSection(inserted, 0);
    ASSERT_EQ(model.GetSectionCount(), 2);
    EXPECT_EQ(model.GetSection(0), inserted);
    EXPECT_EQ(model.GetSection(1), first);
    EXPECT_EQ(model.GetCurrentSection(), inserted);
    EXPECT_EQ(model.GetPersistentSectionCount(), 2);
    model.DeleteContents();
    EXPECT_EQ(model.GetSectionCount(), 0);
    EXPECT_EQ(model.GetCurrentSection(), nullptr);
}

TEST_F(ModelTest, SetLocalAxesCanLeaveTheCurrentSectionsOwnFlag)
{
    CModel model;
    auto* parent = new Section2D;
    auto* child = new Section2D;
    ASSERT_TRUE(parent->AddChild(child));
    parent->SetShowLocalAxes(false);
    child->SetShowLocalAxes(false);
    model.AddSection(parent, -1);
    model.SetLocalAxes(true, true);
    EXPECT_FALSE(parent->IsShowLocalAxes());
    EXPECT_TRUE(child->IsShowLocalAxes());
    EXPECT_TRUE(model.GetLocalAxes());
    model.SetLocalAxes(true, false);
    EXPECT_TRUE(parent->IsShowLocalAxes());
}

TEST_F(ModelTest, IModelAnswersItsOwnAndIUnknownOnly)
{
    CModel model;
    IModel* face = model.GetModelFace();
    void* out = &model;
    EXPECT_EQ(face->QueryInterface(IID_IModel, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->QueryInterface(IID_IClipArray, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(face->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, face);
    EXPECT_EQ(model.GetRefCount(), 2);
    EXPECT_EQ(face->Release(), 1u);
    int count = -1;
    EXPECT_EQ(face->GetSectionCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(face->GetSectionCount(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(ModelTest, GetSectionChecksTheIndexAndAsksTheSection)
{
    CModel model;
    model.AddSection(new Section2D, -1);
    ISection* section = nullptr;
    EXPECT_EQ(model.GetModelFace()->GetSection(-1, &section), DISP_E_BADINDEX);
    EXPECT_EQ(model.GetModelFace()->GetSection(1, &section), DISP_E_BADINDEX);
    // A flat section is no kind that answers ISection.
    EXPECT_EQ(model.GetModelFace()->GetSection(0, &section), E_NOINTERFACE);
    EXPECT_EQ(section, nullptr);
}

TEST_F(ModelTest, TheViewerModelLeadsOnToTheCurrentSection)
{
    C3DModel model;
    IUnknown* entry = model.GetUnknownFace();
    void* out = nullptr;
    EXPECT_EQ(entry->QueryInterface(IID_I3DObject, &out), E_NOINTERFACE);
    EXPECT_EQ(entry->QueryInterface(IID_I3DObject, nullptr), DISP_E_PARAMNOTOPTIONAL);
    auto* section = new Section2D;
    model.AddSection(section, -1);
    ASSERT_EQ(entry->QueryInterface(IID_I3DObject, &out), S_OK);
    EXPECT_EQ(out, section->Get3DObjectFace());
    section->Release();
    ASSERT_EQ(entry->QueryInterface(IID_IModel, &out), S_OK);
    EXPECT_EQ(out, model.GetModelFace());
    model.Release();
    model.Update(false);
    EXPECT_EQ(model.GetCurrentSection(), nullptr);
    EXPECT_EQ(entry->QueryInterface(IID_I3DObject, &out), E_NOINTERFACE);
}

TEST_F(ModelTest, SavingIntoAMissingFolderIsRefusedWithTheMessage)
{
    CModel model;
    const std::string path = (folder / "no such folder" / "model.glm").string();
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    EXPECT_EQ(model.GetModelFace()->Save(text.data()), HR_CHANGE_REFUSED);
    EXPECT_EQ(messages, std::vector<std::string>{" Could not create file \n" + path + "\nRefused by the folder " +
                                                 (folder / "no such folder").string() + ": No such file or directory"});
    EXPECT_EQ(model.GetModelFace()->Save(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(ModelTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    const Bytes old = {1, 2, 3, 4, 5};
    const CString path = WriteFile("model.glm", old);
    CModel model;
    model.AddSection(new UnwritableSection, -1);
    EXPECT_FALSE(model.SerializeFile(path, true));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(model_test::ReadBytes(folder / "model.glm"), old);
    // Nothing is left beside it either.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1);
}

// The file on disk stays what it was: a read-only model is refused with the message the user
// gets for any file that cannot be created, and the file's refusal under it; a private one stays
// private.
TEST_F(ModelTest, ASaveRefusesAReadOnlyModelAndKeepsAPrivateOnePrivate)
{
    namespace fs = std::filesystem;
    const Bytes old = {1, 2, 3, 4, 5};
    std::string readOnly(WriteFile("read-only.glm", old).GetString());
    fs::permissions(folder / "read-only.glm", fs::perms::owner_read | fs::perms::group_read);
    CModel model;
    EXPECT_EQ(model.GetModelFace()->Save(readOnly.data()), HR_CHANGE_REFUSED);
    EXPECT_EQ(messages, std::vector<std::string>{" Could not create file \n" + readOnly +
                                                 "\nRefused by the file: Permission denied"});
    EXPECT_EQ(model_test::ReadBytes(folder / "read-only.glm"), old);

    messages.clear();
    const CString privateModel = WriteFile("private.glm", old);
    fs::permissions(folder / "private.glm", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(model.SerializeFile(privateModel, true));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fs::status(folder / "private.glm").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(model_test::ReadBytes(folder / "private.glm").size(), 34u);
}

TEST_F(ModelTest, ASaveReplacesTheOldFileWhole)
{
    const CString path = WriteFile("model.glm", Bytes(500, 0xAB));
    CModel model;
    ASSERT_TRUE(model.SerializeFile(path, true));
    EXPECT_EQ(model_test::ReadBytes(folder / "model.glm").size(), 34u);
    EXPECT_TRUE(messages.empty());
}

// The user's own file in a folder the user may not write: the folder refuses a new file beside
// it, so the model is written into the file itself, as any plain save would.
TEST_F(ModelTest, AWritableFileInAReadOnlyFolderIsSavedInPlace)
{
    namespace fs = std::filesystem;
    fs::create_directory(folder / "shared");
    const CString path = WriteFile("shared/model.glm", Bytes(500, 0xAB));
    fs::permissions(folder / "shared", fs::perms::owner_read | fs::perms::owner_exec);
    CModel model;
    bool saved = false;
    {
        const PermissionsApply bitsBindEveryone;
        saved = model.SerializeFile(path, true);
    }
    fs::permissions(folder / "shared", fs::perms::owner_all);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(model_test::ReadBytes(folder / "shared" / "model.glm").size(), 34u);
}

// A save in place that finds no room for the model's 34 bytes, or that would have to write over
// a file longer than the room, is refused and told, and the file keeps its old bytes and length.
// The same where a write past the file size limit would end the process, as it ends a host that
// left the limit's signal as the system has it: the save never reaches past the limit, and the
// host goes on. Each save is made in a child, which tells how it ended.
TEST_F(ModelTest, ASaveInPlaceWithoutRoomLeavesTheFileAsItWas)
{
    namespace fs = std::filesystem;
    using Past = FileSizeLimit::Past;
    struct Case {
        const char* what;
        std::size_t oldLength;
        rlim_t sizeLimit;
        Past past;  // what a write past the limit meets
    };
    const Case cases[] = {
        {"no room for the longer model", 10, 10, Past::kFails},
        {"no room over a longer file", 500, 8, Past::kFails},
        {"no room over a longer file, in a host a write past the limit would end", 500, 20, Past::kEndsTheProcess},
    };
    fs::create_directory(folder / "shared");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes old(c.oldLength);
        for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 7 + 1);
        const CString path = WriteFile("shared/model.glm", old);
        EXPECT_EXIT(
            {
                CModel model;
                bool saved = false;
                {
                    const LockedFolderWithoutRoom locked(folder / "shared", c.sizeLimit, c.past);
                    saved = model.SerializeFile(path, true);
                }
                std::fprintf(stderr, "[%s] %zu told: %s\n", saved ? "saved" : "refused", messages.size(),
                             messages.empty() ? "nothing" : messages.front().c_str());
                ::_exit(0);
            },
            testing::ExitedWithCode(0), "\\[refused\\] 1 told: .*File too large");
        EXPECT_EQ(model_test::ReadBytes(folder / "shared" / "model.glm"), old);
    }
}

// A host shares a plane through COM between two frames: the model's list, and with it the
// disc, has the plane in the very next frame rather than after the next save.
TEST_F(ModelTest, APlaneSharedThroughComIsListedForTheNextDraw)
{
    CModel model;
    auto* section = new Section2D;
    model.AddSection(section, -1);
    IClipPlane* plane = nullptr;
    ASSERT_EQ(section->GetClipArrayFace()->GetClipPlane(1, &plane), S_OK);
    ASSERT_EQ(plane->Share(TRUE), S_OK);
    ClipPlane* shared = section->GetClipPlane(1).GetEffective();
    ASSERT_NE(shared, &section->GetClipPlane(1));

    model.DrawClipPlanes(nullptr);
    ASSERT_EQ(model.GetSharedClipPlanes().GetCount(), 1);
    EXPECT_EQ(model.GetSharedClipPlanes().GetHead(), shared);

    ASSERT_EQ(plane->Share(FALSE), S_OK);
    model.DrawClipPlanes(nullptr);
    EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0) << "a plane no longer shared is no longer listed";
    plane->Release();
}

}  // namespace
