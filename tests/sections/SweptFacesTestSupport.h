#pragma once
// A default swept section (three arcs on a circle of radius 10 over the knots 0 and 10, cross
// position 5) as a host reaches it, and what the editing-face tests read of it.
#include <gtest/gtest.h>

#include <vector>

#include "C2DPoint.h"
#include "C3DSection.h"
#include "CPrArc.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ClassRegistry.h"
#include "NumericConstants.h"
#include "SectionTestSupport.h"
#include "SweptTestSupport.h"

namespace swept_faces_test {

constexpr HRESULT kRefused = static_cast<HRESULT>(0x0801A001);
constexpr HRESULT kNullPointer = static_cast<HRESULT>(0x8002000Fu);
constexpr HRESULT kBadIndex = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT kMissing = 1359;
constexpr double kNear = 1e-9;
constexpr double kRadius = 10.0;
constexpr double kCross = 5.0;
using num::kPi;
using swept_test::kLength;
using swept_test::RegisterOutlineTypes;

// The joint's point in the cross-section at z.
inline C2DPoint JointAt(CPrPoint* joint, double z)
{
    C2DPoint p;
    joint->GetCrossection(z, p, false);
    return p;
}

// What an edit may change: the outline's elements (by identity), every joint's cross point at
// the cross position and the knots.
struct SectionShape {
    std::vector<const void*> segments;
    std::vector<const void*> joints;
    std::vector<double> coordinates;
    std::vector<double> knots;

    explicit SectionShape(C3DSection& s)
    {
        const CPrStrip& outline = s.GetOutline();
        for (int i = 0; i < outline.GetSegmentCount(); ++i) segments.push_back(outline.GetSegment(i));
        for (int i = 0; i < outline.GetJointCount(); ++i) {
            CPrPoint* joint = outline.GetJoint(i);
            joints.push_back(joint);
            const C2DPoint p = JointAt(joint, s.GetCrossPosition());
            coordinates.push_back(p.x);
            coordinates.push_back(p.y);
        }
        for (int i = 0; i < s.GetAxialBase().GetKnotCount(); ++i) knots.push_back(s.GetAxialBase().GetKnot(i));
    }
    bool operator==(const SectionShape&) const = default;
};

class SweptFacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterOutlineTypes();
        ASSERT_TRUE(section.BuildDefault());
        ASSERT_TRUE(section.Update(true));
        ASSERT_EQ(section.GetOutline().GetSegmentCount(), 3);
        ASSERT_TRUE(section.GetOutline().IsClosed());
    }

    template <class I>
    I* Query(REFIID iid)
    {
        void* p = nullptr;
        EXPECT_EQ(section.QueryInterface(iid, &p), S_OK);
        return static_cast<I*>(p);
    }

    section_test::PublishedValuesScope published;
    C3DSection section;
};

}  // namespace swept_faces_test
