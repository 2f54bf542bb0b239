// The colour, colour-pair, material, light and light-set records of the model file at each file
// version, checked against byte streams stated independently by the test byte writer.
#include "ByteWriter.h"
#include "ArchiveBytes.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "GLColor.h"
#include "LightRecord.h"
#include "Material.h"
#include "ZNLight.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using archive_bytes::ArchiveStep;

// Version 17 reads neither materials nor lights, 18 reads materials only, and 19 reads both, so
// each reading limit has a version on either side.
constexpr int kVersions[] = {17, 18, 19};

using archive_bytes::Load;
using archive_bytes::Store;

// Every proper prefix of a record raises the archive's end-of-file exception.
void ExpectEveryTruncationThrows(const Bytes& bytes, const ArchiveStep& read) {
    // Starts with the empty stream and stops one byte short of the whole record. The read step
    // usually fills one object of the caller's throughout, so the caller can check afterwards that
    // none of the failed loads touched it.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            Load(prefix, read);
            ADD_FAILURE() << "no exception for " << n << " of " << bytes.size() << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
        }
    }
}

// Four floats in the order red, green, blue, alpha; returning the writer lets a factor follow in
// the same expression.
ByteWriter& Color(ByteWriter& w, float r, float g, float b, float a) {
    return w.f32(r).f32(g).f32(b).f32(a);
}

CGLColor MakeColor(float r, float g, float b, float a) {
    CGLColor c(r, g, b);
    // The constructor takes three channels, so alpha is set afterwards.
    c.a = a;
    return c;
}

void ExpectSameColor(const CGLColor& actual, const CGLColor& expected) {
    EXPECT_FALSE(actual.IsDifferent(expected))
        << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
}

// --- colour and colour pair: read at every version ---

TEST(ColorRecordTest, ColourIsFourFloats) {
    // Four different values, so that channels stored in the wrong order show up.
    CGLColor c = MakeColor(0.1f, 0.2f, 0.3f, 0.4f);
    ByteWriter expected;
    Color(expected, 0.1f, 0.2f, 0.3f, 0.4f);
    const Bytes bytes = Store([&](CArchive& ar) { CColorArchive(&ar).SerializeColor(c); });
    EXPECT_EQ(bytes, expected.bytes());
    ASSERT_EQ(bytes.size(), 16u);

    CGLColor loaded;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { CColorArchive(&ar).SerializeColor(loaded); }), 0u);
    ExpectSameColor(loaded, c);
}

TEST(ColorRecordTest, ColourPairIsTwoColoursAndFactor) {
    CColorPair pair;
    pair.colors[0] = MakeColor(0.1f, 0.2f, 0.3f, 0.4f);
    pair.colors[1] = MakeColor(0.5f, 0.6f, 0.7f, 0.8f);
    pair.factor = 0.9f;
    // Set to something other than the default, so the load below can show that it does not travel
    // with the record.
    pair.current = 1;
    ByteWriter expected;
    Color(expected, 0.1f, 0.2f, 0.3f, 0.4f);
    Color(expected, 0.5f, 0.6f, 0.7f, 0.8f).f32(0.9f);
    const Bytes bytes = Store([&](CArchive& ar) { CColorArchive(&ar).SerializeColorPair(pair); });
    EXPECT_EQ(bytes, expected.bytes());
    // Two colours of 16 bytes and a factor of 4 make 36.
    ASSERT_EQ(bytes.size(), 36u);

    CColorPair loaded;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { CColorArchive(&ar).SerializeColorPair(loaded); }), 0u);
    ExpectSameColor(loaded.colors[0], pair.colors[0]);
    ExpectSameColor(loaded.colors[1], pair.colors[1]);
    EXPECT_EQ(loaded.factor, 0.9f);
    EXPECT_EQ(loaded.current, 0);  // not stored
}

TEST(ColorRecordTest, TruncatedColourRecordsThrowAndLeaveValuesUnchanged) {
    CColorPair pair;
    pair.colors[1] = MakeColor(0.5f, 0.6f, 0.7f, 0.8f);
    const Bytes bytes = Store([&](CArchive& ar) { CColorArchive(&ar).SerializeColorPair(pair); });
    CColorPair loaded;
    // Lengths 32 to 35 hold both colours whole and lack only part of the factor. Nothing may
    // change even then, so the record has to be read completely before the pair is assigned.
    ExpectEveryTruncationThrows(bytes, [&](CArchive& ar) { CColorArchive(&ar).SerializeColorPair(loaded); });
    const CColorPair fresh;
    ExpectSameColor(loaded.colors[0], fresh.colors[0]);
    ExpectSameColor(loaded.colors[1], fresh.colors[1]);
    EXPECT_EQ(loaded.factor, fresh.factor);
}

// --- material: read from version 18 ---

CMaterial SampleMaterial() {
    CMaterial m;
    m.colors[0] = MakeColor(0.1f, 0.2f, 0.3f, 0.4f);
    m.colors[1] = MakeColor(0.5f, 0.6f, 0.7f, 0.8f);
    m.colors[2] = MakeColor(0.9f, 0.25f, 0.125f, 0.0625f);
    // Differs from the default of 100, so a load that brought it back would be noticed.
    m.shininess = 7.0f;
    return m;
}

// Mirrors SampleMaterial without the shininess: three colours of 16 bytes, 48 in all.
Bytes SampleMaterialBytes() {
    ByteWriter w;
    Color(w, 0.1f, 0.2f, 0.3f, 0.4f);
    Color(w, 0.5f, 0.6f, 0.7f, 0.8f);
    Color(w, 0.9f, 0.25f, 0.125f, 0.0625f);
    return w.bytes();
}

TEST(ColorRecordTest, MaterialIsWrittenWholeAtEveryVersion) {
    for (int version : kVersions) {
        CMaterial m = SampleMaterial();
        // The version has no influence on writing; it decides only whether a load takes the
        // record.
        const Bytes bytes = Store([&](CArchive& ar) { m.Serialize(ar, version); });
        EXPECT_EQ(bytes, SampleMaterialBytes()) << version;
        EXPECT_EQ(bytes.size(), 48u);
    }
}

TEST(ColorRecordTest, MaterialIsReadFromVersion18) {
    const CMaterial sample = SampleMaterial();
    Bytes bytes = SampleMaterialBytes();
    bytes.push_back(0xAB);  // whatever follows stays unread
    for (int version : kVersions) {
        CMaterial loaded;
        const ULONGLONG left = Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar, version); });
        const bool read = version >= 18;
        // At version 17 the load consumes nothing and all 49 bytes remain; from 18 on it takes 48
        // and leaves the extra one.
        EXPECT_EQ(left, read ? 1u : bytes.size()) << version;
        // The choice yields a temporary material, which the const reference keeps alive to the end
        // of the loop body.
        const CMaterial& expected = read ? sample : CMaterial();
        for (int i = 0; i < 3; ++i) {
            ExpectSameColor(loaded.colors[i], expected.colors[i]);
        }
        EXPECT_EQ(loaded.shininess, 100.0f) << "the shininess is not stored";
    }
}

TEST(ColorRecordTest, TruncatedMaterialThrowsAndKeepsTheMaterial) {
    CMaterial loaded;
    ExpectEveryTruncationThrows(SampleMaterialBytes(), [&](CArchive& ar) { loaded.Serialize(ar, 18); });
    // False, because the material still equals a newly made one after all the failed loads.
    EXPECT_FALSE(CMaterial().Assign(loaded));
}

// --- light record and light set: read from version 19 ---

CLightRecord SampleLight(float base) {
    CLightRecord light;
    light.colors[0] = MakeColor(base, base + 0.01f, base + 0.02f, 1.0f);
    light.colors[1] = MakeColor(base + 0.1f, base + 0.11f, base + 0.12f, 0.5f);
    light.colors[2] = MakeColor(base + 0.2f, base + 0.21f, base + 0.22f, 0.25f);
    light.factors[0] = 2.0f;
    light.factors[1] = 3.0f;
    light.factors[2] = base;
    // Not zero, so that a load can show the flag is missing from the record.
    light.flag = 7;
    return light;
}

// Repeats the sums of SampleLight term by term, so that rounding gives the same floats bit for
// bit; change both together. Three colours and three factors make 48 + 12 = 60 bytes.
ByteWriter& LightBytes(ByteWriter& w, float base) {
    Color(w, base, base + 0.01f, base + 0.02f, 1.0f);
    Color(w, base + 0.1f, base + 0.11f, base + 0.12f, 0.5f);
    Color(w, base + 0.2f, base + 0.21f, base + 0.22f, 0.25f);
    return w.f32(2.0f).f32(3.0f).f32(base);
}

// Leaves out the flag, which the record does not hold; tests that care check it themselves.
void ExpectSameLight(const CLightRecord& actual, const CLightRecord& expected) {
    for (int i = 0; i < 3; ++i) {
        ExpectSameColor(actual.colors[i], expected.colors[i]);
        EXPECT_EQ(actual.factors[i], expected.factors[i]) << i;
    }
}

TEST(ColorRecordTest, LightDefaults) {
    const CLightRecord light;
    ExpectSameColor(light.colors[0], MakeColor(0.3f, 0.3f, 0.3f, 1.0f));
    ExpectSameColor(light.colors[1], MakeColor(0.7f, 0.7f, 0.7f, 1.0f));
    ExpectSameColor(light.colors[2], MakeColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(light.factors[0], 1.0f);
    EXPECT_EQ(light.factors[1], 1.0f);
    EXPECT_EQ(light.factors[2], 1.0f);
    EXPECT_EQ(light.flag, 0);
}

TEST(ColorRecordTest, LightIsSixtyBytesReadFromVersion19) {
    ByteWriter expected;
    LightBytes(expected, 0.3f);
    for (int version : kVersions) {
        CLightRecord light = SampleLight(0.3f);
        const Bytes bytes = Store([&](CArchive& ar) { light.Serialize(ar, version); });
        EXPECT_EQ(bytes, expected.bytes()) << version;
        EXPECT_EQ(bytes.size(), 60u);

        CLightRecord loaded;
        const ULONGLONG left = Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar, version); });
        // Below version 19 the load returns at once, with all 60 bytes unread and the record at
        // its defaults.
        EXPECT_EQ(left, version >= 19 ? 0u : 60u) << version;
        ExpectSameLight(loaded, version >= 19 ? light : CLightRecord());
        EXPECT_EQ(loaded.flag, 0) << "the flag is not stored";
    }
}

TEST(ColorRecordTest, TruncatedLightThrowsAndKeepsTheLight) {
    CLightRecord light = SampleLight(0.3f);
    const Bytes bytes = Store([&](CArchive& ar) { light.Serialize(ar, 19); });
    CLightRecord loaded;
    // All 60 cut lengths load into the same record, which must still hold its defaults at the end.
    ExpectEveryTruncationThrows(bytes, [&](CArchive& ar) { loaded.Serialize(ar, 19); });
    ExpectSameLight(loaded, CLightRecord());
}

// States the stream of a set: a two-byte unsigned count, then 60 bytes for each base in order.
Bytes LightSetBytes(std::initializer_list<float> bases) {
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(bases.size()));
    for (float base : bases) {
        LightBytes(w, base);
    }
    return w.bytes();
}

TEST(LightSetTest, EmptySetIsTwoZeroBytes) {
    for (int version : kVersions) {
        ZNLight set;
        // With no lights only the count remains, at each version.
        EXPECT_EQ(Store([&](CArchive& ar) { set.Serialize(ar, version); }), (Bytes{0x00, 0x00})) << version;
    }
}

TEST(LightSetTest, StoredSetIsCountThenRecords) {
    ZNLight set;
    set.SetCount(2);
    *set.GetLight(0) = SampleLight(0.1f);
    *set.GetLight(1) = SampleLight(0.4f);
    for (int version : kVersions) {
        const Bytes bytes = Store([&](CArchive& ar) { set.Serialize(ar, version); });
        EXPECT_EQ(bytes, LightSetBytes({0.1f, 0.4f})) << version;
        // The set is written in full even at versions that would not read it back: 2 + 120 = 122
        // bytes.
        EXPECT_EQ(bytes.size(), 2u + 60u * 2u);
    }
}

TEST(LightSetTest, SetIsReadOnlyFromVersion19) {
    const Bytes bytes = LightSetBytes({0.1f, 0.4f, 0.7f});
    for (int version : kVersions) {
        ZNLight set;
        const ULONGLONG left = Load(bytes, [&](CArchive& ar) { set.Serialize(ar, version); });
        if (version < 19) {
            // Not even the count is consumed, so all 2 + 180 = 182 bytes remain.
            EXPECT_EQ(left, bytes.size()) << version;
            EXPECT_EQ(set.GetCount(), 0) << version;
            continue;
        }
        EXPECT_EQ(left, 0u);
        ASSERT_EQ(set.GetCount(), 3);
        const float bases[] = {0.1f, 0.4f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            ExpectSameLight(*set.GetLight(i), SampleLight(bases[i]));
        }
        // An index just past the end or below zero gives null and no record.
        EXPECT_EQ(set.GetLight(3), nullptr);
        EXPECT_EQ(set.GetLight(-1), nullptr);
    }
}

// Each load gives the set a new array; the one it replaces is released (the sanitizer build
// sees a leak otherwise), and an empty stored set leaves the set empty.
TEST(LightSetTest, ReloadReplacesTheRecords) {
    ZNLight set;
    // The count goes from 3 to 1 to 0 over the three loads, so no record of an earlier load may
    // linger.
    Load(LightSetBytes({0.1f, 0.4f, 0.7f}), [&](CArchive& ar) { set.Serialize(ar, 19); });
    Load(LightSetBytes({0.2f}), [&](CArchive& ar) { set.Serialize(ar, 19); });
    ASSERT_EQ(set.GetCount(), 1);
    ExpectSameLight(*set.GetLight(0), SampleLight(0.2f));
    Load(LightSetBytes({}), [&](CArchive& ar) { set.Serialize(ar, 19); });
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.GetLight(0), nullptr);
}

// A count above 0x7FFF is a count, not a negative number: it is checked against the stream, not
// taken as "no lights".
TEST(LightSetTest, CountIsUnsigned) {
    ByteWriter w;
    // 32768 as unsigned, but -32768 in a signed 16-bit number. Such a count calls for 32768 * 60 =
    // 1966080 bytes, and the stream holds a single record.
    w.u16(0x8000);
    LightBytes(w, 0.1f);
    ZNLight set;
    // One light beforehand lets the last check tell a kept set from an emptied one.
    set.SetCount(1);
    try {
        Load(w.bytes(), [&](CArchive& ar) { set.Serialize(ar, 19); });
        ADD_FAILURE() << "a count of 0x8000 with one record must not load";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(set.GetCount(), 1) << "a failed load keeps the set";
}

TEST(LightSetTest, LargestCountRoundTrips) {
    ZNLight set;
    // Asks for 131071 lights and gets 65535, the highest number the two-byte count can express.
    set.SetCount(0x1FFFF);
    ASSERT_EQ(set.GetCount(), 0xFFFF);
    // Marks the last light, at index 65534, so that a load which stops early or shifts the records
    // is noticed.
    set.GetLight(0xFFFE)->factors[2] = 9.0f;
    const Bytes bytes = Store([&](CArchive& ar) { set.Serialize(ar, 19); });
    ASSERT_EQ(bytes.size(), 2u + 60u * 0xFFFFu);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    ZNLight loaded;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar, 19); }), 0u);
    ASSERT_EQ(loaded.GetCount(), 0xFFFF);
    EXPECT_EQ(loaded.GetLight(0xFFFE)->factors[2], 9.0f);
}

TEST(LightSetTest, TruncatedSetThrowsAndKeepsTheSet) {
    ZNLight set;
    set.SetCount(1);
    *set.GetLight(0) = SampleLight(0.5f);
    // From 62 bytes on the first record is complete and only the second is cut. The old light must
    // survive that too, so the new records may replace it only once all are read.
    ExpectEveryTruncationThrows(LightSetBytes({0.1f, 0.4f}), [&](CArchive& ar) { set.Serialize(ar, 19); });
    ASSERT_EQ(set.GetCount(), 1);
    ExpectSameLight(*set.GetLight(0), SampleLight(0.5f));
}

// The framework's own serialisation writes and reads nothing: the model always goes through
// the two-argument form.
TEST(LightSetTest, FrameworkSerializeDoesNothing) {
    ZNLight set;
    set.SetCount(2);
    EXPECT_TRUE(Store([&](CArchive& ar) { set.Serialize(ar); }).empty());
    // The whole stream, 2 + 60 = 62 bytes, stays unread, and the set keeps its two lights.
    EXPECT_EQ(Load(LightSetBytes({0.1f}), [&](CArchive& ar) { set.Serialize(ar); }), 62u);
    EXPECT_EQ(set.GetCount(), 2);
}

TEST(LightSetTest, CreatedByClassNameWithVersionableSchema19) {
    // Looks the class up by its registered name, as the archive does when it meets a stored
    // object; the pointer owns the result.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("ZNLight"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(ZNLight)));
    // The flag lets the archive hand over objects stored under another schema number instead of
    // refusing them.
    EXPECT_EQ(RUNTIME_CLASS(ZNLight)->m_wSchema, VERSIONABLE_SCHEMA | 19u);
    EXPECT_EQ(static_cast<ZNLight*>(object.get())->GetCount(), 0);
}

// As a tagged object the class description carries schema 19 and the record is empty.
TEST(LightSetTest, TaggedObjectCarriesClassDescriptionOnly) {
    ZNLight set;
    set.SetCount(1);
    // The archive writes the class description and then calls the one-argument Serialize, which
    // adds nothing, so the light in the set leaves no trace in the bytes.
    const Bytes bytes = Store([&](CArchive& ar) { ar << static_cast<const CObject*>(&set); });
    ByteWriter expected;
    expected.newClass(19, "ZNLight");
    EXPECT_EQ(bytes, expected.bytes());
    CObject* loaded = nullptr;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> loaded; }), 0u);
    // The archive creates the object and the caller has to delete it. Ownership is taken before
    // the assertion, which may leave the test early.
    std::unique_ptr<CObject> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(ZNLight)));
}

}  // namespace
