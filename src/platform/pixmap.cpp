/*
 * Turns the bytes of a PNG, JPEG or BMP into a block of ARGB words, and writes such a block back
 * out as PNG. Loading runs from url to bytes to DecodePixmap, which looks at the leading bytes and
 * hands the data to one decoder; a failure on the way comes back as null. Work done ahead on a
 * worker is found again by a string key, so a job and its later taker must build the same key.
 * Each decoder checks the claimed size before it creates the pixel block.
 */
#include "platform/pixmap.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include <jerror.h>
#include <png.h>

#include "platform/pixmap_bmp.h"
#include "platform/stream.h"

namespace gfx {

namespace {

// Larger pictures than this are refused before anything is allocated, so a damaged header
// cannot ask for gigabytes. The game's largest picture fits with room to spare.
constexpr int kMaxSide = 4096;
// 4096 x 4096 is 16,777,216 pixels, which at four bytes each makes 64 MiB the most one picture can
// take.
constexpr long long kMaxPixels = static_cast<long long>(kMaxSide) * kMaxSide;

bool SizeAcceptable(long long w, long long h) {
    return PixmapSizeAcceptable(w, h);
}

// Our pixels are ARGB words; libpng's byte formats map onto them by the machine's byte order.
constexpr png_uint_32 kPngWordFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Reads in two steps: the first parses the header and fills in the size, the second converts the
// pixels straight into the new pixmap. The size check sits between them, so nothing is allocated
// for a refused picture. Each early return frees the image state first.
PixmapRef DecodePng(const unsigned char *data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses an image whose version field is not set, and the rest must be zero before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return nullptr;
    }
    if (!SizeAcceptable(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Set only after the header is read, because that call stores the file's own format here; the
    // new value asks libpng to convert to our words.
    image.format = kPngWordFormat;
    auto pixmap = std::make_shared<Pixmap>(static_cast<int>(image.width), static_cast<int>(image.height));
    // The row stride counts components, and four one-byte components make a pixel, so 100 pixels
    // give a stride of 400.
    const bool ok =
        png_image_finish_read(&image, nullptr, pixmap->Pixels(), static_cast<png_int_32>(image.width * 4), nullptr);
    png_image_free(&image);
    return ok ? pixmap : nullptr;
}

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to
// the decoder. Everything the decoder touches after setjmp lives in this heap block, so no
// local is left indeterminate by the jump.
struct JpegDecoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    // Set once the libjpeg object exists, so the destructor does not destroy one whose creation
    // failed.
    bool created = false;
    bool truncated = false;
    std::vector<unsigned char> row;
    PixmapRef pixmap;

    ~JpegDecoder() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

// Lands in the setjmp branch of DecodeJpeg, which returns null; the heap block is then freed by
// its owner there, along with the row, any half-filled pixmap and libjpeg's own memory.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    auto *decoder = static_cast<JpegDecoder *>(info->client_data);
    std::longjmp(decoder->jump, 1);
}

// libjpeg passes -1 for a warning and 0 or more for trace messages. Other warnings are ignored and
// the picture is kept.
void JpegEmitMessage(j_common_ptr info, int level) {
    // A warning about data ending early means the picture is cut short: treat it as damage.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        static_cast<JpegDecoder *>(info->client_data)->truncated = true;
}

// Left empty so that libjpeg prints nothing to stderr.
void JpegOutputMessage(j_common_ptr) {}

// Fills d.pixmap, or leaves it null when it returns early. It must run under the setjmp of
// DecodeJpeg, since nearly every libjpeg call here may leave through JpegErrorExit.
void DecodeJpegInto(JpegDecoder &d, const unsigned char *data, size_t size) {
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return;
    // libjpeg does not convert CMYK to RGB itself, but it can turn YCCK into CMYK, so both kinds
    // are requested as CMYK and finished by hand below.
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Must come before jpeg_start_decompress, which allocates working memory according to the
    // picture's size.
    if (!SizeAcceptable(d.info.image_width, d.info.image_height))
        return;
    jpeg_start_decompress(&d.info);
    const int w = static_cast<int>(d.info.output_width);
    const int h = static_cast<int>(d.info.output_height);
    const int channels = d.info.output_components;
    if ((channels != 3 && channels != 4) || !SizeAcceptable(w, h))
        return;
    d.row.resize(static_cast<size_t>(w) * channels);
    d.pixmap = std::make_shared<Pixmap>(w, h);
    while (d.info.output_scanline < d.info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(d.info.output_scanline);
        JSAMPROW rowPtr = d.row.data();
        if (jpeg_read_scanlines(&d.info, &rowPtr, 1) != 1)
            break;
        uint32_t *out = d.pixmap->Pixels() + static_cast<size_t>(y) * w;
        const unsigned char *in = d.row.data();
        for (int x = 0; x < w; ++x, in += channels) {
            if (channels == 3) {
                out[x] = ARGB(255, in[0], in[1], in[2]);
            } else {
                // Adobe writes CMYK inverted; the plain product then gives RGB.
                const int k = in[3];
                // With inverted values 255 means no ink: 200 under a k of 128 gives 200 * 128 /
                // 255 = 100, and a k of 0 gives black.
                out[x] = ARGB(255, in[0] * k / 255, in[1] * k / 255, in[2] * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&d.info);
}

PixmapRef DecodeJpeg(const unsigned char *data, size_t size) {
    auto decoder = std::make_unique<JpegDecoder>();
    // The error handlers and client_data go in before jpeg_create_decompress, which can already
    // report an error and keeps both fields when it clears the structure.
    decoder->info.err = jpeg_std_error(&decoder->errors);
    decoder->errors.error_exit = JpegErrorExit;
    decoder->errors.emit_message = JpegEmitMessage;
    decoder->errors.output_message = JpegOutputMessage;
    decoder->info.client_data = decoder.get();
    if (setjmp(decoder->jump) != 0)
        return nullptr;
    DecodeJpegInto(*decoder, data, size);
    // A picture cut short still decodes to the end, with libjpeg filling in the rest, so the flag
    // is what turns it into a failure.
    if (decoder->truncated)
        return nullptr;
    return std::move(decoder->pixmap);
}

} // namespace

// The sides are tested before the product, so the multiplication cannot overflow even for huge
// claimed sizes. 4096 x 4096 passes; 4097 x 1 does not.
bool PixmapSizeAcceptable(long long w, long long h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Negative sides become 0 and give an empty pixmap. The pixel count is computed from the clamped
// members, so they must stay declared before pixels_.
Pixmap::Pixmap(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

uint32_t Pixmap::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Pixmap::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

// Clipping can make the result smaller than asked: on a pixmap 100 wide, x = 90 with w = 20 gives
// 10 columns, and x = -5 with w = 10 gives columns 0 to 4. A rectangle wholly outside gives an
// empty pixmap, not null.
std::shared_ptr<Pixmap> Pixmap::Copy(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width_);
    const int y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + std::max(w, 0), x0, width_);
    const int y1 = std::clamp(y + std::max(h, 0), y0, height_);
    auto copy = std::make_shared<Pixmap>(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::copy_n(pixels_.data() + static_cast<size_t>(row) * width_ + x0, x1 - x0,
                    copy->Pixels() + static_cast<size_t>(row - y0) * copy->Width());
    return copy;
}

// The comparison leaves out alpha, so a pixel of the key colour is cleared however opaque it was.
void Pixmap::ApplyMask(int r, int g, int b) {
    const uint32_t key = ARGB(0, r, g, b);
    // Masked pixels become transparent black, so filtering never bleeds the key colour into edges.
    for (uint32_t &p : pixels_)
        if ((p & 0x00FFFFFFu) == key)
            p = 0;
}

// The signature picks the decoder, never the file name. Lengths are tested before the bytes are
// read, so short or empty data falls through to null.
PixmapRef DecodePixmap(const unsigned char *data, size_t size) {
    if (!data)
        return nullptr;
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0)
        return DecodePng(data, size);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return DecodeJpeg(data, size);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return DecodeBmp(data, size);
    return nullptr;
}

namespace {

// The prefix separates these results from the "pixmap size:" ones. The takers cast the stored
// pointer without checking its type, so the two kinds must never share a key.
std::string AheadKey(std::string_view url) {
    return "pixmap:" + std::string(url);
}

} // namespace

PixmapRef LoadPixmap(std::string_view url) {
    if (auto ahead = sys::TakeDecodedAhead(AheadKey(url)))
        return std::static_pointer_cast<Pixmap>(*ahead);
    return DecodePixmapFile(url);
}

// The job holds its own copy of url because it runs after this call has returned.
sys::AheadItem PixmapAhead(const std::string &url) {
    return {AheadKey(url), [url] {
                PixmapRef pixmap = DecodePixmapFile(url);
                // Counted before the pixmap is moved into the result: 640 x 480 reports 1,228,800
                // bytes, a failed decode 0.
                const size_t bytes =
                    pixmap ? static_cast<size_t>(pixmap->Width()) * pixmap->Height() * sizeof(uint32_t) : 0;
                return sys::AheadResult{std::move(pixmap), bytes};
            }};
}

namespace {

std::string CheckKey(std::string_view url) {
    return "pixmap size:" + std::string(url);
}

// The pixmap is released on return, so only the two numbers stay in memory.
std::shared_ptr<PixmapSize> DecodeSize(std::string_view url) {
    const PixmapRef pixmap = DecodePixmapFile(url);
    return pixmap ? std::make_shared<PixmapSize>(PixmapSize{pixmap->Width(), pixmap->Height()}) : nullptr;
}

} // namespace

std::optional<PixmapSize> CheckPixmap(std::string_view url) {
    std::shared_ptr<PixmapSize> size;
    if (auto ahead = sys::TakeDecodedAhead(CheckKey(url)))
        size = std::static_pointer_cast<PixmapSize>(*ahead);
    else
        size = DecodeSize(url);
    return size ? std::optional<PixmapSize>(*size) : std::nullopt;
}

sys::AheadItem PixmapCheckAhead(const std::string &url) {
    return {CheckKey(url), [url] { return sys::AheadResult{DecodeSize(url), sizeof(PixmapSize)}; }};
}

PixmapRef DecodePixmapFile(std::string_view url) {
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes(url, bytes))
        return nullptr;
    return DecodePixmap(bytes.data(), bytes.size());
}

PixmapRef LoadPixmap(io::Stream &stream) {
    const std::vector<unsigned char> bytes = stream.ReadAll();
    return DecodePixmap(bytes.data(), bytes.size());
}

// Encodes the whole picture in memory before touching the disk, so an encoding failure leaves no
// file behind.
bool SavePixmapPNG(const Pixmap &pixmap, std::string_view path) {
    if (pixmap.Width() <= 0 || pixmap.Height() <= 0 || path.empty())
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixmap.Width());
    image.height = static_cast<png_uint_32>(pixmap.Height());
    image.format = kPngWordFormat;
    const png_int_32 stride = pixmap.Width() * 4;
    png_alloc_size_t bytes = 0;
    // This first pass only measures how many bytes the PNG needs; the second one fills the buffer
    // and sets bytes to the length written.
    if (!png_image_write_get_memory_size(image, bytes, 0, pixmap.Pixels(), stride, nullptr))
        return false;
    std::vector<unsigned char> encoded(bytes);
    if (!png_image_write_to_memory(&image, encoded.data(), &bytes, 0, pixmap.Pixels(), stride, nullptr))
        return false;

    std::string target(path);
    std::replace(target.begin(), target.end(), '\\', '/');
    // Written beside the target and renamed over it, so a reader never sees half a picture.
    const std::string temp = target + ".tmp";
    std::FILE *file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(encoded.data(), 1, bytes, file) == bytes;
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace gfx
