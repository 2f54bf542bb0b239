// The surface of revolution as a host and an in-process editor reach it: ISection with its type
// string, IStrip over the profile with the element wrappers, the kind's own IStripEdit layout,
// and the revolution strip's I2DStrip and IJointFlag. Built in both string builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Bstr.h"
#include "TextConversion.h"
#include "CMLine.h"
#include "CSORJoint.h"
#include "CSectSOR.h"
#include "I2DPoint.h"
#include "IElement.h"
#include "ISection.h"

namespace {

std::string SectionType(ISection* face)
{
#if defined(BRENVIX_STRINGS_BSTR) && BRENVIX_STRINGS_BSTR
    BSTR out = nullptr;
    EXPECT_EQ(face->GetSectionType(&out), S_OK);
    std::string text = out != nullptr ? StringFromBstr(out) : std::string();
    // The text has been copied by now, and SysFreeString accepts null, so this also covers a
    // getter that returned no string.
    SysFreeString(out);
    return text;
#else
    char buffer[32];
    // "SORSection" and its NUL fill bytes 0 to 10, so the mark at byte 11 survives only if the
    // getter writes nothing past its terminator.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(face->GetSectionType(buffer), S_OK);
    EXPECT_EQ(buffer[11], '#') << "the type and its NUL take 11 bytes";
    // Ends the text even if the getter wrote no NUL, so that building the string cannot run off
    // the buffer.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
#endif
}

// The caller owns the reference it gets and must release it. The cast from void* is right only
// when Face is the interface that iid names, which nothing here checks.
template <class Face>
Face* Query(CSection& s, REFIID iid)
{
    void* p = nullptr;
    EXPECT_EQ(s.QueryInterface(iid, &p), S_OK);
    return static_cast<Face*>(p);
}

// An open profile of two lines, meshed: (0, 10), (10, 10), (20, 20).
class SectSORComTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* first = new CMLine(3);
        first->SetStart(0, 10);
        first->SetEnd(10, 10);
        section.GetStrip().AddProfileSegment(first);
        // No start is set: the second line begins where the first one ends, at (10, 10), and that
        // shared point makes three joints of two segments.
        auto* second = new CMLine(2);
        second->SetEnd(20, 20);
        section.GetStrip().AddProfileSegment(second);
        section.Update(true);
        section.BuildMesh();
    }

    // Looks the segment up afresh at each call, so after a split the same index can name another
    // segment. The cast holds only while the profile consists of lines.
    CMLine* Segment(int i) { return static_cast<CMLine*>(section.GetProfile().GetAt(section.GetProfile().FindIndex(i))); }

    CSectSOR section;
};

}  // namespace

TEST_F(SectSORComTest, SectionFaceNamesItsKind)
{
    auto* face = Query<ISection>(section, IID_ISection);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(SectionType(face), "SORSection");
    int resolution = 0;
    EXPECT_EQ(face->GetGeomResolution(&resolution), S_OK);
    EXPECT_EQ(resolution, 20);
    face->Release();
    EXPECT_EQ(section.GetRefCount(), 1);
}

TEST_F(SectSORComTest, FacesAnswerAsTheKindLaysThemOut)
{
    void* p = reinterpret_cast<void*>(1);
    // A null out pointer is answered with an error code before anything is written, and takes no
    // reference.
    EXPECT_EQ(section.QueryInterface(IID_IStripEdit, nullptr), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(section.QueryInterface(IID_IStripEdit, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(section.GetStripEditFace()));
    section.GetStripEditFace()->Release();
    ASSERT_EQ(section.QueryInterface(IID_I2DStrip, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(section.GetStrip().GetStripFace()));
    static_cast<I2DStrip*>(p)->Release();
    ASSERT_EQ(section.QueryInterface(IID_IJointFlag, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(section.GetStrip().GetJointFlagFace()));
    static_cast<IJointFlag*>(p)->Release();
    // The routes differ: the strip face leads to IJointFlag but not to IStripEdit, while the
    // section itself answers for both.
    ASSERT_EQ(section.GetStripFace()->QueryInterface(IID_IJointFlag, &p), S_OK);
    static_cast<IJointFlag*>(p)->Release();
    EXPECT_EQ(section.GetStripFace()->QueryInterface(IID_IStripEdit, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    // Each successful query above was paired with a release, so only the section's own reference
    // remains.
    EXPECT_EQ(section.GetRefCount(), 1);
}

TEST_F(SectSORComTest, StripHandsOutSegmentsAndJoints)
{
    IStrip* strip = section.GetStripFace();
    int joints = 0;
    ASSERT_EQ(strip->GetJointCount(&joints), S_OK);
    EXPECT_EQ(joints, 3);
    // Only high bits are set. A getter that wrote just the low half would leave 0x12340000 here,
    // which is not FALSE.
    BOOL closed = static_cast<BOOL>(0x12340000);
    ASSERT_EQ(strip->IsClosed(&closed), S_OK);
    EXPECT_EQ(closed, FALSE) << "the whole BOOL is written";
    IElement* element = nullptr;
    EXPECT_EQ(strip->GetElement(-1, FALSE, &element), DISP_E_BADINDEX);
    // With TRUE the index counts segments, so two segments allow 0 and 1. With FALSE it counts
    // joints, and 2 is still valid.
    EXPECT_EQ(strip->GetElement(2, TRUE, &element), DISP_E_BADINDEX);
    EXPECT_EQ(strip->GetElement(3, FALSE, &element), DISP_E_BADINDEX) << "above the segment count";
    ASSERT_EQ(strip->GetElement(1, TRUE, &element), S_OK);
    int params = -1;
    EXPECT_EQ(element->GetParamCount(&params), S_OK);
    EXPECT_EQ(params, 0) << "a straight segment has no curvature to set";
    element->Release();
    double x = 0;
    // Index 2, the segment count, of an open profile is its last joint, (20, 20).
    ASSERT_EQ(strip->GetElement(2, FALSE, &element), S_OK);
    // Parameter 0 of a joint is its x coordinate.
    ASSERT_EQ(element->GetParam(0, &x), S_OK);
    EXPECT_DOUBLE_EQ(x, 20.0);
    element->Release();
    EXPECT_EQ(section.GetRefCount(), 1);
}

TEST_F(SectSORComTest, EditFaceSplitsRemovesAndCloses)
{
    ISORStripEdit* edit = section.GetStripEditFace();
    const C2DPoint at(5.0, 10.0);
    EXPECT_EQ(edit->AddElement(nullptr, &at), DISP_E_PARAMNOTOPTIONAL);
    // The point (5, 10) lies on the first line, from (0, 10) to (10, 10), so that line becomes two
    // and the profile grows from two segments to three.
    ASSERT_EQ(edit->AddElement(Segment(0), &at), S_OK);
    EXPECT_EQ(section.GetProfile().GetCount(), 3);
    EXPECT_EQ(section.GetStrip().GetSegmentCount(), 3);
    EXPECT_TRUE(section.IsValid());
    EXPECT_NE(edit->FindSegmentNode(Segment(1)), nullptr);
    EXPECT_EQ(edit->FindSegmentNode(nullptr), nullptr);
    // The middle segment of an open profile stays.
    EXPECT_EQ(edit->RemoveElement(Segment(1)), HR_CHANGE_REFUSED);
    EXPECT_EQ(section.GetProfile().GetCount(), 3);
    // Closes the open profile. A closed one has no free ends, so the section loses its edges and
    // wants no cover; the second call below finds nothing left to close and is refused.
    ASSERT_EQ(edit->Update(FALSE), S_OK);
    EXPECT_TRUE(section.GetStrip().IsProfileClosed());
    EXPECT_EQ(section.GetEdgeCount(), 0);
    EXPECT_FALSE(section.IsCoverWanted(0));
    EXPECT_EQ(edit->Update(FALSE), HR_CHANGE_REFUSED);
    EXPECT_TRUE(section.IsValid());
}
