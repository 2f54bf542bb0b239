// Files nobody vouches for: every damaged or hostile model file is refused with a message to
// the user and a false result, leaves the model empty, and leaks nothing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>

#include "CArchive.h"
#include "CArchiveException.h"
#include "CGeometryException.h"
#include "CMemFile.h"
#include "CModel.h"
#include "ClassRegistry.h"
#include "EdgeCell.h"
#include "LoadedTreeCheck.h"
#include "SectionKindBytes.h"
#include "ModelTestSupport.h"
#include "Section.h"

// A flat section whose record runs out of memory while it is read.
class MemoryHungrySection : public Section2D {
    // This class and the next stand outside the unnamed namespace, and the serial macros give them
    // a run-time class that an archive can create from a name. That is how a damage case gets one
    // into the model: it puts the class name into cls and the reader does the rest.
    DECLARE_SERIAL(MemoryHungrySection)
public:
    void Serialize(CArchive& ar) override
    {
        // Throws before a single field of this section is read, so the sections ahead of it are
        // complete and this one is half made. Storing still goes through Section2D.
        if (ar.IsLoading()) throw std::bad_alloc();
        Section2D::Serialize(ar);
    }
};
// The schema number is one below the 20 that the case "a schema of the future" writes, so these
// helper classes are not refused for their version before they can throw.
IMPLEMENT_SERIAL(MemoryHungrySection, Section2D, VERSIONABLE_SCHEMA | 19)

// A flat section whose geometry cannot be built.
class InvalidGeometrySection : public Section2D {
    // The record of this section reads normally through the inherited Serialize; the failure comes
    // later, when its geometry is updated. It covers a different moment of the load than
    // MemoryHungrySection does.
    DECLARE_SERIAL(InvalidGeometrySection)
public:
    // Overriding one overload of Update hides the others of the base class by name, which is why
    // the using declaration below brings them back. The text thrown here is the one
    // MessagesNameWhatWentWrong expects to see reported.
    bool Update(bool) override { throw CGeometryException("Invalid section geometry"); }
    using Section2D::Update;
};
IMPLEMENT_SERIAL(InvalidGeometrySection, Section2D, VERSIONABLE_SCHEMA | 19)

namespace {

using model_bytes::ModelFile;
using model_test::Bytes;

model_bytes::Section NamedFlat(const std::string& name)
{
    model_bytes::Section s;
    s.name = name;
    return s;
}

// One of everything a file can hold: a parent with a child, a symmetry, a shared plane.
ModelFile RichFile()
{
    ModelFile file;
    model_bytes::Section parent = NamedFlat("parent");
    parent.children = {NamedFlat("child")};
    parent.symmetries = {model_bytes::Symmetry{}};
    // The value is an index into file.sharedPlanes. Plane 1 of "parent" and plane 3 of "other"
    // both name entry 0, so one plane object is reached from two sections and must still be freed
    // once.
    parent.planes[1].shared = 0;
    model_bytes::Section other = NamedFlat("other");
    other.planes[3].shared = 0;
    file.sections = {parent, other};
    file.sharedPlanes = {model_bytes::SharedPlane{}};
    // A path of indexes from the top level down: {1} is the second section, "other", while {0, 0}
    // would be the child of "parent". The parentPath values in the damage cases are read the same
    // way.
    file.current = {1};
    return file;
}

// Adds nothing to the base, but gives the plain tests here a suite of their own and the two
// parameterised fixtures a common parent.
class ModelFileHostileTest : public model_test::ModelFileTestBase {};

TEST_F(ModelFileHostileTest, TheUntouchedFilesLoad)
{
    // The control for the shape cases. Each of them changes this file and expects a refusal, which
    // proves something only as long as the unchanged file loads.
    EXPECT_TRUE(Accepts(model_bytes::Bytes(RichFile())));
}

struct HostileCase {
    const char* what;
    std::function<void(ModelFile&)> damage;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class HostileShapeTest : public ModelFileHostileTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileShapeTest, IsRefused)
{
    // Built anew for each case, so that no damage carries over into the next. RichFile must keep
    // the elements the cases index, such as sections[1], the first child and the first symmetry,
    // since the lambdas do not check for them.
    ModelFile file = RichFile();
    GetParam().damage(file);
    ExpectRefused(model_bytes::Bytes(file), GetParam().what);
}

// Object numbers in RichFile: class Section2D 1, parent 2, child 3, class TranslationSymmetry 4,
// the symmetry 5, other 6.
constexpr std::uint32_t kSymmetryNumber = 5;

// The unsigned literals stand for signed fields bit by bit: a resolution of 0x80000000 reads back
// as -2147483648 and a repeat of 0xFFFFFFFF as -1. These cases check the refusal but not its
// wording; KindDamageTest compares the message too.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileShapeTest,
    testing::Values(
        HostileCase{"a clip plane where a section is expected",
                    [](ModelFile& f) { f.sections[1].cls = "ClipPlane"; }},
        HostileCase{"a symmetry where a child is expected",
                    [](ModelFile& f) { f.sections[0].children[0].cls = "TranslationSymmetry"; }},
        HostileCase{"a symmetry where a shared plane is expected",
                    [](ModelFile& f) { f.sharedPlaneClass = "TranslationSymmetry"; }},
        HostileCase{"a child that is its own parent",
                    [](ModelFile& f) {
                        // Without overrideParent the section would be written with its true parent
                        // and parentPath would have no effect. Here {0, 0} leads to section 0 and
                        // then to its child 0, which is this very child.
                        f.sections[0].children[0].overrideParent = true;
                        f.sections[0].children[0].parentPath = {0, 0};
                    }},
        HostileCase{"a child without its parent",
                    [](ModelFile& f) {
                        // An empty path names no section, so the child is written with no parent
                        // although it stands in the list of one.
                        f.sections[0].children[0].overrideParent = true;
                        f.sections[0].children[0].parentPath = {};
                    }},
        HostileCase{"a top-level section that names another as its parent",
                    [](ModelFile& f) {
                        f.sections[1].overrideParent = true;
                        f.sections[1].parentPath = {0};
                    }},
        HostileCase{"a child of one section that names another as its parent",
                    [](ModelFile& f) {
                        // The stray child is listed under section 1 but names section 0, so the
                        // list that holds it and its own parent pointer disagree.
                        f.sections[1].children = {NamedFlat("stray")};
                        f.sections[1].children[0].overrideParent = true;
                        f.sections[1].children[0].parentPath = {0};
                    }},
        HostileCase{"the same section twice",
                    [](ModelFile& f) {
                        // The second entry becomes a reference back to the first. The current
                        // section moves to {0} as well, because path {1} no longer leads to a
                        // section object of its own, and the repeated section should be the one
                        // thing wrong.
                        f.sections[1].refersTo = 0;
                        f.current = {0};
                    }},
        HostileCase{"a symmetry as the current section", [](ModelFile& f) { f.currentNumber = kSymmetryNumber; }},
        HostileCase{"a current section not yet read", [](ModelFile& f) { f.currentNumber = 60; }},
        HostileCase{"a current section of its own", [](ModelFile& f) { f.currentNew = {NamedFlat("loose")}; }},
        HostileCase{"more sections than the file holds", [](ModelFile& f) { f.sectionCountOverride = 1000; }},
        HostileCase{"a count in the long form beyond the file",
                    [](ModelFile& f) { f.sectionCountOverride = 0xFFFFFFF0u; }},
        HostileCase{"a resolution of 0", [](ModelFile& f) { f.sections[1].resolution = 0; }},
        HostileCase{"a negative resolution", [](ModelFile& f) { f.sections[0].children[0].resolution = 0x80000000u; }},
        HostileCase{"a negative repeat count", [](ModelFile& f) { f.sections[0].symmetries[0].repeat = 0xFFFFFFFFu; }},
        HostileCase{"a repeat count beyond the limit",
                    [](ModelFile& f) { f.sections[0].symmetries[0].repeat = loaded_tree::kMaxRepeatCount + 1; }},
        HostileCase{"a schema of the future", [](ModelFile& f) { f.schema = 20; }},
        HostileCase{"a section whose record runs out of memory",
                    [](ModelFile& f) { f.sections[1].cls = "MemoryHungrySection"; }},
        HostileCase{"a section whose geometry cannot be built",
                    [](ModelFile& f) { f.sections[1].cls = "InvalidGeometrySection"; }}));

// ---- damage inside the records of the section kinds ----

// A section of every kind, in the order of model_bytes::kAllKinds.
ModelFile KindsFile()
{
    ModelFile file;
    // The position of a kind in kAllKinds becomes its section index, and the constants below rely
    // on that.
    for (model_bytes::Kind kind : model_bytes::kAllKinds) file.sections.push_back(model_bytes::SectionOfKind(kind));
    file.current = {1};
    return file;
}

// These three are indexes into KindsFile().sections. If kAllKinds is reordered they must follow,
// or a case will damage a section of another kind, where the field it sets may not be written at
// all.
constexpr size_t kSwept = 1;
constexpr size_t kCylinder = 2;
constexpr size_t kRevolution = 3;

// A second surface of revolution whose third profile point is the first one's second point:
// both strips would delete it.
void AddRevolutionBorrowingAPoint(ModelFile& f)
{
    model_bytes::Section second = model_bytes::SectionOfKind(model_bytes::Kind::Revolution);
    // The 0 counts surfaces of revolution, not sections: the first of them is section 3 of the
    // file. Points count from 0 too, so points[2] is the third point and borrowedPoint 1 the
    // second.
    second.revolution.points[2].borrowedProfile = 0;
    second.revolution.points[2].borrowedPoint = 1;
    f.sections.push_back(second);
}

void ScaleFrameAxes(model_bytes::Section& s, double factor)
{
    // The loop takes pointers to the section's own arrays, so the axes are changed in place. Both
    // get the same factor, which leaves them at the same angle to each other: this tests their
    // length, while the skew case sets yAxis[0] directly.
    for (double* axis : {s.xAxis, s.yAxis}) {
        for (int i = 0; i < 3; ++i) axis[i] *= factor;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(ModelFileHostileTest, TheUntouchedKindsLoad)
{
    // The control for the KindDamage cases, as TheUntouchedFilesLoad is for the shape cases.
    EXPECT_TRUE(Accepts(model_bytes::Bytes(KindsFile())));
}

// These texts are compared whole, so a change of wording in the reader has to be made here too.
constexpr char kBadClass[] = "Invalid file format: an unexpected object class.";
constexpr char kEndOfFile[] = "Unexpected end of file while reading an archive.";
constexpr char kOutOfRange[] = "Invalid file format: a stored reference is out of range.";
// The numbers are spelled out although the case sets kMaxRepeatCount + 1. With the limit at 1000
// that makes 1001; if the limit changes, both numbers in this text must change with it.
constexpr char kRepeatPastTheLimit[] = "Invalid file format: a symmetry repeats its section 1001 times; from 0 to 1000 are allowed.";
constexpr char kTooManyCopies[] = "Invalid file format: the symmetries of a section draw it more than 4096 times.";

struct KindDamage {
    const char* what;
    const char* message;
    // Holds a lambda or a plain function alike; AddRevolutionBorrowingAPoint is passed by its
    // name.
    std::function<void(ModelFile&)> damage;
};

class KindDamageTest : public ModelFileHostileTest, public testing::WithParamInterface<KindDamage> {};

TEST_P(KindDamageTest, IsRefusedForWhatItIs)
{
    ModelFile file = KindsFile();
    GetParam().damage(file);
    ExpectRefused(model_bytes::Bytes(file), GetParam().what);
    // Comparing the whole list checks that the user is told exactly once, as well as what is said.
    // A second message for the same failure would fail the test.
    EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead(kRefusedFile, GetParam().message)});
}

// Several refused values have an accepted neighbour in ProfilesOnTheAxisAndNearlyUnitFramesLoad. A
// profile point at y = -1e-6 is refused and one at 0.0 loads; axes scaled by 1.00001 are refused
// and by 1.0000004 load. Whoever changes a tolerance has to look at both places.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindDamageTest,
    testing::Values(
        KindDamage{"a knot where a morphism is expected", kBadClass,
                   [](ModelFile& f) { f.sections[kSwept].swept.morphismClass = "CAxiKnot"; }},
        KindDamage{"a morphism the section cannot evaluate", kBadClass,
                   [](ModelFile& f) { f.sections[kCylinder].swept.morphismClass = "CBundleMorphism"; }},
        KindDamage{"a surface of revolution as the shared plane", kBadClass,
                   [](ModelFile& f) {
                       // The plane refers to shared entry 0, and KindsFile sets up no shared
                       // planes, so the entry has to be added here. Its class is then replaced,
                       // which makes the class the thing that is wrong and not the index.
                       f.sections[kRevolution].planes[0].shared = 0;
                       f.sharedPlanes = {model_bytes::SharedPlane{}};
                       f.sharedPlaneClass = "CSectSOR";
                   }},
        KindDamage{"more knots than the file holds", kEndOfFile,
                   [](ModelFile& f) { f.sections[kSwept].swept.knotCountOverride = 5000; }},
        KindDamage{"more outline joints than the file holds", kEndOfFile,
                   [](ModelFile& f) { f.sections[kCylinder].swept.jointCountOverride = 60000; }},
        KindDamage{"more profile points than the file holds", kEndOfFile,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.pointCountOverride = 0xFFFFFF00u; }},
        KindDamage{"a swept section of resolution 0", "A section asks for resolution 0, below the lowest, 1",
                   [](ModelFile& f) { f.sections[kSwept].resolution = 0; }},
        KindDamage{"a profile point another surface of revolution made", kOutOfRange, AddRevolutionBorrowingAPoint},
        KindDamage{"a profile point far below the axis", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.points[0].y = -4e8; }},
        KindDamage{"a profile point below the axis beyond any count", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.points[0].y = -1.1e15; }},
        KindDamage{"a profile point just below the axis", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.points[1].y = -1e-6; }},
        KindDamage{"a profile point along the axis at no number", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.points[0].x = kNaN; }},
        KindDamage{"a profile point at an infinite distance", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].revolution.points[2].y = kInfinity; }},
        KindDamage{"a frame whose axes are shrunk", kOutOfRange,
                   [](ModelFile& f) { ScaleFrameAxes(f.sections[kRevolution], 1e-4); }},
        KindDamage{"a frame whose axes are stretched", kOutOfRange,
                   [](ModelFile& f) { ScaleFrameAxes(f.sections[kSwept], 1.00001); }},
        KindDamage{"a frame whose axes are skewed", kOutOfRange,
                   [](ModelFile& f) { f.sections[0].yAxis[0] = 2e-6; }},
        KindDamage{"an origin at no number", kOutOfRange, [](ModelFile& f) { f.sections[kCylinder].origin[1] = kNaN; }},
        KindDamage{"an outline at an infinite distance", kOutOfRange,
                   [](ModelFile& f) { f.sections[kSwept].swept.joints[0].x = kInfinity; }},
        KindDamage{"a knot at no number", kOutOfRange, [](ModelFile& f) { f.sections[kSwept].swept.knots[1] = kNaN; }},
        KindDamage{"a cylinder of infinite radius", kOutOfRange,
                   [](ModelFile& f) { f.sections[kCylinder].cylinderRadius = kInfinity; }},
        KindDamage{"a swept section of no radius", kOutOfRange, [](ModelFile& f) { f.sections[kSwept].swept.radius = kNaN; }},
        KindDamage{"a clip plane at no number", kOutOfRange,
                   [](ModelFile& f) { f.sections[kRevolution].planes[2].equation[3] = kNaN; }},
        KindDamage{"a symmetry moving by an infinite vector", kOutOfRange,
                   [](ModelFile& f) {
                       // The list is assigned first because the next line writes to its element 0,
                       // which must exist.
                       f.sections[kRevolution].symmetries = {model_bytes::Symmetry{}};
                       f.sections[kRevolution].symmetries[0].vector[0] = kInfinity;
                   }},
        KindDamage{"a surface of revolution repeated past the limit", kRepeatPastTheLimit,
                   [](ModelFile& f) {
                       f.sections[kRevolution].symmetries = {model_bytes::Symmetry{}};
                       f.sections[kRevolution].symmetries[0].repeat = loaded_tree::kMaxRepeatCount + 1;
                   }},
        // Each count within the limit, but nested they would draw the section 1001 x 100 x 100
        // times in every frame.
        KindDamage{"a swept section whose symmetries multiply past the limit", kTooManyCopies,
                   [](ModelFile& f) {
                       f.sections[kSwept].symmetries = {model_bytes::Symmetry{}, model_bytes::Symmetry{},
                                                        model_bytes::Symmetry{}};
                       // A repeat of n draws the section n + 1 times, so 1000, 99 and 99 give 1001
                       // x 100 x 100 = 10,010,000 copies, against 4096 allowed. Each repeat stays
                       // at or below 1000, so the check on a single count lets them pass and the
                       // one on the product has to catch them.
                       f.sections[kSwept].symmetries[0].repeat = loaded_tree::kMaxRepeatCount;
                       f.sections[kSwept].symmetries[1].repeat = 99;
                       f.sections[kSwept].symmetries[2].repeat = 99;
                   }}));

TEST_F(ModelFileHostileTest, LimitsThemselvesLoad)
{
    ModelFile file = RichFile();
    // The lowest resolution accepted; 0 is refused in both sets of cases. The repeat below is the
    // highest accepted: on its own it draws 1001 copies, which also stays under the 4096 allowed
    // for a section.
    file.sections[1].resolution = 1;
    file.sections[0].symmetries[0].repeat = loaded_tree::kMaxRepeatCount;
    EXPECT_TRUE(Accepts(model_bytes::Bytes(file)));
}

TEST_F(ModelFileHostileTest, MessagesNameWhatWentWrong)
{
    ModelFile file = RichFile();
    file.sections[1].cls = "MemoryHungrySection";
    ExpectRefused(model_bytes::Bytes(file), "memory");
    EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead(kRefusedFile, "Out of memory.")});
    // Replaces the class set above, so the second load meets the geometry failure alone. The
    // comparison after it expects a single message, which means the one from the first load must
    // be gone by then.
    file.sections[1].cls = "InvalidGeometrySection";
    ExpectRefused(model_bytes::Bytes(file), "geometry");
    EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead(kRefusedFile, "Invalid section geometry")});
}

// Every prefix is refused, except those that end after the light set and before a whole
// marker: those are files without a persistence block, which load.
TEST_F(ModelFileHostileTest, EveryTruncationIsRefused)
{
    ModelFile file = RichFile();
    const Bytes bytes = model_bytes::Bytes(file);
    // The switch is made after the full bytes were taken, so the size on the next line is that of
    // the same file ending at its light set, and marks where the optional block begins.
    file.block = false;
    const size_t lightsEnd = model_bytes::Bytes(file).size();
    // The sizeof counts the closing zero of the character array, which is taken off here. It would
    // measure a pointer instead if kMarker were declared as one.
    const size_t markerChars = sizeof model_bytes::kMarker - 1;
    // Stops one short of the full length, since the whole file is valid and loads.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        // With nothing or just part of the marker behind the lights, the file counts as one
        // without a block. At n = lightsEnd + markerChars the marker is complete and announces a
        // block that is not there, so that prefix is refused.
        if (n >= lightsEnd && n < lightsEnd + markerChars) {
            EXPECT_TRUE(Accepts(prefix)) << n;
        } else {
            ExpectRefused(prefix, "prefix of " + std::to_string(n));
        }
    }
}

// The record read on its own, as the viewer's document reads it: the failure reaches the caller,
// and the model holds nothing of what the record had read before it failed.
template <class Failure>
void ExpectEmptyAfterFailure(const Bytes& bytes)
{
    // The order of these three matters: locals are destroyed in reverse, so the archive goes
    // before the memory file it points to.
    CModel model;
    CMemFile memory(bytes);
    CArchive ar(&memory, CArchive::load);
    // Serialize is called directly because SerializeFile turns a failure into a message and a
    // false result, which would hide the type of the exception.
    EXPECT_THROW(model.Serialize(ar), Failure);
    EXPECT_EQ(model.GetSectionCount(), 0);
    // A current section left set would point at a section that was already freed.
    EXPECT_EQ(model.GetCurrentSection(), nullptr);
}

TEST_F(ModelFileHostileTest, ARecordThatFailsPartWayLeavesTheModelEmpty)
{
    ModelFile file = RichFile();
    Bytes cutInTheSecondPass = model_bytes::Bytes(file);
    // Three bytes off the end let nearly the whole record be read before the archive runs out, so
    // there are finished sections to clean up.
    cutInTheSecondPass.resize(cutInTheSecondPass.size() - 3);
    ExpectEmptyAfterFailure<CArchiveException>(cutInTheSecondPass);
    // The cut was made in a copy of the bytes, so the file description is still whole and the
    // resolution is its one damage. The same record now fails with another type of exception.
    file.sections[1].resolution = 0;
    ExpectEmptyAfterFailure<CGeometryException>(model_bytes::Bytes(file));
}

// The profile that takes another's point, cut anywhere: whatever part was read is freed once.
TEST_F(ModelFileHostileTest, EveryCutOfAProfileTakingAnothersPointIsRefused)
{
    ModelFile file = KindsFile();
    AddRevolutionBorrowingAPoint(file);
    const Bytes bytes = model_bytes::Bytes(file);
    // Runs up to and including the full length, unlike EveryTruncationIsRefused, because the
    // borrowed point makes even the complete file invalid. For the same reason no prefix that ends
    // before the marker is exempt here.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        ExpectRefused(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), "prefix of " + std::to_string(n));
    }
}

// At the edges of what is refused: on the axis, and within the frame's tolerance.
TEST_F(ModelFileHostileTest, ProfilesOnTheAxisAndNearlyUnitFramesLoad)
{
    ModelFile file = KindsFile();
    file.sections[kRevolution].revolution.points[0].y = 0.0;
    // Lengthens the axes by 4 parts in 10 million, inside the tolerance; the refused case
    // stretches them by 1 part in 100,000.
    ScaleFrameAxes(file.sections[kSwept], 1 + 4e-7);
    EXPECT_TRUE(Accepts(model_bytes::Bytes(file)));
}

TEST_F(ModelFileHostileTest, AMissingFileIsToldByItsPathAndTheSystemsReason)
{
    CModel model;
    // The false asks for reading. Nothing in this test writes the file, so opening it fails, and
    // the expected reason is the C library's text for a file that does not exist.
    EXPECT_FALSE(model.SerializeFile(PathOf("missing.glm"), false));
    EXPECT_EQ(messages, std::vector<std::string>{ToldOnRead("missing.glm", "No such file or directory")});
}

// ---- boundary loops and the identifiers of one file ----

// Section 1 has two loops: the first registered under 7, the second with a cell laid on loop 7.
ModelFile LinkedLoopsFile(bool registerSeven)
{
    ModelFile file;
    model_bytes::Section s = NamedFlat("loops");
    model_bytes::Loop target;
    // Without registration the first loop carries id 0, yet the cell below still names 7. The file
    // then holds a link to an identifier that none of its own loops has.
    target.registered = registerSeven ? 1 : 0;
    target.id = registerSeven ? 7 : 0;
    model_bytes::Loop laid;
    laid.registered = 0;
    laid.cells = {model_bytes::LoopCell{2, 3, 7}};
    s.loops = {target, laid};
    file.sections = {s};
    return file;
}

EdgeCell* LaidCell(CModel& model)
{
    // The cast gives null both for a missing section and for one of another type, so callers check
    // the result before using it. The loop and cell indexes match LinkedLoopsFile: loop 1 is the
    // laid one, and cell 0 its single cell.
    auto* flat = dynamic_cast<Section2D*>(model.GetSection(0));
    return flat != nullptr ? flat->GetEdges().GetAt(1)->GetCell(0) : nullptr;
}

void LoadRecord(CModel& model, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // An exception is not caught here, so a failed load ends the calling test. The archive and its
    // bytes are gone on return, and the tests look at the model after that.
    model.Serialize(ar);
}

TEST_F(ModelFileHostileTest, LoopLinksResolveWithinTheirOwnFileOnly)
{
    CModel first;
    LoadRecord(first, model_bytes::Bytes(LinkedLoopsFile(true)));
    // The link must be the very loop object at index 0 of the same section, not just a loop with
    // equal contents.
    EdgeCell* cell = LaidCell(first);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetLink(), first.GetSection(0) != nullptr ? dynamic_cast<Section2D*>(first.GetSection(0))->GetEdges().GetAt(0) : nullptr);
    // The load is over: its identifiers name nothing any more.
    EXPECT_EQ(theClassRegistry.LookupPointer(7), nullptr);

    // The first model is still alive during this load, and its loop was registered under the same
    // 7. If identifiers outlived their load, the cell of the second model would be tied to a loop
    // of the first.
    CModel second;
    LoadRecord(second, model_bytes::Bytes(LinkedLoopsFile(false)));
    // Deletes the loops of the first model before the second is examined, so a link across the two
    // would by now point at freed memory.
    first.DeleteContents();
    ASSERT_NE(LaidCell(second), nullptr);
    EXPECT_EQ(LaidCell(second)->GetLink(), nullptr);
    // The number is kept although it led nowhere: an unresolved link shows as a null pointer
    // together with its stored identifier.
    EXPECT_EQ(LaidCell(second)->GetStoredLink(), 7u);
}

TEST_F(ModelFileHostileTest, StoredLoopCapacityIsIgnored)
{
    ModelFile file = LinkedLoopsFile(true);
    // The file claims room for 100000 loops and holds two. The capacity checked below must come
    // from the loops actually read, so a stored number cannot decide how much memory is set aside.
    file.sections[0].loopCapacity = 100000;
    CModel model;
    LoadRecord(model, model_bytes::Bytes(file));
    auto* flat = dynamic_cast<Section2D*>(model.GetSection(0));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetEdges().GetCount(), 2);
    EXPECT_EQ(flat->GetEdges().GetCapacity(), 2);
}

}  // namespace
