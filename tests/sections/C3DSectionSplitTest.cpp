// Splitting a swept section at an axial position: refused at the ends, at a knot without a new
// knot, inside an interval with one; the tail is a section of its own that meshes closed.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CPrPoint.h"
#include "CPrStrip.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

std::vector<double> Knots(const CAxiBase& axis)
{
    std::vector<double> out;
    for (int i = 0; i < axis.GetKnotCount(); ++i) out.push_back(axis.GetKnot(i));
    return out;
}

class SweptSplitTest : public SweptTest {
protected:
    // The default ring of three arcs over the given knots.
    void Build(const std::vector<double>& knots)
    {
        ASSERT_TRUE(section.BuildDefault());
        CSectionAxiBase& axis = section.GetAxialBase();
        for (size_t i = 1; i + 1 < knots.size(); ++i) {
            section.GetOutline().InsertKnot(static_cast<int>(i), knots[i]);
            axis.InsertKnot(static_cast<int>(i), knots[i]);
        }
        ASSERT_EQ(Knots(axis), knots);
        section.SetName("Hull");
        ASSERT_TRUE(section.Update(true));
    }

    std::unique_ptr<C3DSection> Split(double z, HRESULT expected)
    {
        C3DSection* tail = reinterpret_cast<C3DSection*>(this);  // must be overwritten
        EXPECT_EQ(section.SplitAt(z, &tail), expected);
        if (expected != S_OK) {
            EXPECT_EQ(tail, nullptr);
            return nullptr;
        }
        EXPECT_NE(tail, nullptr);
        return std::unique_ptr<C3DSection>(tail);
    }

    C3DSection section;
};

struct RefusedCase {
    const char* name;
    std::vector<double> knots;
    double z;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SweptSplitRefused : public SweptSplitTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SweptSplitRefused, LeavesTheSectionAsItWas)
{
    const RefusedCase& c = GetParam();
    Build(c.knots);
    Split(c.z, HR_CHANGE_REFUSED);
    EXPECT_EQ(Knots(section.GetAxialBase()), c.knots);
    EXPECT_EQ(section.GetOutline().GetSegmentCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SweptSplitRefused,
    ::testing::Values(RefusedCase{"FirstKnot", {0, 10}, 0.0}, RefusedCase{"LastKnot", {0, 10}, 10.0},
                      RefusedCase{"FirstKnotOfThree", {0, 5, 10}, 0.0},
                      // Both parts must keep an interval: the last knot of a longer base leaves
                      // the tail without length.
                      RefusedCase{"LastKnotOfThree", {0, 5, 10}, 10.0},
                      RefusedCase{"LastKnotOfFour", {0, 2, 5, 10}, 10.0},
                      RefusedCase{"JustBelowLastKnot", {0, 5, 10}, 10.0 - 1e-11},
                      RefusedCase{"JustAboveFirstKnot", {0, 5, 10}, 1e-11},
                      RefusedCase{"BeyondTheEnd", {0, 5, 10}, 12.0}, RefusedCase{"BeforeTheStart", {0, 5, 10}, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    std::vector<double> knots;
    double z;
    std::vector<double> head;  // the knots this section keeps
    std::vector<double> tail;  // the new section's knots, from 0
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SweptSplitCut : public SweptSplitTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SweptSplitCut, CutsAtTheKnotOfZ)
{
    const SplitCase& c = GetParam();
    Build(c.knots);
    std::unique_ptr<C3DSection> tail = Split(c.z, S_OK);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(Knots(section.GetAxialBase()), c.head);
    const std::vector<double> tailKnots = Knots(tail->GetAxialBase());
    ASSERT_EQ(tailKnots.size(), c.tail.size());
    for (size_t i = 0; i < c.tail.size(); ++i) EXPECT_NEAR(tailKnots[i], c.tail[i], 1e-9) << "knot " << i;
    EXPECT_EQ(std::string(tail->GetName()), "Hull_split");
    // The tail starts where the cut is: its frame moved along the axis by z.
    const SMat& origin = tail->GetLocalFrame().origin;
    EXPECT_NEAR(origin(3), c.head.back(), 1e-9);
    EXPECT_NEAR(origin(1), 0.0, 1e-12);
    EXPECT_NEAR(origin(2), 0.0, 1e-12);
    EXPECT_EQ(tail->GetOutline().GetSegmentCount(), 3);
    EXPECT_TRUE(tail->GetOutline().IsClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, SweptSplitCut,
    ::testing::Values(SplitCase{"InsideTheOnlyInterval", {0, 10}, 4.0, {0, 4}, {0, 6}},
                      SplitCase{"OnAnInnerKnot", {0, 5, 10}, 5.0, {0, 5}, {0, 5}},
                      SplitCase{"InsideTheSecondInterval", {0, 5, 10}, 7.5, {0, 5, 7.5}, {0, 2.5}},
                      // Within the tolerance of an inner knot is on it, from either side.
                      SplitCase{"JustBelowAnInnerKnot", {0, 2, 5, 10}, 5.0 - 1e-11, {0, 2, 5}, {0, 5}},
                      SplitCase{"JustAboveAnInnerKnot", {0, 2, 5, 10}, 5.0 + 1e-11, {0, 2, 5}, {0, 5}},
                      SplitCase{"JustBelowTheFirstInnerKnot", {0, 5, 10}, 5.0 - 1e-11, {0, 5}, {0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SweptSplitTest, CrossPositionSplitReturnsTheTail)
{
    Build({0, 10});
    section.SetCrossPosition(3.0);
    std::unique_ptr<CSection> tail(section.SplitAtCrossPosition());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(Knots(section.GetAxialBase()), (std::vector<double>{0, 3}));
    section.SetCrossPosition(0.0);
    EXPECT_EQ(section.SplitAtCrossPosition(), nullptr);
}

// Both parts of a split ring close into solids of their own lengths.
TEST_F(SweptSplitTest, BothPartsMeshWatertight)
{
    Build({0, 10});
    std::unique_ptr<C3DSection> tail = Split(4.0, S_OK);
    ASSERT_NE(tail, nullptr);
    for (auto [part, length] : {std::pair{&section, 4.0}, std::pair{tail.get(), 6.0}}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(part->Update(true));
        part->BuildMesh();
        const MeshSummary m = Summarise(WholeMesh(*part));
        EXPECT_GT(m.triangles, 0);
        EXPECT_EQ(m.boundaryEdges, 0);
        EXPECT_EQ(m.misturnedEdges, 0);
        EXPECT_EQ(m.degenerate, 0);
        EXPECT_NEAR(m.volume, 100 * kPi * length, 0.02 * 100 * kPi * length);
    }
}

}  // namespace
