// Who holds a shared clip plane: each plane that uses it and the model's list, one reference
// each. A plane loaded from a file comes back with exactly those references, and goes with the
// last of its holders; the asan preset's leak check sees any reference nobody gives back.
#include <gtest/gtest.h>

#include "C3DModel.h"
#include "ClipPlane.h"
#include "ModelFileBytes.h"
#include "ModelTestSupport.h"
#include "Section.h"
#include "SharedPlaneRegistry.h"

namespace {

using model_bytes::ModelFile;
using model_test::Bytes;

model_bytes::Section FlatAt(const std::string& name, double x)
{
    model_bytes::Section s;
    s.name = name;
    s.origin[0] = x;
    return s;
}

// Two top-level sections whose plane 0 shares one plane; with a child, the child's plane 3
// shares it too.
ModelFile SharedPlaneFile(bool withChild)
{
    ModelFile file;
    file.sections = {FlatAt("left", -1.0), FlatAt("right", 1.0)};
    if (withChild) {
        file.sections[0].children = {FlatAt("child", -2.0)};
        file.sections[0].children[0].planes[3].shared = 0;
    }
    file.sharedPlanes = {model_bytes::SharedPlane{}};
    for (model_bytes::Section& s : file.sections) s.planes[0].shared = 0;
    return file;
}

// Whether the shared plane of that identifier still exists.
bool Alive(LONG id) { return shared_plane_registry::Find(id) != nullptr; }

class SharedClipPlaneOwnershipTest : public model_test::ModelFileTestBase {
protected:
    static ClipPlane* SharedOf(CModel& m)
    {
        ClipPlane& plane = m.GetSection(0)->GetClipPlane(0);
        return plane.IsShared() ? plane.GetEffective() : nullptr;
    }
};

TEST_F(SharedClipPlaneOwnershipTest, ALoadedPlaneHoldsOneReferencePerUserAndOneForTheModelList)
{
    const struct {
        const char* what;
        bool withChild;
        LONG users;
    } cases[] = {{"two top-level users", false, 2}, {"and a child of one of them", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C3DModel model;
        ASSERT_TRUE(Load(model, model_bytes::Bytes(SharedPlaneFile(c.withChild))));
        ClipPlane* shared = SharedOf(model);
        ASSERT_NE(shared, nullptr);
        const LONG id = shared->GetSharedIdentifier();
        ASSERT_EQ(model.GetSharedClipPlanes().GetCount(), 1);
        EXPECT_EQ(shared->GetRefCount(), c.users + 1);

        // Neither a save nor listing the planes again takes a reference.
        Save(model);
        model.CollectSharedClipPlanes();
        model.CollectSharedClipPlanes();
        EXPECT_EQ(shared->GetRefCount(), c.users + 1);

        model.DeleteContents();
        EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0);
        EXPECT_FALSE(Alive(id)) << "the plane goes with its last holder";
    }
}

// Two sections made in memory share a plane; saved, loaded and unloaded, every plane is freed.
TEST_F(SharedClipPlaneOwnershipTest, TwoSectionsSharingAPlaneSaveLoadAndUnloadLeavingNothing)
{
    LONG madeId = 0;
    LONG loadedId = 0;
    {
        C3DModel made;
        made.AddSection(new Section2D, -1);
        made.AddSection(new Section2D, -1);
        ClipPlane& first = made.GetSection(0)->GetClipPlane(2);
        first.MakeShared();
        ClipPlane* shared = first.GetEffective();
        shared->Enable(true);
        made.GetSection(1)->GetClipPlane(4).UseShared(shared);
        made.CollectSharedClipPlanes();
        made.SetCurrentSection(nullptr);  // a loaded 3D model has none, so both save the same
        madeId = shared->GetSharedIdentifier();
        EXPECT_EQ(shared->GetRefCount(), 3);
        const Bytes saved = Save(made);

        C3DModel loaded;
        ASSERT_TRUE(Load(loaded, saved));
        ClipPlane* back = loaded.GetSection(0)->GetClipPlane(2).GetEffective();
        ASSERT_TRUE(loaded.GetSection(0)->GetClipPlane(2).IsShared());
        EXPECT_EQ(loaded.GetSection(1)->GetClipPlane(4).GetEffective(), back);
        EXPECT_NE(back, shared);
        EXPECT_EQ(back->GetRefCount(), 3);
        loadedId = back->GetSharedIdentifier();
        EXPECT_EQ(Save(loaded), saved);
    }
    EXPECT_FALSE(Alive(madeId));
    EXPECT_FALSE(Alive(loadedId));
}

// One user lets go: the other keeps the plane. The model still lists it while a section uses
// it, and drops it at the next listing once none does.
TEST_F(SharedClipPlaneOwnershipTest, RemovingOneUserKeepsThePlaneForTheOther)
{
    C3DModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(SharedPlaneFile(false))));
    ClipPlane& left = model.GetSection(0)->GetClipPlane(0);
    ClipPlane& right = model.GetSection(1)->GetClipPlane(0);
    ClipPlane* shared = left.GetEffective();
    const LONG id = shared->GetSharedIdentifier();

    left.StopSharing();
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_EQ(right.GetEffective(), shared);
    model.CollectSharedClipPlanes();
    ASSERT_EQ(model.GetSharedClipPlanes().GetCount(), 1);
    EXPECT_EQ(model.GetSharedClipPlanes().GetHead(), static_cast<CObject*>(shared));

    right.StopSharing();
    ASSERT_TRUE(Alive(id)) << "still listed: the model has not dropped it yet";
    EXPECT_EQ(shared->GetRefCount(), 1);
    model.CollectSharedClipPlanes();
    EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0);
    EXPECT_FALSE(Alive(id));
}

TEST_F(SharedClipPlaneOwnershipTest, ASectionGoingAwayGivesBackItsReferenceOnly)
{
    C3DModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(SharedPlaneFile(true))));
    ClipPlane* shared = SharedOf(model);
    ASSERT_NE(shared, nullptr);
    CSection* child = model.GetSection(0)->GetChild(0);
    ASSERT_EQ(child->GetClipPlane(3).GetEffective(), shared);
    ASSERT_EQ(shared->GetRefCount(), 4);

    child->DetachFromParent();
    child->Release();
    EXPECT_EQ(shared->GetRefCount(), 3);
    EXPECT_EQ(model.GetSection(1)->GetClipPlane(0).GetEffective(), shared);
    model.CollectSharedClipPlanes();
    EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 1);
    EXPECT_EQ(shared->GetRefCount(), 3);
}

// A refused file frees the planes its records had already made.
TEST_F(SharedClipPlaneOwnershipTest, AFileCutShortInItsSharingRecordsFreesWhatItMade)
{
    const Bytes whole = model_bytes::Bytes(SharedPlaneFile(true));
    // Drop the last bytes: the file ends inside the second section's sharing records.
    const Bytes cut(whole.begin(), whole.end() - 40);
    C3DModel model;
    EXPECT_FALSE(model.SerializeFile(WriteFile("cut.glm", cut), false));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(model.GetSectionCount(), 0);
    EXPECT_EQ(model.GetSharedClipPlanes().GetCount(), 0);
}

}  // namespace
