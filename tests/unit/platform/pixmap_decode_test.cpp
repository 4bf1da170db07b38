// Decoding pictures by content, saving PNGs, and surviving damaged files.
#include <gtest/gtest.h>

#include <cstdint>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
#include <zlib.h>

#include "platform/pixmap.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace {

// The diagonal is half transparent, so lost alpha shows up. Colours stay within a byte up to index
// 15; the 32 x 32 picture goes past that, but its pixels are not compared.
gfx::Pixmap Gradient(int w, int h) {
    gfx::Pixmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.WritePixel(x, y, gfx::ARGB(x == y ? 128 : 255, x * 16, y * 16, 200));
    return p;
}

std::vector<unsigned char> ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> PngBytes(const gfx::Pixmap &p) {
    kvtest::TempFolder dir;
    const std::string path = dir.Path("p.png");
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void. After
    // a failed save the bytes come back empty.
    EXPECT_TRUE(gfx::SavePixmapPNG(p, path));
    return ReadFile(path);
}

std::vector<unsigned char> JpegBytes(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs its error handler in place before the compressor is created, because creation
    // itself may report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // The one row serves for the whole picture; a flat colour keeps the JPEG loss small enough for
    // a narrow tolerance.
    for (int x = 0; x < w; ++x)
        row[x * 3] = 200, row[x * 3 + 1] = 100, row[x * 3 + 2] = 50;
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. libjpeg allocated the buffer but
    // leaves freeing it to the caller, even after the compressor is destroyed.
    std::vector<unsigned char> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::vector<unsigned char> BmpBytes(int w, int h) {
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    // BMP rows of three bytes per pixel are padded to a multiple of four, at most 4 * w bytes; the
    // extra 1024 leaves room for the headers.
    std::vector<unsigned char> out(static_cast<size_t>(w * h * 4 + 1024));
    SDL_RWops *rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    // The write position is the real file length. It must be read before the stream is closed, so
    // the save above is told not to close it.
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(PixmapDecode, PngRoundTripKeepsEveryPixelAndAlpha) {
    const gfx::Pixmap original = Gradient(9, 7);
    const auto bytes = PngBytes(original);
    auto decoded = gfx::DecodePixmap(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 9);
    ASSERT_EQ(decoded->Height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(decoded->ReadPixel(x, y), original.ReadPixel(x, y)) << x << "," << y;
}

TEST(PixmapDecode, EachFormatIsRecognisedByContent) {
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
        int w, h;
        uint32_t topLeft;
        int tolerance;
    };
    // The PNG corner lies on the diagonal, so alpha 128 is expected. The other two carry no alpha
    // and must read as opaque; only the lossy JPEG gets a tolerance.
    const Case cases[] = {
        {"png", PngBytes(Gradient(5, 4)), 5, 4, gfx::ARGB(128, 0, 0, 200), 0},
        {"jpeg", JpegBytes(16, 8), 16, 8, gfx::ARGB(255, 200, 100, 50), 4},
        {"bmp", BmpBytes(6, 3), 6, 3, gfx::ARGB(255, 10, 20, 30), 0},
    };
    for (const Case &c : cases) {
        auto p = gfx::DecodePixmap(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->Width(), c.w) << c.name;
        EXPECT_EQ(p->Height(), c.h) << c.name;
        const uint32_t got = p->ReadPixel(0, 0);
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.topLeft >> shift) & 255),
                        c.tolerance)
                << c.name << " channel " << shift;
    }
}

TEST(PixmapDecode, DamagedDataGivesNull) {
    const auto png = PngBytes(Gradient(32, 32));
    const auto jpeg = JpegBytes(64, 64);
    const auto bmp = BmpBytes(8, 8);
    auto cut = [](const std::vector<unsigned char> &v, size_t n) {
        return std::vector<unsigned char>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    // Takes a copy, so the good picture can be reused. The pattern depends only on the index (byte
    // 40 becomes 1480 mod 256 = 200), which makes each failure repeatable.
    auto stomp = [](std::vector<unsigned char> v, size_t from) {
        for (size_t i = from; i < v.size(); ++i)
            v[i] = static_cast<unsigned char>(i * 37);
        return v;
    };
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
    };
    // Incomplete pictures must give null, not a partly filled image. The JPEG cut in its data
    // matters most: libjpeg treats a premature end as a mere warning and fills in the rest. The
    // last BMP loses 40 of its 192 pixel bytes, more than one 24-byte row.
    const Case cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"png signature only", cut(png, 8)},
        {"png cut in its header", cut(png, 20)},
        {"png cut in its data", cut(png, png.size() / 2)},
        {"png with scrambled data", stomp(png, 40)},
        {"jpeg markers only", cut(jpeg, 3)},
        {"jpeg cut in its header", cut(jpeg, 30)},
        {"jpeg cut in its data", cut(jpeg, jpeg.size() / 2)},
        {"jpeg with scrambled header", stomp(jpeg, 2)},
        {"bmp cut in its header", cut(bmp, 10)},
        {"bmp cut in its pixels", cut(bmp, bmp.size() - 40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gfx::DecodePixmap(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
    EXPECT_EQ(gfx::DecodePixmap(nullptr, 10), nullptr);
}

TEST(PixmapDecode, AHugeClaimedSizeIsRefusedWithoutAllocating) {
    auto png = PngBytes(Gradient(2, 2));
    // A well-formed header claiming 20000 x 20000: IHDR's width and height sit at bytes 16..23,
    // its CRC (over type and data) at 29..32.
    for (int at : {16, 20}) {
        // PNG stores numbers with the highest byte first: 20000 is 0x4E20, so the four bytes are
        // 0, 0, 4E, 20.
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 20000 >> 8;
        png[at + 3] = 20000 & 255;
    }
    // Covers 4 type bytes and 13 data bytes. With a stale checksum the file would be refused for
    // that, and the size check would go untested.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    EXPECT_EQ(gfx::DecodePixmap(png.data(), png.size()), nullptr);
}

// The BMP decoder allocates and clears the whole surface before it checks anything, so a
// header's claim must be refused first: such files once cost gigabytes and seconds each.
TEST(PixmapDecode, BmpSizesAreCheckedFromTheHeaderFirst) {
    const auto bmp = BmpBytes(8, 8);
    // The info header starts at byte 14: its length, then width and height (int32 each).
    const auto claim = [&](int32_t w, int32_t h) {
        auto v = bmp;
        for (int i = 0; i < 4; ++i) {
            // BMP stores the lowest byte first. The unsigned cast keeps the bit pattern of
            // negative heights: -8 becomes F8 FF FF FF.
            v[18 + i] = static_cast<unsigned char>(static_cast<uint32_t>(w) >> (8 * i));
            v[22 + i] = static_cast<unsigned char>(static_cast<uint32_t>(h) >> (8 * i));
        }
        return v;
    };
    // 14 bytes of file header plus the 12 of the old info header. Its sides take two bytes each,
    // so 00 7F reads as 0x7F00 = 32512.
    auto oldHeader = std::vector<unsigned char>(bmp.begin(), bmp.begin() + 26);
    oldHeader[14] = 12; // the oldest header: 16-bit sides
    oldHeader[18] = 0x00, oldHeader[19] = 0x7F, oldHeader[20] = 0x00, oldHeader[21] = 0x7F;
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
    };
    // The cap is 4096 a side, so 4097 is tried as a width and, negated, as a height. INT32_MIN has
    // no positive counterpart in 32 bits, so simply negating it cannot give a usable height. The
    // 54 bytes of the first case are both headers without pixels; the last case ends inside the
    // length field.
    const Case refused[] = {
        {"30000 x 30000 in a header alone",
         [&] {
             auto v = claim(30000, 30000);
             v.resize(54);
             return v;
         }()},
        {"10752 x 5925", claim(10752, 5925)},
        {"one side past the cap", claim(4097, 1)},
        {"top-down, too tall", claim(1, -4097)},
        {"height INT_MIN", claim(1, INT32_MIN)},
        {"width zero", claim(0, 8)},
        {"old header, 32512 x 32512", oldHeader},
        {"info header of no known length",
         [&] {
             auto v = bmp;
             v[14] = 3;
             return v;
         }()},
        {"file header only", std::vector<unsigned char>(bmp.begin(), bmp.begin() + 16)},
    };
    for (const Case &c : refused)
        EXPECT_EQ(gfx::DecodePixmap(c.bytes.data(), c.bytes.size()), nullptr) << c.name;

    const auto topDown = claim(8, -8);
    const gfx::PixmapRef picture = gfx::DecodePixmap(topDown.data(), topDown.size());
    ASSERT_NE(picture, nullptr) << "a negative height only turns the rows";
    EXPECT_EQ(picture->Width(), 8);
    EXPECT_EQ(picture->Height(), 8);
    const auto wide = BmpBytes(4096, 1);
    EXPECT_NE(gfx::DecodePixmap(wide.data(), wide.size()), nullptr) << "the cap itself loads";
}

TEST(PixmapFile, SavedPngsLoadBackThroughStreamsAndBadPathsFail) {
    kvtest::TempFolder dir;
    const gfx::Pixmap original = Gradient(4, 3);
    const std::string path = dir.Path("shot.png");
    ASSERT_TRUE(gfx::SavePixmapPNG(original, path));
    // A successful save must leave no .tmp file beside the picture.
    EXPECT_FALSE(std::ifstream(path + ".tmp").good()) << "the temporary file is left behind";
    auto loaded = gfx::LoadPixmap(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ReadPixel(3, 2), original.ReadPixel(3, 2));
    auto stream = io::ReadStream(path);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(gfx::LoadPixmap(*stream));

    // Saving creates no missing folders, and a picture without pixels is refused; both are
    // reported by the return value.
    EXPECT_FALSE(gfx::SavePixmapPNG(original, dir.Path("missing/folder/x.png")));
    EXPECT_FALSE(gfx::SavePixmapPNG(gfx::Pixmap(0, 0), dir.Path("empty.png")));
    EXPECT_EQ(gfx::LoadPixmap(dir.Path("nothing.png")), nullptr);
}

TEST(Pixmap, PixelAccessOutsideIsHarmlessAndCopiesClip) {
    gfx::Pixmap p(4, 4, 0xFF112233u);
    p.WritePixel(-1, 0, 1);
    p.WritePixel(4, 4, 1);
    // Outside reads give 0, which cannot be mistaken for the opaque fill colour.
    EXPECT_EQ(p.ReadPixel(-1, 2), 0u);
    EXPECT_EQ(p.ReadPixel(0, 4), 0u);
    p.WritePixel(3, 3, 0xFFABCDEFu);
    // From (2, 2) only a 2 x 2 corner remains of the 10 x 10 asked for, so pixel (1, 1) of the
    // copy is (3, 3) of the source.
    auto copy = p.Copy(2, 2, 10, 10);
    ASSERT_EQ(copy->Width(), 2);
    ASSERT_EQ(copy->Height(), 2);
    EXPECT_EQ(copy->ReadPixel(1, 1), 0xFFABCDEFu);
    // This rectangle ends at -2, wholly outside, so the copy is empty rather than null. A negative
    // size likewise gives an empty picture.
    EXPECT_EQ(p.Copy(-5, -5, 3, 3)->Width(), 0);
    EXPECT_EQ(gfx::Pixmap(-3, 5).Width(), 0);
}

} // namespace
