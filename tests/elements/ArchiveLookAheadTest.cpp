/*
 * Checks a search for a marker ahead of an archive's read position, along with the plain substring
 * search FindFirst. The archive tests build a stream of filler and marker, move the read position
 * in some cases, search, and in most of them read the rest to show that the search consumed
 * nothing. Filler is lowercase only, so it cannot form the capitalised marker by chance.
 */
#include <gtest/gtest.h>

#include <string>

#include "ArchiveLookAhead.h"
#include "ByteWriter.h"
#include "PersistManager.h"
#include "PersistTestSupport.h"

namespace {

std::vector<BYTE> Filler(size_t n, BYTE start = 0)
{
    ByteWriter w;
    for (size_t i = 0; i < n; ++i) w.u8(static_cast<BYTE>('a' + (start + i) % 26));
    return w.bytes();
}

}  // namespace

TEST(FindFirstTest, Cases)
{
    struct Case {
        std::string_view buffer;
        std::string_view pattern;
        size_t at;
    };
    // An empty pattern counts as not found, unlike std::string_view::find, which would give 0.
    // "aab" with "ab" gives 1: after a failed partial match the search has to retry from the next
    // character.
    const size_t npos = std::string_view::npos;
    const Case cases[] = {
        {"abcabd", "abd", 3}, {"aab", "ab", 1},  {"xyz", "", npos}, {"ab", "abc", npos},
        {"abc", "abc", 0},    {"abxab", "abc", npos}, {"PPersist", "Persist", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindFirst(c.buffer, c.pattern), c.at) << c.buffer << " / " << c.pattern;
}

// The marker is found wherever it lies relative to the 200-byte search chunks and to the
// archive's own buffer, and the archive reads on from where the search began.
TEST(LookAheadTest, FindsMarkerAtEveryOffsetAndConsumesNothing)
{
    const int kPrefixes = 2 * LoadingArchive::kSmallBuffer;
    for (int prefix = 0; prefix < kPrefixes; prefix += 3) {
        // The marker has 21 characters, so starts from 180 to 199 and from 380 to 399 make it
        // straddle a chunk edge; 430 lies beyond both.
        for (size_t offset = 0; offset <= 430; ++offset) {
            ByteWriter w;
            w.raw(Filler(static_cast<size_t>(prefix) + offset)).raw(PersistManager::kMarker).u8(0).u32(5);
            LoadingArchive in(w.bytes());
            std::vector<BYTE> skipped(static_cast<size_t>(prefix));
            if (prefix > 0) in.ar.ReadExact(skipped.data(), static_cast<UINT>(prefix));

            ASSERT_TRUE(LookAheadFor(in.ar, PersistManager::kMarker)) << "prefix " << prefix << " offset " << offset;
            const std::vector<BYTE> rest = in.ReadRest();
            ASSERT_EQ(rest, std::vector<BYTE>(w.bytes().begin() + prefix, w.bytes().end()))
                << "prefix " << prefix << " offset " << offset;
        }
    }
}

TEST(LookAheadTest, StreamWithoutMarkerIsNotFoundAndPositionIsKept)
{
    for (size_t length : {size_t{0}, size_t{5}, size_t{199}, size_t{200}, size_t{201}, size_t{650}}) {
        ByteWriter w;
        w.raw(Filler(length)).raw(std::string_view(PersistManager::kMarker).substr(0, 20));  // all but the last character
        LoadingArchive in(w.bytes());
        BYTE first = 0;
        if (length > 0) in.ar >> first;
        EXPECT_FALSE(LookAheadFor(in.ar, PersistManager::kMarker)) << length;
        std::vector<BYTE> expected(w.bytes().begin() + (length > 0 ? 1 : 0), w.bytes().end());
        EXPECT_EQ(in.ReadRest(), expected) << length;
    }
}

TEST(LookAheadTest, MarkerStartingAtByte190IsFound)
{
    // The marker covers bytes 190 to 210, with ten characters before the edge of the first
    // 200-byte chunk.
    ByteWriter w;
    w.raw(Filler(190)).raw(PersistManager::kMarker).u8(0).u32(5).raw(Filler(300));
    LoadingArchive in(w.bytes(), 4096);
    EXPECT_TRUE(LookAheadFor(in.ar, PersistManager::kMarker));
}

TEST(LookAheadTest, RepeatedFirstCharacterBeforeMarkerIsFound)
{
    // The near match at byte 2 lacks only the colon; the full marker starts at byte 22.
    ByteWriter w;
    w.raw("PPPersistManager_ShemaPersistManager_Shema:");
    LoadingArchive in(w.bytes());
    EXPECT_TRUE(LookAheadFor(in.ar, PersistManager::kMarker));
}

TEST(LookAheadTest, MarkerBeforeTheReadPositionIsNotFound)
{
    ByteWriter w;
    w.raw(PersistManager::kMarker).u8(0).raw(Filler(40));
    LoadingArchive in(w.bytes());
    // Ten of the marker's characters are consumed here, so only its tail is left to search.
    std::vector<BYTE> skip(10);
    in.ar.ReadExact(skip.data(), 10);
    EXPECT_FALSE(LookAheadFor(in.ar, PersistManager::kMarker));
    EXPECT_EQ(in.ReadRest().size(), w.size() - 10);
}
