#pragma once
// CPU-side pictures: 32-bit ARGB pixels, row by row from the top.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/decode_ahead.h"

namespace io {
class Stream;
}

namespace gfx {

inline constexpr uint32_t ARGB(int a, int r, int g, int b) {
    return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

class Pixmap {
public:
    Pixmap(int width, int height, uint32_t fill = 0);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Outside the pixmap: reads 0, writes nothing.
    uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, uint32_t argb);
    uint32_t *Pixels() { return pixels_.data(); }
    const uint32_t *Pixels() const { return pixels_.data(); }
    // A copy of a rectangle (clipped to the pixmap).
    std::shared_ptr<Pixmap> Copy(int x, int y, int w, int h) const;
    // Pixels of the mask colour become fully transparent.
    void ApplyMask(int r, int g, int b);

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};
using PixmapRef = std::shared_ptr<Pixmap>;

// PNG, JPEG or BMP, recognised by content. Null when the data is not a picture. A picture
// decoded ahead under the same url (PixmapAhead) is taken instead of reading the file again.
PixmapRef LoadPixmap(std::string_view url);
// The same, always from the file: safe on a worker thread.
PixmapRef DecodePixmapFile(std::string_view url);
// The job that decodes `url` on a worker for LoadPixmap(url) to take.
sys::AheadItem PixmapAhead(const std::string &url);
// The size of the picture in `url`, found by decoding it whole (so a damaged file answers
// nullopt where LoadPixmap answers null) without keeping its pixels. A check done ahead under
// the same url (PixmapCheckAhead) is taken instead of decoding again.
struct PixmapSize {
    int width = 0, height = 0;
};
std::optional<PixmapSize> CheckPixmap(std::string_view url);
sys::AheadItem PixmapCheckAhead(const std::string &url);
PixmapRef LoadPixmap(io::Stream &stream);
PixmapRef DecodePixmap(const unsigned char *data, size_t size);
// Writes a PNG through a temporary file; false on failure.
bool SavePixmapPNG(const Pixmap &pixmap, std::string_view path);

} // namespace gfx
