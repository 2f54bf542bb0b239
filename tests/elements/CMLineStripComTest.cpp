// The strip's faces as a host calls them: interface routing, reference counts and results.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AngularRanges.h"
#include "StripTestSupport.h"
#include "UnrelatedInterface.h"

using namespace strip_test;

namespace {

enum class Face { object, strip, projection };

HRESULT Query(CMLineStrip& strip, Face face, REFIID riid, void** ppv)
{
    switch (face) {
    case Face::object: return strip.QueryInterface(riid, ppv);
    case Face::strip: {
        void* unknown = nullptr;
        strip.QueryInterface(IID_I2DStrip, &unknown);
        auto* s = static_cast<I2DStrip*>(unknown);
        const HRESULT hr = s->QueryInterface(riid, ppv);
        s->Release();
        return hr;
    }
    case Face::projection: return strip.GetStripProjection()->QueryInterface(riid, ppv);
    }
    return E_FAIL;
}

I2DStrip* StripFaceOf(CMLineStrip& strip)
{
    void* out = nullptr;
    EXPECT_EQ(strip.QueryInterface(IID_I2DStrip, &out), S_OK);
    return static_cast<I2DStrip*>(out);
}

}  // namespace

TEST(CMLineStripComTest, QueryInterfaceRoutesEachIdentifier)
{
    CMLineStrip strip;
    I2DStrip* stripFace = StripFaceOf(strip);
    IStripProjection* projection = strip.GetStripProjection();
    struct Case {
        Face face;
        const IID* iid;
        HRESULT hr;
        void* expected;
    };
    const Case cases[] = {
        {Face::object, &IID_I2DStrip, S_OK, stripFace},
        {Face::object, &IID_IUnknown, S_OK, stripFace},
        {Face::object, &IID_IStripProjection, E_NOINTERFACE, nullptr},
        {Face::object, &IID_Unrelated, E_NOINTERFACE, nullptr},
        {Face::strip, &IID_I2DStrip, S_OK, stripFace},
        {Face::strip, &IID_IUnknown, S_OK, stripFace},
        {Face::strip, &IID_IStripProjection, E_NOINTERFACE, nullptr},
        {Face::projection, &IID_IStripProjection, S_OK, projection},
        {Face::projection, &IID_IUnknown, S_OK, stripFace},
        {Face::projection, &IID_I2DStrip, E_NOINTERFACE, nullptr},
        {Face::projection, &IID_Unrelated, E_NOINTERFACE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        const LONG before = strip.GetRefCount();
        void* out = &strip;  // a failure must clear it
        EXPECT_EQ(Query(strip, c.face, *c.iid, &out), c.hr);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(strip.GetRefCount(), before + (c.hr == S_OK ? 1 : 0));
        if (out != nullptr) static_cast<IUnknown*>(out)->Release();
        EXPECT_EQ(Query(strip, c.face, *c.iid, nullptr), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(strip.GetRefCount(), before);
    }
    stripFace->Release();
    EXPECT_EQ(strip.GetRefCount(), 1);
}

TEST(CMLineStripComTest, LastReleaseThroughAnyFaceDeletesTheStrip)
{
    auto* strip = new CMLineStrip;
    EXPECT_EQ(strip->GetRefCount(), 1);
    I2DStrip* face = StripFaceOf(*strip);
    IStripProjection* projection = strip->GetStripProjection();
    EXPECT_EQ(projection->AddRef(), 3u);
    EXPECT_EQ(face->AddRef(), 4u);
    EXPECT_EQ(strip->Release(), 3u);
    EXPECT_EQ(projection->Release(), 2u);
    EXPECT_EQ(face->Release(), 1u);
    EXPECT_EQ(face->Release(), 0u);  // the strip is gone; the sanitizer build checks it is freed
}

TEST(CMLineStripComTest, StripFaceAnswersForTheStrip)
{
    OwnedStrip s({{0, 0}, {1, 0}, {2, 1}}, {0.0, 0.6});
    I2DStrip* face = StripFaceOf(s.strip);
    C2DPoint stranger(0, 0);
    CMLine outsider(0);
    EXPECT_TRUE(face->HasSegment(s.Segment(1)));
    EXPECT_FALSE(face->HasSegment(&outsider));
    EXPECT_TRUE(face->HasJoint(s.Joint(2)));
    EXPECT_FALSE(face->HasJoint(&stranger));
    EXPECT_EQ(face->GetJointFlag(s.Joint(1)), TRUE);
    face->SetJointFlag(s.Joint(1), FALSE);
    EXPECT_EQ(face->GetJointFlag(s.Joint(1)), TRUE);
    EXPECT_TRUE(face->IsEndJoint(s.Joint(2)));
    EXPECT_FALSE(face->IsEndJoint(s.Joint(1)));
    EXPECT_TRUE(face->IsValid());
    s.Joint(2)->SetXY(9, 0);  // chord 8: too long for the arc's curvature
    EXPECT_FALSE(face->UpdateAtJoint(s.Joint(2)));
    s.Joint(2)->SetXY(2, 0.5);
    EXPECT_TRUE(face->UpdateAtJoint(s.Joint(2)));
    AngularRanges set;
    face->GetJointTangent(s.Joint(0), set);
    AngularRanges full;
    full.SetFull();
    EXPECT_EQ(set.GetCount(), full.GetCount());
    face->Release();
}

TEST(CMLineStripComTest, DistToStripFindsTheNearestPairOfSegments)
{
    OwnedStrip here({{0, 0}, {2, 0}, {4, 0}}, {});
    struct Case {
        const char* name;
        std::vector<Pt> points;
        std::vector<double> k;
        double dist;
        Pt onThis;
        Pt onOther;
    };
    const Case cases[] = {
        // Equally near pairs: the first one found stays.
        {"parallel line above", {{0, 1}, {4, 1}}, {}, 1.0, {0, 0}, {0, 1}},
        // The second segment comes down to (14, 2), but over the line of this strip, not over the
        // strip: the ends (4, 0) and (10, 3) are the nearest pair, sqrt(45) apart.
        {"lower second segment beyond the strip", {{10, 3}, {12, 3}, {14, 2}}, {}, std::sqrt(45.0),
         {4, 0}, {10, 3}},
        // The segment from (1, -1) to (3, 1) crosses the strip at (2, 0).
        {"crossing segment", {{1, -1}, {3, 1}}, {}, 0.0, {2, 0}, {2, 0}},
        // The half circle about (2, 2) from (1, 2) to (3, 2) bulges down to (2, 1), 1 above the
        // joint (2, 0); the first segment ends there and is found first.
        {"arc above", {{1, 2}, {3, 2}}, {1.0}, 1.0, {2, 0}, {2, 1}},
        // The half circle about (0, 1) from (-1, 1) to (1, 1) touches the strip at the origin.
        {"arc through the origin", {{-1, 1}, {1, 1}}, {1.0}, 0.0, {0, 0}, {0, 0}},
        // Radius 13/8 over the chord from (-0.5, 2) to (2.5, 2) turns about (1, 2.625): its lowest
        // point (1, 1) lies over the middle of the first segment, nearer than both its ends.
        {"arc over a segment's middle", {{-0.5, 2}, {2.5, 2}}, {8.0 / 13.0}, 1.0, {1, 0}, {1, 1}},
    };
    IStripProjection* projection = here.strip.GetStripProjection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedStrip other(c.points, c.k);
        double dist = 0;
        WORD flag = 7;
        double onThis[2] = {-1, -1};
        double onOther[2] = {-1, -1};
        EXPECT_EQ(projection->DistToStrip(&other.strip, &dist, &flag, onThis, onOther), S_OK);
        EXPECT_NEAR(dist, c.dist, 1e-9);
        EXPECT_EQ(flag, 1);
        EXPECT_NEAR(onThis[0], c.onThis.x, 1e-9);
        EXPECT_NEAR(onThis[1], c.onThis.y, 1e-9);
        EXPECT_NEAR(onOther[0], c.onOther.x, 1e-9);
        EXPECT_NEAR(onOther[1], c.onOther.y, 1e-9);
        EXPECT_EQ(projection->DistToStrip(&other.strip, &dist, &flag, nullptr, nullptr), S_OK);
        EXPECT_NEAR(dist, c.dist, 1e-9);
    }
}

// Radius 5/4 over chords of length 2: the arc from (-1, 0) to (1, 0) turning right about
// (0, -0.75) rises to (0, 0.5); the one from (-1, 3) to (1, 3) turning left about (0, 3.75)
// sinks to (0, 2.5). The nearest points lie between the ends, on the line of the centres.
TEST(CMLineStripComTest, DistToStripBetweenArcsMeasuresTheCurves)
{
    OwnedStrip here({{-1, 0}, {1, 0}}, {-0.8});
    OwnedStrip other({{-1, 3}, {1, 3}}, {0.8});
    double dist = 0;
    WORD flag = 0;
    double onThis[2] = {-1, -1};
    double onOther[2] = {-1, -1};
    EXPECT_EQ(here.strip.GetStripProjection()->DistToStrip(&other.strip, &dist, &flag, onThis, onOther), S_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(dist, 2.0, 1e-9);
    EXPECT_NEAR(onThis[0], 0.0, 1e-9);
    EXPECT_NEAR(onThis[1], 0.5, 1e-9);
    EXPECT_NEAR(onOther[0], 0.0, 1e-9);
    EXPECT_NEAR(onOther[1], 2.5, 1e-9);
}

TEST(CMLineStripComTest, DistToStripWithoutSegmentsOrArguments)
{
    OwnedStrip here({{0, 0}, {2, 0}}, {});
    CMLineStrip empty;
    IStripProjection* projection = here.strip.GetStripProjection();
    double dist = 0;
    WORD flag = 7;
    double onThis[2] = {-1, -1};
    double onOther[2] = {-1, -1};
    EXPECT_EQ(projection->DistToStrip(&empty, &dist, &flag, onThis, onOther), S_OK);
    EXPECT_EQ(dist, CMLineStrip::kNoDistance);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(onThis[0], 0.0);
    EXPECT_EQ(onOther[1], 0.0);
    EXPECT_EQ(projection->DistToStrip(nullptr, &dist, &flag, onThis, onOther), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(projection->DistToStrip(&empty, nullptr, &flag, onThis, onOther), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(projection->DistToStrip(&empty, &dist, nullptr, onThis, onOther), DISP_E_PARAMNOTOPTIONAL);
    int a = 0;
    EXPECT_EQ(projection->Reserved1(&a, &a), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(projection->Reserved2(&a, &a, &a), DISP_E_PARAMNOTOPTIONAL);
}
