// The limits a model file's section tree is held to: how deep sections nest and how fine a
// section may ask to be meshed. A file within them loads, updates, measures, saves and goes;
// one past them is refused with a message that says which limit, and leaves the model empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CModel.h"
#include "ModelTestSupport.h"
#include "Section.h"
#include "SectionKindBytes.h"

namespace {

using model_bytes::ModelFile;
using model_test::Bytes;

// Each level of a nested file lies this far along x beyond the one above it.
constexpr double kLevelSpacing = 10.0;

// A top-level section with a chain of only children below it, `levels` in all, each of the
// kind given and the next further along x.
ModelFile NestedFile(int levels, model_bytes::Kind kind = model_bytes::Kind::Flat)
{
    ModelFile file;
    file.sections.push_back(model_bytes::SectionOfKind(kind));
    model_bytes::Section* at = &file.sections.back();
    for (int level = 2; level <= levels; ++level) {
        at->children.push_back(model_bytes::SectionOfKind(kind));
        at = &at->children.back();
        at->origin[0] = kLevelSpacing * (level - 1);
    }
    at->name = "deepest";
    return file;
}

int DepthOf(const CModel& model)
{
    int depth = 0;
    for (const CSection* s = model.GetSection(0); s != nullptr; s = s->GetChildCount() > 0 ? s->GetChild(0) : nullptr) {
        ++depth;
    }
    return depth;
}

class ModelTreeLimitsTest : public model_test::ModelFileTestBase {};

TEST_F(ModelTreeLimitsTest, ATreeAsDeepAsAllowedGoesThroughEveryWalk)
{
    const Bytes bytes = model_bytes::Bytes(NestedFile(CSection::kMaxTreeDepth, model_bytes::Kind::Swept));
    {
        CModel model;
        ASSERT_TRUE(Load(model, bytes));  // read, then updated
        ASSERT_EQ(DepthOf(model), CSection::kMaxTreeDepth);
        model.Update(true);
        CViewVolume box;
        model.GetBoundingBox(box);
        double ranges[6];
        box.GetRanges(ranges);
        EXPECT_GT(ranges[1], kLevelSpacing * (CSection::kMaxTreeDepth - 1)) << "the deepest section counts";
        EXPECT_EQ(Save(model), bytes);
        int files = 0;  // the file read and the file saved, and no temporary beside them
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
        EXPECT_EQ(files, 2);
    }  // and released
    CModel again;
    ASSERT_TRUE(Load(again, model_test::ReadBytes(folder / "out.glm")));
    EXPECT_EQ(DepthOf(again), CSection::kMaxTreeDepth);
}

TEST_F(ModelTreeLimitsTest, ADeeperTreeIsRefusedByItsDepth)
{
    for (int levels : {CSection::kMaxTreeDepth + 1, 300}) {
        ExpectRefused(model_bytes::Bytes(NestedFile(levels)), std::to_string(levels) + " levels");
        EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead(kRefusedFile, CSection::TooDeepMessage())});
    }
}

TEST_F(ModelTreeLimitsTest, TheFinestResolutionLoadsAndAFinerOneIsRefused)
{
    ModelFile file;
    file.sections.emplace_back();
    file.sections[0].resolution = CSection::kMaxResolution;
    CModel model;
    ASSERT_TRUE(Load(model, model_bytes::Bytes(file)));
    EXPECT_EQ(model.GetSection(0)->GetResolution(), CSection::kMaxResolution);

    for (std::uint32_t resolution : {static_cast<std::uint32_t>(CSection::kMaxResolution) + 1, 1000000u, 0x7FFFFFFFu}) {
        file.sections[0].resolution = resolution;
        ExpectRefused(model_bytes::Bytes(file), "resolution " + std::to_string(resolution));
        EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead(kRefusedFile, CSection::ResolutionTooHighMessage(resolution))});
    }
}

}  // namespace
