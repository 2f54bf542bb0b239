// The bare geometric records of the model file, checked against byte streams stated
// independently by the test byte writer.
#include "ByteWriter.h"
#include "ArchiveBytes.h"
#include "CArchive.h"
#include "CArchiveException.h"
#include "CMemFile.h"
#include "GeomArchiveHelper.h"
#include "MathArchive.h"
#include "Vec3Expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using archive_bytes::ArchiveStep;

using archive_bytes::Load;
using archive_bytes::Store;

// Appends the values in the order given, eight bytes each, and returns the same writer so that
// DoubleBytes can take its bytes in one expression.
ByteWriter& Doubles(ByteWriter& w, std::initializer_list<double> values) {
    for (double v : values) {
        w.f64(v);
    }
    return w;
}

Bytes DoubleBytes(std::initializer_list<double> values) {
    ByteWriter w;
    return Doubles(w, values).bytes();
}

// The direction goes in exactly as given, without normalising, so a load can be compared with the
// input at zero tolerance.
StraightLine MakeLine(const Vec3& point, const Vec3& direction) {
    StraightLine line;
    line.point = ToSMat(point);
    line.direction = ToSMat(direction);
    return line;
}

// Takes X and Y unchecked, which lets the refusal tests build skewed or non-finite frames. A test
// that compares Z against the starting frame must first overwrite axes[2].
Frame MakeFrame(const Vec3& origin, const Vec3& x, const Vec3& y) {
    Frame f;
    f.origin = ToSMat(origin);
    f.axes[0] = ToSMat(x);
    f.axes[1] = ToSMat(y);
    f.axes[2] = ToSMat({9.0, 9.0, 9.0});  // never stored: shows that loading rebuilds it
    return f;
}

// One row of the parameter table. The expected bytes come from ByteWriter and not from the store
// step, so a field order swapped in both storing and loading cannot cancel itself out.
struct RecordCase {
    std::string name;
    // Stated by hand, apart from expected: eight bytes for each stored double, so 24 for a vector,
    // 48 for a line, 32 for a plane and 72 for a frame.
    std::size_t size;
    Bytes expected;
    ArchiveStep store;
    ArchiveStep loadAndCheck;  // reads into fresh values and checks them
};

// The flag geom picks which of the two helpers does the work; both must give the same 24 bytes.
// One lambda serves both directions, because the archive's own mode decides whether the call reads
// or writes.
RecordCase VectorCase(std::string name, bool geom, const Vec3& v) {
    auto serialize = [geom](CArchive& ar, SMat& m) {
        if (geom) {
            GeomArchiveHelper(&ar).SerializeVector(m);
        } else {
            MathArchive(&ar).SerializeVector(m);
        }
    };
    // The steps capture by copy: v refers to a temporary of RecordCases that is gone by the time a
    // test runs them.
    return {std::move(name), 24, DoubleBytes({v[0], v[1], v[2]}),
            [=](CArchive& ar) {
                SMat m = ToSMat(v);
                serialize(ar, m);
            },
            [=](CArchive& ar) {
                SMat m;
                serialize(ar, m);
                // Zero tolerance, since a double is copied and not computed. The sign of -0.0
                // shows only in the byte comparison, as the two zeros compare equal as numbers.
                EXPECT_TRUE(IsVec3Near(m, v, 0.0));
            }};
}

// Point first, then direction, six doubles in all; geom chooses the helper as in VectorCase.
RecordCase LineCase(std::string name, bool geom, const Vec3& p, const Vec3& d) {
    auto serialize = [geom](CArchive& ar, StraightLine& line) {
        if (geom) {
            GeomArchiveHelper(&ar).SerializeLine(line);
        } else {
            MathArchive(&ar).SerializeLine(line);
        }
    };
    return {std::move(name), 48, DoubleBytes({p[0], p[1], p[2], d[0], d[1], d[2]}),
            [=](CArchive& ar) {
                StraightLine line = MakeLine(p, d);
                serialize(ar, line);
            },
            [=](CArchive& ar) {
                StraightLine line;
                serialize(ar, line);
                EXPECT_TRUE(IsVec3Near(line.point, p, 0.0));
                EXPECT_TRUE(IsVec3Near(line.direction, d, 0.0));
            }};
}

RecordCase PlaneCase(std::string name, const PlaneEquation& e) {
    return {std::move(name), 32, DoubleBytes({e.a, e.b, e.c, e.d}),
            [=](CArchive& ar) {
                PlaneEquation copy = e;
                MathArchive(&ar).SerializePlaneEquation(copy);
            },
            [=](CArchive& ar) {
                // Preset to nonzero values so that a field left unread shows, such as the three
                // zeros of PlaneUnitX.
                PlaneEquation read{7.0, 7.0, 7.0, 7.0};
                MathArchive(&ar).SerializePlaneEquation(read);
                EXPECT_EQ(read.a, e.a);
                EXPECT_EQ(read.b, e.b);
                EXPECT_EQ(read.c, e.c);
                EXPECT_EQ(read.d, e.d);
            }};
}

// Z is what loading must rebuild from the stored X and Y, unnormalised.
RecordCase FrameCase(std::string name, const Vec3& o, const Vec3& x, const Vec3& y, const Vec3& z) {
    // Nine doubles, 9 * 8 = 72 bytes: origin, X and Y. Z takes no room in the record.
    return {std::move(name), 72,
            DoubleBytes({o[0], o[1], o[2], x[0], x[1], x[2], y[0], y[1], y[2]}),
            [=](CArchive& ar) {
                Frame f = MakeFrame(o, x, y);
                GeomArchiveHelper(&ar).SerializeFrame(f);
            },
            [=](CArchive& ar) {
                // Origin and axes differ from those of every frame case, so each value that
                // matches afterwards must come from the load.
                Frame f = MakeFrame({5.0, 5.0, 5.0}, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0});
                GeomArchiveHelper(&ar).SerializeFrame(f);
                EXPECT_TRUE(IsVec3Near(f.origin, o, 0.0));
                EXPECT_TRUE(IsVec3Near(f.axes[0], x, 0.0));
                EXPECT_TRUE(IsVec3Near(f.axes[1], y, 0.0));
                // Z follows from X and Y as a cross product. For FrameTurnedAboutZ its last
                // component is 0.6 * 0.6 - 0.8 * (-0.8) = 0.36 + 0.64 = 1.
                EXPECT_TRUE(IsVec3Near(f.axes[2], z, 0.0));
            }};
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores, as googletest demands.
std::vector<RecordCase> RecordCases() {
    return {
        VectorCase("MathVector", false, {1.0, 2.0, 3.0}),
        VectorCase("GeomVectorExtremes", true, {-0.5, 1e300, -0.0}),
        LineCase("MathLine", false, {1.0, 2.0, 3.0}, {0.0, 0.0, 1.0}),
        LineCase("GeomLine", true, {-4.25, 0.0, 1e-10}, {0.6, 0.8, 0.0}),
        PlaneCase("PlaneUnitX", {1.0, 0.0, 0.0, 0.0}),
        PlaneCase("PlaneGeneral", {0.25, -2.0, 3.5, 7.0}),
        FrameCase("FrameIdentityAxes", {1.0, 2.0, 3.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}),
        FrameCase("FrameTurnedAboutZ", {0.0, -1.0, 0.0}, {0.6, 0.8, 0.0}, {-0.8, 0.6, 0.0}, {0.0, 0.0, 1.0}),
    };
}

class ArchiveRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ArchiveRecordTest, StoresExactBytes) {
    const RecordCase& c = GetParam();
    const Bytes written = Store(c.store);
    EXPECT_EQ(written.size(), c.size);
    EXPECT_EQ(written, c.expected);
}

TEST_P(ArchiveRecordTest, LoadsWhatWasStoredAndNoMore) {
    const RecordCase& c = GetParam();
    ByteWriter stream;
    // Load returns the number of bytes left unread, so the four marker bytes must come back as 4;
    // a reader that took one field too many would leave fewer.
    stream.raw(c.expected).u32(0xDEADBEEF);  // a following record must stay unread
    EXPECT_EQ(Load(stream.bytes(), c.loadAndCheck), 4u);
}

TEST_P(ArchiveRecordTest, RoundTripGivesBackTheSameBytes) {
    const RecordCase& c = GetParam();
    // What the helper stores, the helper reads back in full.
    EXPECT_EQ(Load(Store(c.store), c.loadAndCheck), 0u);
}

// A frame's axes are used as unit vectors at right angles: a record whose axes are not is
// refused rather than scaled into the section's geometry.
TEST(ArchiveFrameRecord, AxesThatAreNotOrthonormalAreRefused) {
    struct Axes {
        const char* name;
        Vec3 x, y;
    };
    // Each row breaks the rule differently. The first has X.Y = 1 instead of 0, the second is
    // orthogonal with lengths 2 and 3, and the third is orthogonal with both lengths 1e-4, so a
    // check of the angle alone would let the last two through.
    for (const Axes& a : {Axes{"y not orthogonal", {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}},
                          Axes{"not normalised", {2.0, 0.0, 0.0}, {0.0, 3.0, 0.0}},
                          Axes{"shrunk", {1e-4, 0.0, 0.0}, {0.0, 1e-4, 0.0}}}) {
        SCOPED_TRACE(a.name);
        const Bytes stored = DoubleBytes({0.0, 0.0, 0.0, a.x[0], a.x[1], a.x[2], a.y[0], a.y[1], a.y[2]});
        try {
            Load(stored, [](CArchive& ar) {
                Frame f;
                GeomArchiveHelper(&ar).SerializeFrame(f);
            });
            ADD_FAILURE() << "the frame was accepted";
        } catch (const CArchiveException& e) {
            // The cause tells a refused value from a short stream, which would give endOfFile.
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

// What a placement checks before it moves a frame is what the reader takes: the record a frame
// stores loads back exactly when IsReadable says so.
TEST(ArchiveFrameRecord, IsReadableAnswersWhatTheReaderTakes) {
    // Positive infinity with IEEE doubles.
    const double inf = HUGE_VAL;
    struct Placed {
        const char* name;
        Vec3 origin, x, y;
        bool readable;
    };
    // The reader bounds the first coordinate of an origin only.
    for (const Placed& p : {Placed{"at the bound", {-1e100, 1e308, -1e308}, {1, 0, 0}, {0, 1, 0}, true},
                            Placed{"beyond the bound", {1.5e100, 0, 0}, {1, 0, 0}, {0, 1, 0}, false},
                            Placed{"origin not finite", {0, 0, inf}, {1, 0, 0}, {0, 1, 0}, false},
                            Placed{"axis not a number", {0, 0, 0}, {std::nan(""), 0, 0}, {0, 1, 0}, false},
                            Placed{"axes skewed", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, false}}) {
        SCOPED_TRACE(p.name);
        // MakeFrame leaves 9, 9, 9 in Z, yet the first row must be readable: the answer has to
        // rest on the stored origin, X and Y.
        const Frame placed = MakeFrame(p.origin, p.x, p.y);
        // Storing stands outside the try block, because writing must succeed even for a frame that
        // the reader will refuse.
        const Bytes stored = Store([&](CArchive& ar) {
            Frame f = placed;
            GeomArchiveHelper(&ar).SerializeFrame(f);
        });
        bool loads = true;
        try {
            Load(stored, [](CArchive& ar) {
                Frame f;
                GeomArchiveHelper(&ar).SerializeFrame(f);
            });
        } catch (const CArchiveException&) {
            // Whatever the cause, an archive exception counts as a refusal here.
            loads = false;
        }
        EXPECT_EQ(loads, p.readable);
        EXPECT_EQ(GeomArchiveHelper::IsReadable(placed), p.readable);
    }
}

TEST_P(ArchiveRecordTest, EveryTruncationRaisesEndOfFile) {
    const RecordCase& c = GetParam();
    // The full length is left out, since it would load. For a 24-byte vector n runs from 0 to 23,
    // and the exception leaves loadAndCheck before its comparisons run.
    for (std::size_t n = 0; n < c.expected.size(); ++n) {
        const Bytes shortStream(c.expected.begin(), c.expected.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            Load(shortStream, c.loadAndCheck);
            ADD_FAILURE() << "no exception after " << n << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n << " bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ArchiveRecordTest, ::testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return info.param.name; });

// A frame record cut short anywhere, the Y axis included, leaves the frame as it was.
TEST(ArchiveRecordBytesTest, FrameCutShortIsLeftAsItWas)
{
    // A valid record whose origin, X and Y all differ from the starting frame; even the rebuilt Z
    // would be (0, 1, 0) instead of (0, 0, 1). A partly applied load therefore shows. For n from
    // 48 to 71 the origin and X are complete and only Y is cut.
    const Bytes record = DoubleBytes({1.0, 2.0, 3.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0});
    const Vec3 origin{5.0, -5.0, 0.5}, x{0.0, 1.0, 0.0}, y{-1.0, 0.0, 0.0}, z{0.0, 0.0, 1.0};
    for (std::size_t n = 0; n < record.size(); ++n) {
        SCOPED_TRACE(n);
        Frame f = MakeFrame(origin, x, y);
        // Replaces the filler of MakeFrame with the real third axis, so the frame is a proper one
        // before the load.
        f.axes[2] = ToSMat(z);
        const Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
        // The frame lives outside the lambda, so its state can still be examined after the
        // exception.
        EXPECT_THROW(Load(cut, [&](CArchive& ar) { GeomArchiveHelper(&ar).SerializeFrame(f); }), CArchiveException);
        EXPECT_TRUE(IsVec3Near(f.origin, origin, 0.0));
        EXPECT_TRUE(IsVec3Near(f.axes[0], x, 0.0));
        EXPECT_TRUE(IsVec3Near(f.axes[1], y, 0.0));
        EXPECT_TRUE(IsVec3Near(f.axes[2], z, 0.0));
    }
}

TEST(ArchiveRecordBytesTest, PlaneEquationStartsWithTheBytesOfOne) {
    const Bytes written = Store([](CArchive& ar) {
        PlaneEquation e{1.0, 0.0, 0.0, 0.0};
        MathArchive(&ar).SerializePlaneEquation(e);
    });
    // The double 1.0 in little-endian order, spelled out byte by byte so that this check does not
    // depend on ByteWriter.
    const Bytes one = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    // Stops the test on a wrong size, as the iterators below would run past the end of a shorter
    // buffer.
    ASSERT_EQ(written.size(), 32u);
    EXPECT_TRUE(std::equal(one.begin(), one.end(), written.begin()));
    EXPECT_TRUE(std::all_of(written.begin() + 8, written.end(), [](BYTE b) { return b == 0; }));
}

}  // namespace
