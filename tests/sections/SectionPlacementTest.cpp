// A host places a section tree through I3DObject, and the model it leaves must still load once
// saved: a placement that would give any section of the tree a frame the file reader refuses is
// refused with nothing moved, and an accepted one saves and loads back frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "ArchiveBytes.h"
#include "CModel.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"
#include "Section.h"

namespace {

enum class Asked { root, child };

struct PlacementCase {
    const char* what;
    Asked asked;
    std::function<HRESULT(I3DObject&)> place;
    // Where the child's origin goes; none for a placement that is refused.
    std::optional<std::array<double, 3>> child;
};

// The origins and axes of a tree, top-level section first.
std::vector<Frame> FramesOf(const CSection& root)
{
    std::vector<Frame> frames{root.GetLocalFrame()};
    for (int i = 0; i < root.GetChildCount(); ++i) {
        for (const Frame& f : FramesOf(*root.GetChild(i))) frames.push_back(f);
    }
    return frames;
}

void ExpectSameFrames(const std::vector<Frame>& actual, const std::vector<Frame>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "section " << i);
        EXPECT_EQ(actual[i].origin(1), expected[i].origin(1));
        EXPECT_EQ(actual[i].origin(2), expected[i].origin(2));
        EXPECT_EQ(actual[i].origin(3), expected[i].origin(3));
        for (int k = 0; k < 3; ++k) {
            for (int c = 1; c <= 3; ++c) EXPECT_EQ(actual[i].axes[k](c), expected[i].axes[k](c)) << "axis " << k;
        }
    }
}

// A top-level section at the global origin with one child far up the z axis: 1e308 is a place
// the reader takes (it bounds the first coordinate of an origin by 1e100, and refuses any value
// that is not finite), but no move can carry the child much further.
class SectionPlacementTest : public testing::Test {
protected:
    void SetUp() override { theClassRegistry.BeginFile(); }
    void TearDown() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(m_savedSchema);
    }

    void BuildTree()
    {
        model.DeleteContents();
        auto* root = new CSection;
        auto* child = new CSection;
        child->GetLocalFrame().SetOrigin(0, 0, 1e308);
        EXPECT_TRUE(root->AddChild(child));
        model.AddSection(root, -1);
    }

    CSection& Root() { return *model.GetSection(0); }
    CSection& Child() { return *Root().GetChild(0); }

    // The frames of the tree after the model has been saved and loaded again.
    std::vector<Frame> FramesAfterSaveAndLoad()
    {
        const std::vector<BYTE> saved = archive_bytes::Store([&](CArchive& ar) { model.Serialize(ar); });
        CModel loaded;
        EXPECT_EQ(archive_bytes::Load(saved, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
        if (loaded.GetSectionCount() != 1) {
            ADD_FAILURE() << "the saved model holds " << loaded.GetSectionCount() << " sections";
            return {};
        }
        return FramesOf(*loaded.GetSection(0));
    }

    CModel model;

private:
    int m_savedSchema = geomGetCurSchema();
};

TEST_F(SectionPlacementTest, APlacementIsTakenOnlyWhenTheSavedTreeLoadsBack)
{
    using Placed = std::array<double, 3>;
    const std::nullopt_t refused = std::nullopt;
    const PlacementCase cases[] = {
        {"origin carrying the child past what a double holds", Asked::root,
         [](I3DObject& o) { return o.SetOrigin(0, 0, 1e308); }, refused},
        {"origin beyond the bound of a frame", Asked::root,
         [](I3DObject& o) { return o.SetOrigin(1e308, 0, 0); }, refused},
        {"child's origin carrying the top-level section beyond the bound", Asked::child,
         [](I3DObject& o) { return o.SetOrigin(2e100, 0, 1e308); }, refused},
        {"child's origin moving the whole tree", Asked::child,
         [](I3DObject& o) { return o.SetOrigin(3, 4, 1e307); }, Placed{3, 4, 1e307}},
        {"move to the bound", Asked::root,
         [](I3DObject& o) { return o.Translate(-1e100, 5, 0); }, Placed{-1e100, 5, 1e308}},
        {"move past the bound", Asked::child, [](I3DObject& o) { return o.Translate(1.5e100, 0, 0); }, refused},
        {"move carrying the child past what a double holds", Asked::root,
         [](I3DObject& o) { return o.Translate(0, 0, 1e308); }, refused},
        {"half a turn about a line far out", Asked::root,
         [](I3DObject& o) { return o.Rotate(180, 1.5e308, 0, 0, 0, 0, 1); }, refused},
        {"quarter turn bringing the child onto the bounded axis", Asked::root,
         [](I3DObject& o) { return o.Rotate(90, 0, 0, 0, 0, 1, 0); }, refused},
        {"half a turn keeping the child in its place", Asked::child,
         [](I3DObject& o) { return o.Rotate(180, 0, 0, 0, 0, 0, 1); }, Placed{0, 0, 1e308}},
        {"half a turn taking the child down", Asked::root,
         [](I3DObject& o) { return o.Rotate(180, 0, 0, 0, 1, 0, 0); }, Placed{0, 0, -1e308}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        BuildTree();
        CSection& asked = c.asked == Asked::root ? Root() : Child();
        void* face = nullptr;
        ASSERT_EQ(asked.QueryInterface(IID_I3DObject, &face), S_OK);
        const std::vector<Frame> before = FramesOf(Root());
        const HRESULT result = c.place(*static_cast<I3DObject*>(face));
        static_cast<I3DObject*>(face)->Release();
        const std::vector<Frame> after = FramesOf(Root());
        if (!c.child) {
            EXPECT_EQ(result, HR_CHANGE_REFUSED);
            ExpectSameFrames(after, before);
        } else {
            EXPECT_EQ(result, S_OK);
            // Within rounding of the largest coordinate: a turn by the kernel's pi is not exact.
            const Placed& expected = *c.child;
            const double largest = std::max({std::fabs(expected[0]), std::fabs(expected[1]), std::fabs(expected[2])});
            const double near = 1e-9 * std::max(largest, 1.0);
            const SMat& child = Child().GetLocalFrame().origin;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(child(k + 1), expected[k], near) << "coordinate " << k;
            ExpectSameFrames(FramesAfterSaveAndLoad(), after);
        }
    }
}

}  // namespace
