/*
 * Checks the COM wrapper of a strip's joint, which a host can read and move through IElement or
 * I2DPoint. A move must suit the segments that meet at the joint; if an arc cannot follow, the
 * call answers HR_CHANGE_REFUSED and the joint and arcs are as before. SetStrip has to come before
 * such a move, as a wrapper without a strip accepts it unchecked. Both interfaces share one
 * reference count, and a wrapper whose joint was deleted refuses calls that need the point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "C2DPointElemWrapper.h"
#include "ComTestSupport.h"
#include "StripTestSupport.h"

using com_test::ClassName;
using com_test::ParamName;

namespace {

// A line from (0, 0) to (1, 0), then an arc of curvature 1.5 to (2, 0).
struct PointWrapperTest : ::testing::Test {
    // Declared first because joint and wrapper are initialised from it, and destroyed last, after
    // TearDown has released the wrapper and with it the strip reference.
    strip_test::OwnedStrip owned{{{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}}, {0.0, 1.5}};
    C2DPoint* joint = owned.Joint(1);
    C2DPointElemWrapper* wrapper = new C2DPointElemWrapper(joint);
    IElement* e = nullptr;
    I2DPoint* p = nullptr;

    void SetUp() override
    {
        void* face = nullptr;
        ASSERT_EQ(wrapper->QueryInterface(IID_IElement, &face), S_OK);
        e = static_cast<IElement*>(face);
        // SetStrip takes over the reference that this QueryInterface adds, so the fixture does not
        // release it; the wrapper gives it back when it goes.
        void* strip = nullptr;
        ASSERT_EQ(owned.strip.QueryInterface(IID_I2DStrip, &strip), S_OK);
        wrapper->SetStrip(static_cast<I2DStrip*>(strip));
        ASSERT_EQ(e->QueryInterface(IID_I2DPoint, &face), S_OK);
        p = static_cast<I2DPoint*>(face);
        // A new wrapper counts from zero: the two queries make 2 and this Release leaves 1, held
        // by e. p is therefore borrowed and valid only while e is held.
        p->Release();
    }
    void TearDown() override { EXPECT_EQ(e->Release(), 0u); }
};

}  // namespace

TEST_F(PointWrapperTest, ComponentsByIndexAndName)
{
    int count = 0;
    EXPECT_EQ(e->GetParamCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    double d = -1.0;
    EXPECT_EQ(e->GetParam(0, &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_EQ(e->GetNamedParam("Component1", &d), S_OK);
    EXPECT_DOUBLE_EQ(d, 0.0);
    EXPECT_EQ(ParamName(e, 0).text, "Component0");
    EXPECT_EQ(ParamName(e, 1).text, "Component1");
    EXPECT_EQ(ParamName(p, 1).text, "Component1");
    EXPECT_EQ(ClassName(e).text, "2DPoint");
    // Moving y to 0.1 lengthens the arc's chord to sqrt(1.01), about 1.005, still below the
    // diameter 2 / 1.5 = 1.33, so the arc can follow.
    EXPECT_EQ(e->SetNamedParam("Component1", 0.1), S_OK);
    EXPECT_DOUBLE_EQ(joint->y, 0.1);
    EXPECT_TRUE(joint->IsModified());
}

TEST_F(PointWrapperTest, ParamIdAcceptsExactlyTheTwoNames)
{
    int id = -1;
    EXPECT_EQ(e->GetParamId("Component1", &id), S_OK);
    EXPECT_EQ(id, 1);
    // Near misses: a missing digit, wrong case, a trailing character and a number past the end.
    // The name has to match as a whole.
    for (const char* name : {"Component", "component0", "Component0x", "Component2", ""}) {
        EXPECT_EQ(e->GetParamId(name, &id), DISP_E_PARAMNOTOPTIONAL) << name;
    }
    EXPECT_EQ(e->GetParamId(nullptr, &id), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamId("Component0", nullptr), DISP_E_PARAMNOTOPTIONAL);
    double d = 0.0;
    EXPECT_EQ(e->GetNamedParam("Component2", &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(e->SetNamedParam("Component2", 1.0), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(e->GetNamedParam(nullptr, &d), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(PointWrapperTest, IndexErrors)
{
    double d = 0.0;
    for (int index : {2, -1}) {
        EXPECT_EQ(e->GetParam(index, &d), DISP_E_BADINDEX) << index;
        EXPECT_EQ(e->SetParam(index, 1.0), DISP_E_BADINDEX) << index;
        EXPECT_EQ(ParamName(e, index).hr, DISP_E_BADINDEX) << index;
    }
    EXPECT_EQ(e->GetParam(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(e->GetElemClassName(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(PointWrapperTest, UnchangedValuePushesNoState)
{
    const int states = joint->GetStateCount();
    // A difference of 5e-11 is taken as no change, so the move succeeds without touching x, the
    // state count or the modified mark.
    EXPECT_EQ(e->SetParam(0, 1.0 + 5e-11), S_OK);
    EXPECT_DOUBLE_EQ(joint->x, 1.0);
    EXPECT_EQ(joint->GetStateCount(), states);
    EXPECT_FALSE(joint->IsModified());
}

TEST_F(PointWrapperTest, RefusedMoveRestoresTheJoint)
{
    // The arc's chord would grow to 1.5: no circle of curvature 1.5 spans it.
    EXPECT_EQ(e->SetParam(0, 0.5), HR_CHANGE_REFUSED);
    EXPECT_DOUBLE_EQ(joint->x, 1.0);
    EXPECT_FALSE(joint->IsModified());
    EXPECT_EQ(p->SetPoint(0.5, 0.0), HR_CHANGE_REFUSED);
    EXPECT_DOUBLE_EQ(joint->x, 1.0);
}

// Between two arcs over the chords (0, 0)-(1, 0) and (1, 0)-(2, 0) with curvatures 1 and 1.5,
// the joint cannot go to x = 0.5: the first arc would follow, the second cannot span 1.5 with
// diameter 4/3. Afterwards both arcs turn about the centres of their old chords again:
// (0.5, sqrt 3 / 2) for radius 1 and (1.5, sqrt 7 / 6) for radius 2/3.
TEST(PointWrapperArcsTest, RefusedMoveLeavesBothArcsAsTheyWere)
{
    strip_test::OwnedStrip owned{{{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}}, {1.0, 1.5}};
    ASSERT_TRUE(owned.updated);
    auto* wrapper = new C2DPointElemWrapper(owned.Joint(1));
    void* face = nullptr;
    ASSERT_EQ(wrapper->QueryInterface(IID_IElement, &face), S_OK);
    auto* e = static_cast<IElement*>(face);
    void* strip = nullptr;
    ASSERT_EQ(owned.strip.QueryInterface(IID_I2DStrip, &strip), S_OK);
    wrapper->SetStrip(static_cast<I2DStrip*>(strip));

    // The arcs may already be marked from being built, so the test compares with the marks before
    // the move instead of expecting false.
    const bool wasModified[] = {owned.Arc(0)->IsModified(), owned.Arc(1)->IsModified()};
    EXPECT_EQ(e->SetParam(0, 0.5), HR_CHANGE_REFUSED);
    struct Expected {
        C2DPoint centre;
        double lowest;  // y of the arc's middle, below its chord
    };
    // The centre lies sqrt(r * r - 0.25) above the middle of a chord of length 1: 0.866 for r = 1
    // and 0.441 for r = 2/3. The arc's middle lies r below the centre, at about -0.134 and -0.226.
    const Expected expected[] = {{C2DPoint(0.5, std::sqrt(3.0) / 2.0), std::sqrt(3.0) / 2.0 - 1.0},
                                 {C2DPoint(1.5, std::sqrt(7.0) / 6.0), std::sqrt(7.0) / 6.0 - 2.0 / 3.0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CMArc* arc = owned.Arc(i);
        EXPECT_TRUE(arc->IsGeometryValid());
        EXPECT_NEAR(arc->GetCenter().x, expected[i].centre.x, 1e-12);
        EXPECT_NEAR(arc->GetCenter().y, expected[i].centre.y, 1e-12);
        C2DPoint middle;
        // The centre alone would not show stale angles; the halfway point does, as it depends on
        // where the arc starts and how far it turns.
        arc->GetPoint(0.5, &middle);
        EXPECT_NEAR(middle.x, expected[i].centre.x, 1e-12);
        EXPECT_NEAR(middle.y, expected[i].lowest, 1e-12);
        EXPECT_EQ(arc->IsModified(), wasModified[i]);
    }
    EXPECT_DOUBLE_EQ(owned.Joint(1)->x, 1.0);
    EXPECT_FALSE(owned.Joint(1)->IsModified());
    EXPECT_EQ(e->Release(), 0u);
}

TEST_F(PointWrapperTest, PointAndArrayAccess)
{
    double x = 0.0, y = 0.0;
    EXPECT_EQ(p->SetPoint(1.1, 0.2), S_OK);
    EXPECT_EQ(p->GetPoint(&x, &y), S_OK);
    EXPECT_DOUBLE_EQ(x, 1.1);
    EXPECT_DOUBLE_EQ(y, 0.2);
    EXPECT_EQ(p->GetPoint(nullptr, &y), DISP_E_PARAMNOTOPTIONAL);
    double values[2] = {-9.0, -9.0};
    EXPECT_EQ(p->GetValues(values, -1), DISP_E_PARAMNOTOPTIONAL);
    // The count limits what is written: 0 writes nothing, 1 writes x only and leaves the -9, and 5
    // is cut to the two components, since values has room for no more.
    EXPECT_EQ(p->GetValues(values, 0), S_OK);
    EXPECT_DOUBLE_EQ(values[0], -9.0);
    EXPECT_EQ(p->GetValues(values, 1), S_OK);
    EXPECT_DOUBLE_EQ(values[0], 1.1);
    EXPECT_DOUBLE_EQ(values[1], -9.0);
    EXPECT_EQ(p->GetValues(values, 5), S_OK);
    EXPECT_DOUBLE_EQ(values[1], 0.2);
    EXPECT_EQ(p->GetValues(nullptr, 2), DISP_E_PARAMNOTOPTIONAL);
    const double one[1] = {1.05};
    EXPECT_EQ(p->SetValues(one, 1), S_OK);
    EXPECT_DOUBLE_EQ(joint->x, 1.05);
    const double two[2] = {1.0, 0.0};
    EXPECT_EQ(p->SetValues(two, 2), S_OK);
    EXPECT_DOUBLE_EQ(joint->y, 0.0);
    EXPECT_EQ(p->SetValues(nullptr, 1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(p->SetValues(two, -2), DISP_E_PARAMNOTOPTIONAL);
    // Null is accepted here as there is nothing to read; with a count of 1 it was refused.
    EXPECT_EQ(p->SetValues(nullptr, 0), S_OK);
}

TEST_F(PointWrapperTest, QueryInterfaceRoutingAndCounting)
{
    void* out = nullptr;
    EXPECT_EQ(e->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));
    EXPECT_EQ(p->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));  // one identity from every face
    EXPECT_EQ(p->QueryInterface(IID_IElement, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(e));
    EXPECT_EQ(p->QueryInterface(IID_I2DPoint, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(p));
    // The four queries raised the count from 1 to 5. Releasing twice through each interface counts
    // down one shared number.
    EXPECT_EQ(e->Release(), 4u);
    EXPECT_EQ(e->Release(), 3u);
    EXPECT_EQ(p->Release(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    out = &out;
    EXPECT_EQ(p->QueryInterface(IID_I2DStrip, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(e->QueryInterface(IID_I2DStrip, &out), E_NOINTERFACE);
    EXPECT_EQ(e->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(p->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(e->Release(), 1u);
}

TEST(PointWrapperLifetimeTest, WithoutStripEveryMoveIsAcceptedAndDeletionIsNoticed)
{
    auto* joint = new C2DPoint(1.0, 2.0);
    IElement* e = com_test::Wrap<C2DPointElemWrapper>(joint);
    EXPECT_EQ(e->SetParam(1, 5.0), S_OK);
    EXPECT_DOUBLE_EQ(joint->y, 5.0);
    delete joint;
    double d = 0.0;
    EXPECT_EQ(e->GetParam(0, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(e->SetParam(0, 1.0), ERROR_INTERNAL_ERROR);
    void* face = nullptr;
    // QueryInterface still works after the joint is deleted, as it concerns the wrapper alone; the
    // calls that need the point refuse.
    ASSERT_EQ(e->QueryInterface(IID_I2DPoint, &face), S_OK);
    auto* p = static_cast<I2DPoint*>(face);
    EXPECT_EQ(p->GetPoint(&d, &d), ERROR_INTERNAL_ERROR);
    EXPECT_EQ(p->SetPoint(1.0, 1.0), ERROR_INTERNAL_ERROR);
    p->Release();
    EXPECT_EQ(e->Release(), 0u);
}

TEST(PointWrapperLifetimeTest, LastReleaseGivesBackTheStripReference)
{
    strip_test::OwnedStrip owned{{{0.0, 0.0}, {1.0, 0.0}}, {0.0}};
    auto* wrapper = new C2DPointElemWrapper(owned.Joint(0));
    void* face = nullptr;
    wrapper->QueryInterface(IID_IElement, &face);
    void* strip = nullptr;
    owned.strip.QueryInterface(IID_I2DStrip, &strip);
    wrapper->SetStrip(static_cast<I2DStrip*>(strip));
    // The strip starts at 1, the query made it 2 and this AddRef makes 3, so SetStrip added none.
    // The wrapper's end takes it to 2, and the last Release returns 1.
    EXPECT_EQ(owned.strip.AddRef(), 3u);
    EXPECT_EQ(static_cast<IElement*>(face)->Release(), 0u);
    EXPECT_EQ(owned.strip.Release(), 1u);
}
