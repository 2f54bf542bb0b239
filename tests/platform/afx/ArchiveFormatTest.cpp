// Byte-exact tests of the primitive values, counts and strings of the object stream, with the
// expected bytes stated independently by ByteWriter.
#include <gtest/gtest.h>

#include <string>

#include "ArchiveTestClasses.h"
#include "ByteWriter.h"

namespace {

// Checks the untagged layer of the archive in both directions: values are stored through a
// CArchive and compared with bytes that ByteWriter builds, or bytes are loaded and compared with
// the values. Counts and strings get most attention at the lengths where their prefix grows, since
// a reader and writer that disagree there lose their place in the rest of the stream. The later
// tests turn to the archive's buffer, using small chunk sizes to show when bytes move between it
// and the file, and what Flush does in each mode.
TEST(ArchiveFormat, PrimitivesHaveTheirDocumentedWidths)
{
    auto bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE(0xAB) << WORD(0x1234) << DWORD(0x89ABCDEF) << LONG(-2) << int(7) << BOOL(TRUE)
           << float(1.5f) << 2.0 << 'x' << short(-3);
    });
    ByteWriter w;
    // The short -3 is expected as its two's complement WORD, 0x10000 - 3 = 0xFFFD.
    w.u8(0xAB).u16(0x1234).u32(0x89ABCDEF).i32(-2).i32(7).i32(1).f32(1.5f).f64(2.0).u8('x').u16(0xFFFD);
    EXPECT_EQ(bytes, w.bytes());
}

TEST(ArchiveFormat, PrimitivesRoundTripAcrossChunkBoundaries)
{
    // One round of the loop below stores 1 + 8 + 4 + 2 = 15 bytes, so with chunks of 16, 17 or 23
    // the values keep falling across chunk ends at changing offsets. The 750 bytes fit whole into
    // 4096.
    for (int bufferSize : {16, 17, 23, 4096}) {
        auto bytes = StoreBytes(
            [](CArchive& ar) {
                for (int i = 0; i < 50; ++i) ar << BYTE(i) << double(i) / 3 << DWORD(i * 77777) << WORD(i);
            },
            bufferSize);
        LoadBytes(
            bytes,
            [](CArchive& ar) {
                for (int i = 0; i < 50; ++i) {
                    BYTE b;
                    double d;
                    DWORD dw;
                    WORD w;
                    ar >> b >> d >> dw >> w;
                    ASSERT_EQ(b, BYTE(i));
                    ASSERT_EQ(d, double(i) / 3);
                    ASSERT_EQ(dw, DWORD(i * 77777));
                    ASSERT_EQ(w, WORD(i));
                }
                BYTE extra;
                // Read reports the end by returning 0 bytes, without raising an exception.
                EXPECT_EQ(ar.Read(&extra, 1), 0u);
            },
            bufferSize);
    }
}

TEST(ArchiveFormat, CountSwitchesToLongFormAtFFFF)
{
    // 0xFFFF has to use the long form itself, because as a WORD it announces that a DWORD follows.
    const DWORD counts[] = {0, 1, 0xFFFE, 0xFFFF, 0x10000, 0xFFFFFFFF};
    for (DWORD n : counts) {
        auto bytes = StoreBytes([n](CArchive& ar) { ar.WriteCount(n); });
        EXPECT_EQ(bytes, ByteWriter().count(n).bytes()) << n;
        LoadBytes(bytes, [n](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), n); });
    }
    // Stated as plain numbers to pin ByteWriter too: a WORD alone, then a WORD marker with a
    // DWORD, 2 + 4 = 6.
    EXPECT_EQ(ByteWriter().count(0xFFFE).size(), 2u);
    EXPECT_EQ(ByteWriter().count(0xFFFF).size(), 6u);
}

TEST(ArchiveFormat, StringLengthFormsSwitchAtFFAndFFFE)
{
    struct Case {
        int length;
        size_t prefix;
    };
    // The prefix is one byte up to 254, then 0xFF and a WORD (3 bytes), then 0xFF, 0xFFFF and a
    // DWORD (7 bytes). 65534 already needs the longest form, since 0xFFFE in the WORD marks a wide
    // string.
    const Case cases[] = {{0, 1}, {1, 1}, {254, 1}, {255, 3}, {65533, 3}, {65534, 7}, {65535, 7}, {70000, 7}};
    for (const Case& c : cases) {
        std::string text(static_cast<size_t>(c.length), 'a');
        for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
        auto bytes = StoreBytes([&](CArchive& ar) { ar << CString(text); });
        ByteWriter w;
        w.str(text);
        ASSERT_EQ(bytes, w.bytes()) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix + text.size());
        LoadBytes(bytes, [&](CArchive& ar) {
            // Starts with text so that the empty string, too, must replace what was there.
            CString read("old");
            ar >> read;
            EXPECT_EQ(read.str(), text);
        });
    }
}

TEST(ArchiveFormat, ExplicitLengthFormsAreAcceptedOnRead)
{
    // A writer may use a longer length form than needed; the reader takes the length as stated.
    ByteWriter w;
    w.u8(0xFF).u16(3).raw("abc").u8(0xFF).u16(0xFFFF).u32(2).raw("de");
    LoadBytes(w.bytes(), [](CArchive& ar) {
        CString a, b;
        ar >> a >> b;
        EXPECT_EQ(a, "abc");
        EXPECT_EQ(b, "de");
    });
}

TEST(ArchiveFormat, WideStringMarkerIsRefused)
{
    ByteWriter w;
    w.u8(0xFF).u16(0xFFFE).u8(2).u16('a').u16('b');
    EXPECT_EQ(LoadFailureCause(w.bytes(), [](CArchive& ar) {
                  CString s;
                  ar >> s;
              }),
              CArchiveException::genericException);
}

TEST(ArchiveFormat, WriteStringWritesCharactersOnlyAndReadStringReadsLines)
{
    // No length is stored, so the line ends are all that separates the strings on reading. Both
    // \r\n and \n end a line and are stripped, and the last line counts without one.
    auto bytes = StoreBytes([](CArchive& ar) { ar.WriteString("one\r\ntwo\nlast"); });
    EXPECT_EQ(bytes, ByteWriter().raw("one\r\ntwo\nlast").bytes());
    LoadBytes(bytes, [](CArchive& ar) {
        CString line;
        const char* expected[] = {"one", "two", "last"};
        for (const char* e : expected) {
            ASSERT_TRUE(ar.ReadString(line));
            EXPECT_EQ(line, e);
        }
        EXPECT_FALSE(ar.ReadString(line));
    });
}

TEST(ArchiveFormat, ModeMismatchRaisesReadOnlyAndWriteOnly)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    BYTE b = 0;
    try {
        storing >> b;
        FAIL();
    } catch (const CArchiveException& e) {
        // The cause names the mode the archive is in, not the operation that was tried.
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    storing.Close();
    EXPECT_EQ(LoadFailureCause({}, [](CArchive& ar) { ar << BYTE(1); }), CArchiveException::readOnly);
}

TEST(ArchiveFormat, LoadingFlushPutsTheFileAtTheLogicalPosition)
{
    // A reader that looks ahead in the file directly relies on this.
    ByteWriter w;
    for (int i = 0; i < 100; ++i) w.u8(static_cast<BYTE>(i));
    CMemFile file(w.bytes());
    CArchive ar(&file, CArchive::load, 16);
    BYTE first[3];
    ar.ReadExact(first, 3);
    EXPECT_EQ(file.GetPosition(), 16u);  // one chunk buffered
    // Gives back the 13 bytes that were buffered but not read, 16 - 3, by moving the file back.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 3u);
    BYTE direct[40];
    EXPECT_EQ(file.Read(direct, 40), 40u);
    // The direct read left the file at 43. The archive refills from wherever the file stands, so
    // the position must be restored first.
    file.Seek(3, CFile::begin);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 3);
    // Four of the 100 bytes are consumed; those sitting in the buffer still count as remaining.
    EXPECT_EQ(ar.GetBytesRemaining(), 96u);
}

TEST(ArchiveFormat, StoringFlushAndCloseWriteEverything)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 16);
        for (int i = 0; i < 20; ++i) ar << BYTE(i);
        // The first full chunk is out, the other 4 bytes wait in the buffer.
        EXPECT_EQ(file.GetLength(), 16u);
        ar.Flush();
        EXPECT_EQ(file.GetLength(), 20u);
        ar << WORD(1);
    }  // the destructor flushes what Close would have
    EXPECT_EQ(file.GetLength(), 22u);
}

}  // namespace
