// The swept and cylindrical sections' records in the model file, checked against bytes written
// out from the format (the flat-section record, the axial base, the builder settings, the
// outline, and for a cylinder its radius), their round trips, and the refusal of an outline
// that fails its check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveBytes.h"
#include "ByteWriter.h"
#include "CArchiveException.h"
#include "CCylindSect.h"
#include "CGeometryException.h"
#include "CMemFile.h"
#include "CPrLine.h"
#include "CPrPoint.h"
#include "ClassRegistry.h"
#include "ModelSchema.h"
#include "SectionRecordBytes.h"
#include "SweptTestSupport.h"

using namespace swept_test;

namespace {

using Bytes = std::vector<BYTE>;

// The flat-section part of a new, top-level section named `name` whose object number is 2:
// the section record (identity frame, resolution 10, no children or parent, six planes through
// the origin with normal x, the local axes shown, the grey colour pair, no symmetries, the name
// and the default material), the four cover flags and an empty block of boundary loops.
void FlatPart(ByteWriter& w, const std::string& name, const std::vector<std::uint16_t>& covers)
{
    section_bytes::NamedSectionPart(w, 2, name);
    for (std::uint16_t c : covers) w.u16(c);
    w.u32(0).u32(0);
}

// A swept section without knots or outline elements as the first object of a stream.
Bytes EmptySweptRecord(const char* cls, const std::string& name, std::int32_t count, double radius,
                       const std::string& type, const double* cylinderRadius = nullptr)
{
    ByteWriter w;
    w.newClass(19, cls);
    FlatPart(w, name, {1, 1, 1, 1});
    w.count(0).nullTag().u16(0);  // axial base: no knots, no morphism, morphing off
    w.i32(count).f64(radius).str(type);
    w.count(0).count(0);  // outline: no joints, no segments
    if (cylinderRadius != nullptr) w.f64(*cylinderRadius);
    return w.bytes();
}

class SweptRecordTest : public SweptTest {
protected:
    void SetUp() override
    {
        SweptTest::SetUp();
        theClassRegistry.BeginFile();
        geomSetCurSchema(19);
    }
    void TearDown() override
    {
        theClassRegistry.BeginFile();
        geomSetCurSchema(m_model);
    }

    static Bytes Store(C3DSection& s)
    {
        return archive_bytes::Store([&](CArchive& ar) { ar.WriteObject(&s); });
    }

    template <class Section>
    static std::unique_ptr<Section> Load(const Bytes& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<Section> s(dynamic_cast<Section*>(ar.ReadObject(RUNTIME_CLASS(C3DSection))));
        EXPECT_EQ(ar.GetBytesRemaining(), 0u);
        return s;
    }

private:
    int m_model = geomGetCurSchema();
};

TEST_F(SweptRecordTest, NewSectionIsStoredAsWrittenOut)
{
    C3DSection s;
    EXPECT_EQ(Store(s), EmptySweptRecord("C3DSection", "", 3, 10.0, "CPrArc"));
}

TEST_F(SweptRecordTest, BuilderSettingsFollowTheAxialBase)
{
    C3DSection s;
    s.SetName("Mast");
    s.SetElementCount(5);
    s.SetRadius(2.25);
    s.SetElementType("CPrLine");
    EXPECT_EQ(Store(s), EmptySweptRecord("C3DSection", "Mast", 5, 2.25, "CPrLine"));
}

TEST_F(SweptRecordTest, WrittenOutRecordLoads)
{
    const std::unique_ptr<C3DSection> s = Load<C3DSection>(EmptySweptRecord("C3DSection", "Spar", -4, 0.5, "CPrLine"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->GetName()), "Spar");
    EXPECT_EQ(s->GetElementCount(), -4);
    EXPECT_EQ(s->GetRadius(), 0.5);
    EXPECT_EQ(std::string(s->GetElementType()), "CPrLine");
}

TEST_F(SweptRecordTest, CylinderRadiusFollowsTheSweptRecord)
{
    CCylindSect s;
    s.SetCylinderRadius(6.5);
    const double radius = 6.5;
    EXPECT_EQ(Store(s), EmptySweptRecord("CCylindSect", "", 3, 10.0, "CPrArc", &radius));
    const std::unique_ptr<CCylindSect> back = Load<CCylindSect>(Store(s));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCylinderRadius(), 6.5);
}

TEST_F(SweptRecordTest, BuiltSectionRoundTrips)
{
    C3DSection s;
    s.SetElementCount(4);
    s.SetElementType("CPrLine");
    s.SetRadius(3.0);
    ASSERT_TRUE(s.BuildDefault());
    const Bytes bytes = Store(s);
    theClassRegistry.BeginFile();
    const std::unique_ptr<C3DSection> back = Load<C3DSection>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetElementCount(), 4);
    EXPECT_EQ(back->GetRadius(), 3.0);
    EXPECT_EQ(std::string(back->GetElementType()), "CPrLine");
    EXPECT_EQ(back->GetAxialBase().GetKnotCount(), 2);
    ASSERT_EQ(back->GetOutline().GetSegmentCount(), 4);
    EXPECT_TRUE(back->GetOutline().IsClosed());
    for (int k = 0; k < 4; ++k) {
        C2DPoint a;
        C2DPoint b;
        s.GetOutline().GetJoint(k)->GetCrossection(5.0, a, false);
        back->GetOutline().GetJoint(k)->GetCrossection(5.0, b, false);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    theClassRegistry.BeginFile();
    EXPECT_EQ(Store(*back), bytes);
    // The loaded section is bound to its own axial base and meshes closed.
    ASSERT_TRUE(back->Update(true));
    back->BuildMesh();
    const MeshSummary m = Summarise(WholeMesh(*back));
    EXPECT_GT(m.triangles, 0);
    EXPECT_EQ(m.boundaryEdges, 0);
}

TEST_F(SweptRecordTest, BuiltCylinderRoundTrips)
{
    CCylindSect s;
    ASSERT_TRUE(s.BuildDefault());
    s.SetCylinderRadius(4.0);
    const Bytes bytes = Store(s);
    theClassRegistry.BeginFile();
    const std::unique_ptr<CCylindSect> back = Load<CCylindSect>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCylinderRadius(), 4.0);
    EXPECT_EQ(back->GetOutline().GetSegmentCount(), 1);
    EXPECT_TRUE(back->IsValid());
    theClassRegistry.BeginFile();
    EXPECT_EQ(Store(*back), bytes);
}

// Knots that span no length leave nothing to sweep the outline over: such a record is refused
// as geometry that cannot be, however close to zero its length is.
TEST_F(SweptRecordTest, AxisSpanningNoLengthIsRefused)
{
    const struct {
        double lastKnot;
        bool loads;
    } cases[] = {{0.0, false}, {2.78e-309, false}, {1e-11, false}, {1e-3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastKnot);
        C3DSection s;
        ASSERT_TRUE(s.BuildDefault());
        s.GetAxialBase().PutKnot(1, c.lastKnot);
        const Bytes bytes = Store(s);
        theClassRegistry.BeginFile();
        if (c.loads) {
            EXPECT_NE(Load<C3DSection>(bytes), nullptr);
        } else {
            EXPECT_THROW(Load<C3DSection>(bytes), CGeometryException);
        }
        theClassRegistry.BeginFile();
    }
}

// The cells of an outline element lie between the curves of its two end points, and each
// shares its sides with the cells of the elements before and after it: a chain whose element
// does not start where the one before it ends would leave a gap between cells that no facet
// spans. Such a record is refused as geometry that cannot be.
TEST_F(SweptRecordTest, OutlineWhoseElementsDoNotFollowOneAnotherIsRefused)
{
    const struct {
        const char* name;
        int segment;
        int endJoint;  // the joint the segment is made to end at; -1 leaves the chain whole
    } cases[] = {{"Whole", 1, -1}, {"EndsAtItsOwnStart", 1, 1}, {"EndsAtTheChainsStart", 1, 0}, {"LastEndsAtItsOwnStart", 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        C3DSection s;
        ASSERT_TRUE(s.BuildDefault());
        CPrLine* segment = s.GetOutline().GetSegment(c.segment);
        CPrPoint* end = segment->GetEndPoint();
        if (c.endJoint >= 0) segment->SetEndPoint(s.GetOutline().GetJoint(c.endJoint));
        const Bytes bytes = Store(s);
        segment->SetEndPoint(end);
        theClassRegistry.BeginFile();
        if (c.endJoint < 0) {
            const std::unique_ptr<C3DSection> back = Load<C3DSection>(bytes);
            ASSERT_NE(back, nullptr);
            back->UpdateTree(true);
            EXPECT_TRUE(IsClosedSurface(Summarise(WholeMesh(*back))));
        } else {
            EXPECT_THROW(Load<C3DSection>(bytes), CGeometryException);
        }
        theClassRegistry.BeginFile();
    }
}

TEST_F(SweptRecordTest, RecordCutShortIsRefused)
{
    Bytes bytes = EmptySweptRecord("C3DSection", "", 3, 10.0, "CPrArc");
    bytes.resize(bytes.size() - 3);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(C3DSection)), CArchiveException);
}

}  // namespace
