/*
 * Checks the byte streams over memory and over files: number encoding, text lines, failure
 * reporting, seeking and the open modes. The number tests share one table of values, written in
 * order to a stream and read back in the same order from a second one. A failed read or write is
 * remembered in a flag on the stream, while a stream that can't be opened is a null pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/stream.h"
#include "support/temp_folder.h"

namespace {

// One kind of value written and read back through the little-endian helpers.
struct RoundTrip {
    const char *name;
    // Bytes the value takes in the stream, summed to predict the total size.
    size_t width;
    std::function<void(io::Stream &)> write;
    std::function<void(io::Stream &)> readAndCheck;
};

// Each lambda captures its value by copy, since it runs long after the loop variable is gone. The
// list must be read in the order it was written, as the stream holds no type marks.
std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> cases;
    for (int v : {0, 1, 127, 128, 255}) {
        cases.push_back(
            {"byte", 1, [v](io::Stream &s) { s.WriteByte(v); }, [v](io::Stream &s) { EXPECT_EQ(s.ReadByte(), v); }});
    }
    // Shorts come back unsigned: 0xFFFF reads as 65535, not -1.
    for (int v : {0, 1, 0x1234, 0x8000, 0xFFFF}) {
        cases.push_back(
            {"short", 2, [v](io::Stream &s) { s.WriteShort(v); }, [v](io::Stream &s) { EXPECT_EQ(s.ReadShort(), v); }});
    }
    for (int32_t v : {0, -1, 0x04030201, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        cases.push_back(
            {"int", 4, [v](io::Stream &s) { s.WriteInt(v); }, [v](io::Stream &s) { EXPECT_EQ(s.ReadInt(), v); }});
    }
    for (int64_t v : {int64_t{0}, int64_t{-2}, int64_t{0x0807060504030201}, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max()}) {
        cases.push_back(
            {"long", 8, [v](io::Stream &s) { s.WriteLong(v); }, [v](io::Stream &s) { EXPECT_EQ(s.ReadLong(), v); }});
    }
    // Exact comparison is right here, because the same bits are stored and loaded without any
    // arithmetic.
    for (float v : {0.0f, -1.5f, 3.25e-20f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::min()}) {
        cases.push_back(
            {"float", 4, [v](io::Stream &s) { s.WriteFloat(v); }, [v](io::Stream &s) { EXPECT_EQ(s.ReadFloat(), v); }});
    }
    for (double v : {0.0, -1.0 / 3.0, 1e300, std::numeric_limits<double>::lowest()}) {
        cases.push_back({"double", 8, [v](io::Stream &s) { s.WriteDouble(v); },
                         [v](io::Stream &s) { EXPECT_EQ(s.ReadDouble(), v); }});
    }
    return cases;
}

// Writes every case to out, then calls reopen for a stream over the result. The widths add up to 5
// + 10 + 20 + 40 + 20 + 32 = 127 bytes, so a value stored too wide or too narrow shows in the size
// as well.
void CheckRoundTrips(io::Stream &out, const std::function<io::StreamPtr()> &reopen) {
    const std::vector<RoundTrip> cases = RoundTrips();
    size_t expectedSize = 0;
    for (const RoundTrip &c : cases) {
        c.write(out);
        expectedSize += c.width;
    }
    // Must be checked before reopen(), which in the file test destroys the writer that out refers
    // to.
    EXPECT_FALSE(out.Failed());
    io::StreamPtr in = reopen();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Size(), static_cast<int64_t>(expectedSize));
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        c.readAndCheck(*in);
    }
    // Eof is already true once the last byte is consumed; no further read is needed to discover
    // it.
    EXPECT_TRUE(in->Eof());
    EXPECT_FALSE(in->Failed());
}

TEST(Stream, EveryWidthRoundTripsThroughMemory) {
    io::MemoryStream out;
    CheckRoundTrips(out, [&] { return std::make_unique<io::MemoryStream>(out.Bytes()); });
}

TEST(Stream, EveryWidthRoundTripsThroughAFile) {
    kvtest::TempFolder dir;
    const std::string path = dir.Path("numbers.bin");
    io::StreamPtr out = io::WriteStream(path);
    ASSERT_NE(out, nullptr);
    CheckRoundTrips(*out, [&] {
        out.reset(); // closing the writer puts the file in place
        return io::ReadStream(path);
    });
}

TEST(Stream, NumbersAreLittleEndianOnDisk) {
    io::MemoryStream s;
    s.WriteInt(0x04030201);
    s.WriteShort(0x0605);
    s.WriteFloat(1.0f);
    // The low byte comes first: 0x0605 gives 05 06, and 1.0f, whose bits are 0x3F800000, gives 00
    // 00 80 3F.
    const std::vector<unsigned char> expected = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(s.Bytes(), expected);
}

TEST(Stream, LinesReadWithoutCrAndLastLineWithoutLf) {
    const std::string text = "first\r\nsecond\n\r\nlast";
    io::MemoryStream s(std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_EQ(s.ReadLine(), "first");
    EXPECT_EQ(s.ReadLine(), "second");
    EXPECT_EQ(s.ReadLine(), "");
    // A blank line and the end of the stream both read as "", so only Eof tells them apart.
    EXPECT_FALSE(s.Eof());
    EXPECT_EQ(s.ReadLine(), "last");
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(s.ReadLine(), "");
    EXPECT_FALSE(s.Failed()) << "running into the end of a line is not a short read";
}

TEST(Stream, WriteLineEndsWithCrLf) {
    io::MemoryStream s;
    s.WriteLine("key=1");
    s.WriteLine("");
    const std::string written(s.Bytes().begin(), s.Bytes().end());
    EXPECT_EQ(written, "key=1\r\n\r\n");
}

TEST(Stream, ShortReadsSetTheStickyFailedFlagAndYieldZeros) {
    const std::vector<unsigned char> three = {0xAA, 0xBB, 0xCC};
    io::MemoryStream s(three);
    // AA BB CC fill the low three bytes and the top one stays zero.
    EXPECT_EQ(s.ReadInt(), 0x00CCBBAA) << "the missing byte reads as zero";
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_TRUE(s.Failed());
    s.ClearFailed();
    EXPECT_FALSE(s.Failed());

    io::MemoryStream t(three);
    // Unlike a number, a short string isn't padded: three bytes come back for the five asked.
    EXPECT_EQ(t.ReadString(5), "\xAA\xBB\xCC");
    EXPECT_TRUE(t.Failed());
}

TEST(Stream, MemoryViewIsReadOnlyAndSeekable) {
    static const unsigned char bytes[] = {1, 2, 3, 4};
    auto view = io::MemoryStream::View(bytes, sizeof bytes);
    EXPECT_EQ(view->Size(), 4);
    // The write is refused and sets the flag; the ReadAll below shows that the bytes are
    // unchanged.
    view->WriteByte(9);
    EXPECT_TRUE(view->Failed());
    ASSERT_TRUE(view->Seek(2));
    EXPECT_EQ(view->ReadByte(), 3);
    // An offset beyond the four bytes, or before the start, is refused.
    EXPECT_FALSE(view->Seek(5));
    EXPECT_FALSE(view->Seek(-1));
    ASSERT_TRUE(view->Seek(0));
    EXPECT_EQ(view->ReadAll(), std::vector<unsigned char>(bytes, bytes + 4));
}

TEST(Stream, FileModes) {
    kvtest::TempFolder dir;
    const std::string path = dir.Write("data.bin", "abcdef");

    // ReadWrite changes bytes in place and keeps the rest.
    {
        io::StreamPtr s = io::OpenStream(path, io::OpenMode::ReadWrite);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ReadByte(), 'a');
        // Reads and writes share one position: after 'a' is read, XY replaces "bc" and the next
        // read gives 'd'.
        s->WriteString("XY");
        EXPECT_EQ(s->ReadByte(), 'd');
        // Seeking to the very end is allowed, and writing there makes the file grow from 6 to 7
        // bytes.
        ASSERT_TRUE(s->Seek(6));
        s->WriteString("g");
        EXPECT_EQ(s->Size(), 7);
    }
    EXPECT_EQ(dir.Read("data.bin"), "aXYdefg");

    // Write replaces the content, but only once the stream is closed.
    {
        io::StreamPtr s = io::WriteStream(path);
        ASSERT_NE(s, nullptr);
        s->WriteString("new");
        EXPECT_EQ(dir.Read("data.bin"), "aXYdefg");
    }
    EXPECT_EQ(dir.Read("data.bin"), "new");

    // ReadWrite doesn't create a missing file, and Write below doesn't create missing folders.
    EXPECT_EQ(io::OpenStream(dir.Path("missing.bin"), io::OpenMode::ReadWrite), nullptr);
    EXPECT_EQ(io::ReadStream(dir.Path("missing.bin")), nullptr);
    EXPECT_EQ(io::ReadStream(dir.Root()), nullptr) << "a folder is not a readable file";
    EXPECT_EQ(io::WriteStream(dir.Path("no/such/folder/x.bin")), nullptr);
}

TEST(Stream, LargeFileReadsBackAcrossBufferBoundaries) {
    kvtest::TempFolder dir;
    const std::string path = dir.Path("big.bin");
    std::vector<unsigned char> bytes(200000);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone repeats every 256 bytes and would hide a block shifted by that much. The
        // second term breaks the repeat: byte 0 is 0, byte 256 is 1.
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    }
    {
        io::StreamPtr out = io::WriteStream(path);
        ASSERT_NE(out, nullptr);
        out->WriteBytes(bytes.data(), 1000);
        out->WriteBytes(bytes.data() + 1000, bytes.size() - 1000);
    }
    std::vector<unsigned char> back;
    ASSERT_TRUE(io::LoadBytes(path, back));
    EXPECT_EQ(back, bytes);

    io::StreamPtr in = io::ReadStream(path);
    // The two reads fall on either side of the 64 KiB mark, and the position must carry on across
    // it.
    ASSERT_TRUE(in->Seek(65535));
    EXPECT_EQ(in->ReadByte(), bytes[65535]);
    EXPECT_EQ(in->ReadByte(), bytes[65536]);
    EXPECT_EQ(in->Pos(), 65537);
}

TEST(Stream, LoadTextReportsMissingSources) {
    // Starts non-empty to show that a failed load clears the old text.
    std::string text = "stale";
    EXPECT_FALSE(io::LoadText("/nonexistent/korvane/file.txt", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(io::LoadText("", text));
}

} // namespace
