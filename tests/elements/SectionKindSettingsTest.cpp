/*
 * Checks SectionKindSettings through its public fields and three queries: whether an element is
 * polar, which flag a joint has, and whether an index has a joint at all. Each test starts from a
 * fresh object, so its first expectations show the defaults and the later ones show what overrides
 * them.
 */
#include <gtest/gtest.h>

#include "SectionKindSettings.h"

TEST(SectionKindSettingsTest, DefaultIsClosedRingOfFourArcs)
{
    SectionKindSettings s;
    EXPECT_EQ(s.m_closed, 1);
    EXPECT_EQ(s.m_elementCount, 4);
    EXPECT_EQ(s.m_elementKind, SectionKindSettings::arc);
    EXPECT_EQ(s.m_radius, 10.0);
    EXPECT_EQ(s.m_secondLength, -1.0);
    EXPECT_EQ(s.m_knotCount, 2);
    EXPECT_EQ(s.m_cover[0], 1);
    EXPECT_EQ(s.m_cover[1], 1);
    EXPECT_EQ(s.m_pointMode, 0);
    EXPECT_EQ(s.m_singleElementMode, 0);
    EXPECT_EQ(s.m_radiusMode, 0);
    EXPECT_EQ(s.m_cartesian, nullptr);
    EXPECT_EQ(s.m_jointFlags, nullptr);
    EXPECT_TRUE(s.m_name.IsEmpty());
    EXPECT_EQ(s.m_b, 1);  // the kind record's defaults
    EXPECT_EQ(s.m_a, 2);
}

TEST(SectionKindSettingsTest, PolarFromPerElementFlagsOrDefault)
{
    SectionKindSettings s;
    EXPECT_FALSE(s.IsPolar(0));
    s.m_defaultCartesian = 0;
    EXPECT_TRUE(s.IsPolar(3));
    const BYTE cartesian[] = {1, 0, 1};
    // Once an array is set it decides alone: the default is still 0 here, yet elements 0 and 2
    // stop being polar.
    s.m_cartesian = cartesian;
    EXPECT_FALSE(s.IsPolar(0));
    EXPECT_TRUE(s.IsPolar(1));
    EXPECT_FALSE(s.IsPolar(2));
}

TEST(SectionKindSettingsTest, JointFlagFromPerJointFlagsOrDefault)
{
    SectionKindSettings s;
    EXPECT_EQ(s.GetJointFlag(2), 1);
    s.m_defaultJointFlag = 0;
    EXPECT_EQ(s.GetJointFlag(2), 0);
    const BYTE flags[] = {5, 6, 7};
    s.m_jointFlags = flags;
    EXPECT_EQ(s.GetJointFlag(1), 6);
}

TEST(SectionKindSettingsTest, HasJoint)
{
    struct Case {
        BYTE closed;
        int index;
        bool joint;
    };
    // With the default of four elements, an open section has joints 1 to 3 only, while a closed
    // one also accepts indexes 0 and 4.
    const Case cases[] = {{1, 0, true}, {1, 4, true}, {0, 0, false}, {0, 1, true},
                          {0, 3, true}, {0, 4, false}, {0, -1, false}};
    for (const Case& c : cases) {
        SectionKindSettings s;
        s.m_closed = c.closed;
        EXPECT_EQ(s.HasJoint(c.index), c.joint) << "closed " << int(c.closed) << " index " << c.index;
    }
}
