// Surfaces of revolution whose profile is degenerate: pieces a rounding long, a profile flat
// across the axis, pieces that do not chain or run back over each other, a profile touching
// the axis. Each is judged by the mesh check on what the section draws: the section may call
// itself a closed solid only where the drawn surface is one, and where it does not, the drawn
// surface must really be open (told closed, the check finds the hole, the doubled surface or
// that it encloses no volume).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "CSORJoint.h"
#include "CSectSOR.h"
#include "RevolvedMeshCheck.h"
#include "SORTestSupport.h"
#include "SectionTestSupport.h"

using namespace sor_test;

namespace {

struct Profile {
    const char* name;
    // Each run is a chain of straight segments with joints of its own, so a second run does not
    // join the first.
    std::vector<std::vector<ProfilePoint>> runs;
    bool closedLoop;
    bool caps;
    // Every joint between two segments smooth rather than a corner.
    bool smooth;
    bool closedSolid;
    // The surface is a rounding of its size wide: the section keeps a meshing failure.
    bool meshingFailure = false;
};

const Profile kProfiles[] = {
    {"capped cylinder", {{{0, 10}, {10, 10}}}, false, true, false, true},
    {"ends on the axis", {{{0, 0}, {5, 10}, {10, 0}}}, false, true, false, true},
    {"closed triangle", {{{2, 2}, {8, 2}, {5, 8}}}, true, false, false, true},
    {"closed triangle with its cover flags set, which draws no caps", {{{2, 2}, {8, 2}, {5, 8}}}, true, true, false, true},
    {"a rounding long at the start", {{{0, 10}, {1e-14, 10}, {10, 10}}}, false, true, false, true},
    {"a rounding long in the middle", {{{0, 10}, {5, 10}, {5 + 1e-13, 10}, {10, 8}}}, false, true, false, true},
    {"a rounding long at the end", {{{0, 10}, {10, 10}, {10, 10 + 1e-13}}}, false, true, false, true},
    {"a rounding long, turned back at the end", {{{0, 10}, {10, 10}, {10 - 1e-13, 10}}}, false, true, false, true},
    {"flat across the axis, doubled by a cap", {{{5, 0}, {5, 10}}}, false, true, false, false},
    {"flat annulus between two caps", {{{5, 2}, {5, 10}}}, false, true, false, false},
    {"flat across the axis, out and back", {{{5, 0}, {5, 10}, {5, 0}}}, false, true, false, false},
    {"flat, a short piece then back to the axis", {{{0, 10}, {0, 10.0000004}, {0, 0}}}, false, true, true, false},
    {"doubling back along the cylinder", {{{0, 10}, {10, 10}, {5, 10}}}, false, true, false, false},
    {"doubling back round a closed loop", {{{0, 10}, {10, 10}, {10, 15}, {10, 10}}}, true, false, false, false},
    {"segments not chained", {{{0, 10}, {5, 10}}, {{6, 10}, {10, 10}}}, false, true, false, false},
    {"segments out of order", {{{10, 10}, {20, 10}}, {{0, 10}, {10, 10}}}, false, true, false, false},
    {"touching the axis between its ends", {{{0, 10}, {5, 0}, {10, 10}}}, false, true, false, true},
    {"along the axis between its ends", {{{0, 10}, {5, 0}, {6, 0}, {10, 10}}}, false, true, false, true},
    // A first element 6e-8 long, drawn as two rows each within the check's weld of the next.
    {"two rows each narrower than the weld, together wider",
     {{{0, 10}, {5.4210108624275222e-19, 10.000000059604645}, {20, 1.6259745436952321e-260}}},
     false, true, false, true},
    // Eight billion long and forty wide: every ring's neighbouring points lie within a rounding
    // of its size of each other.
    {"a needle whose rings are each a rounding of its length wide",
     {{{0, 10}, {-8053063680, 0}, {24, 20}}}, false, true, false, false, true},
    // Eight billion long and six hundred wide, it encloses only 2e-15 of its extent cubed, yet it
    // is a solid: its area times a third of its radius.
    {"a needle six hundred wide", {{{0, 0}, {8e9, 300}}}, false, true, false, true},
    {"a needle hollowed from its base by one twenty wide", {{{0, 10}, {-8053063680, 0}, {24, 320}}}, false, true, false, true},
    {"a cylinder a million long", {{{0, 10}, {1e6, 10}}}, false, true, false, true},
};

class DegenerateRevolvedProfileTest : public testing::TestWithParam<Profile> {
protected:
    section_test::PublishedValuesScope published;
};

void BuildProfile(CSectSOR& s, const Profile& p)
{
    for (const auto& run : p.runs) AddPolyline(s.GetStrip(), run, p.closedLoop);
    for (int e = 0; e < 2; ++e) {
        s.SetCoverFlag(e, p.caps);
        s.SetCoverEdge(e, p.caps);
    }
    s.Update(true);
    if (!p.smooth) return;
    const CSORStrip& strip = s.GetStrip();
    for (int j = 1; j + 1 < strip.GetJointCount(); ++j) strip.GetJoint(j)->SetCorner(false);
}

}  // namespace

TEST_P(DegenerateRevolvedProfileTest, ClosedOnlyWhereTheDrawnSurfaceIs)
{
    const Profile& p = GetParam();
    CSectSOR s;
    BuildProfile(s, p);
    EXPECT_EQ(s.IsClosedSolid(), p.closedSolid) << "before the first mesh";
    s.BuildMesh();
    ASSERT_GT(s.GetStrip().GetAngularCount(), 0);
    EXPECT_EQ(section_mesh_check::FirstRevolvedFault(s), "");
    EXPECT_EQ(s.IsClosedSolid(), p.closedSolid);
    EXPECT_EQ(s.GetError() != nullptr, p.meshingFailure);
    if (!p.closedSolid) {
        EXPECT_NE(section_mesh_check::FirstRevolvedFault(s, true), "") << "the drawn surface is closed after all";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DegenerateRevolvedProfileTest, testing::ValuesIn(kProfiles),
                         [](const testing::TestParamInfo<Profile>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });
