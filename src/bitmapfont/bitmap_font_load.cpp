// Reading ".vqx" files. Records follow one another to the end of the stream, little-endian:
//   code (int32, a UTF-16 code unit), layer name line ("SHADOW", "BORDER" or "FACE"),
//   layer tag (int32), a whole PNG stream, marker line, layer tag again (int32),
//   DrawOffsetX, DrawOffsetY, DrawWidth, DrawHeight, Charwidth (int32 each), marker line.
// Lines end at LF, a zero byte or the end of the stream; CR bytes are dropped. Tags and marker
// lines are never checked, so only the record structure itself can be found damaged.
#include <atomic>
#include <cstdint>
#include <cstring>

#include "bitmapfont/bitmap_font.h"
#include "platform/pixmap.h"
#include "platform/stream.h"

namespace {

constexpr size_t kSmallTable = 256;
constexpr size_t kFullTable = 65536;
// Far above any glyph picture; beyond it the chunk lengths are garbage, not a font.
constexpr size_t kMaxPngBytes = 16u << 20;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// No glyph is larger than the biggest picture the game decodes; values past this are damage.
constexpr int32_t kMaxGlyphExtent = 4096;

const char *const kCorrupt = "Unable to load the bitmapfont due to corrupted or unsuported file format";

std::string ReadTextLine(io::Stream &s) {
    std::string line;
    unsigned char c;
    while (s.ReadBytes(&c, 1) == 1 && c != '\n' && c != 0) {
        if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    return line;
}

bool ReadInt32(io::Stream &s, int32_t &value) {
    unsigned char b[4];
    if (s.ReadBytes(b, 4) != 4) {
        return false;
    }
    value = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool Append(io::Stream &s, std::vector<unsigned char> &out, size_t n) {
    const size_t at = out.size();
    out.resize(at + n);
    return s.ReadBytes(out.data() + at, n) == n;
}

// The PNG carries no length of its own in the record: walk its chunks up to IEND so the stream
// ends up exactly after it.
bool ReadPng(io::Stream &s, std::vector<unsigned char> &png) {
    if (!Append(s, png, 8) || std::memcmp(png.data(), kPngSignature, 8) != 0) {
        return false;
    }
    for (;;) {
        const size_t at = png.size();
        if (!Append(s, png, 8)) {
            return false;
        }
        const uint32_t length =
            uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | uint32_t(png[at + 3]);
        const bool end = std::memcmp(png.data() + at + 4, "IEND", 4) == 0;
        if (length > kMaxPngBytes || png.size() + length + 4 > kMaxPngBytes || !Append(s, png, length + 4u)) {
            return false;
        }
        if (end) {
            return true;
        }
    }
}

GlyphTable EmptyTable() {
    return GlyphTable(kSmallTable);
}

} // namespace

TDrawTextException::TDrawTextException(std::string description, TBitmapFont *offending)
    : PrivateData{std::move(description), offending} {
    text_ = ToString();
}

std::string TDrawTextException::ToString() const {
    return PrivateData.Description.empty() ? "The requested action could not be completed." : PrivateData.Description;
}

TPrivateBitmapFont::TPrivateBitmapFont() : Shadow(EmptyTable()), Border(EmptyTable()), Face(EmptyTable()) {}

bool TBitMapChar::LoadDrawRenderingData(io::Stream &source) {
    int32_t v[5];
    for (int32_t &field : v) {
        if (!ReadInt32(source, field)) {
            return false;
        }
    }
    DrawOffsetX = v[0];
    DrawOffsetY = v[1];
    DrawWidth = v[2];
    DrawHeight = v[3];
    Charwidth = v[4];
    return true;
}

int TBitmapFont::SetDrawShadow(int on) {
    PrivateData.DrawShadow = on;
    return 0;
}

int TBitmapFont::SetDrawBorder(int on) {
    PrivateData.DrawBorder = on;
    return 0;
}

int TBitmapFont::SetProgressFunction(std::function<int(float)> callback) {
    PrivateData.Progress = std::move(callback);
    return 0;
}

int TBitmapFont::SetFaceBlend(int blend) {
    PrivateData.FaceBlend = blend;
    return 0;
}

int TBitmapFont::SetBorderBlend(int blend) {
    PrivateData.BorderBlend = blend;
    return 0;
}

int TBitmapFont::SetShadowBlend(int blend) {
    PrivateData.ShadowBlend = blend;
    return 0;
}

int TBitmapFont::Load(std::string_view url, int flags) {
    io::StreamPtr stream = io::ReadStream(url);
    if (!stream) {
        return 0;
    }
    return Load(*stream, flags);
}

unsigned long long TBitmapFont::NextGeneration() {
    static std::atomic<unsigned long long> next{1};
    return next++;
}

int TBitmapFont::Load(io::Stream &source, int flags) {
    TPrivateBitmapFont &p = PrivateData;
    generation_ = NextGeneration();
    auto fail = [this](const std::string &why) { throw TBitmapFontLoadException(why, this); };
    int lastPercent = 0;
    while (!source.Eof()) {
        int32_t code;
        if (!ReadInt32(source, code)) {
            fail(kCorrupt);
        }
        if (code < 0 || code >= static_cast<int32_t>(kFullTable)) {
            fail(kCorrupt);
        }
        const auto index = static_cast<size_t>(code);
        if (index >= p.Face.size()) {
            p.WideCodes = true;
            for (GlyphTable *table : {&p.Shadow, &p.Border, &p.Face})
                table->resize(index + 1);
        }
        for (GlyphTable *table : {&p.Shadow, &p.Border, &p.Face}) {
            if (!(*table)[index]) {
                (*table)[index] = std::make_unique<TBitMapChar>();
            }
        }
        const std::string layer = ReadTextLine(source);
        TBitMapChar *glyph = nullptr;
        if (layer == "SHADOW") {
            glyph = p.Shadow[index].get();
        } else if (layer == "BORDER") {
            glyph = p.Border[index].get();
        } else if (layer == "FACE") {
            glyph = p.Face[index].get();
        } else {
            fail(kCorrupt);
        }
        int32_t tag;
        std::vector<unsigned char> png;
        if (!ReadInt32(source, tag) || !ReadPng(source, png)) {
            fail(kCorrupt);
        }
        gfx::PixmapRef pixmap = gfx::DecodePixmap(png.data(), png.size());
        if (!pixmap) {
            fail("Unable to load the bitmapfont: the picture of glyph " + std::to_string(code) + " does not decode");
        }
        gfx::ImageRef image;
        // Glyphs share textures, so a line of text is one draw call rather than one a letter.
        if (layer == "FACE" && UseMask != 0) {
            pixmap->ApplyMask(MaskColorRed, MaskColorGreen, MaskColorBlue);
            image = gfx::LoadImage(pixmap, gfx::MASKEDIMAGE | gfx::ATLASIMAGE);
        } else {
            image = gfx::LoadImage(pixmap, gfx::AtlasImageFlags(flags));
        }
        if (!image) {
            fail("Unable to load the bitmapfont: the picture of glyph " + std::to_string(code) + " does not decode");
        }
        ReadTextLine(source);
        if (!ReadInt32(source, tag) || !glyph->LoadDrawRenderingData(source)) {
            fail(kCorrupt);
        }
        const auto within = [](int32_t v, int32_t low) { return v >= low && v <= kMaxGlyphExtent; };
        if (!within(glyph->DrawOffsetX, -kMaxGlyphExtent) || !within(glyph->DrawOffsetY, -kMaxGlyphExtent) ||
            !within(glyph->DrawWidth, 0) || !within(glyph->DrawHeight, 0) ||
            !within(glyph->Charwidth, -kMaxGlyphExtent)) {
            fail("Unable to load the bitmapfont: the sizes of glyph " + std::to_string(code) + " are out of range");
        }
        // The anchor puts the picture's corner at the pen plus the glyph's offsets.
        image->SetHandle(static_cast<float>(-glyph->DrawOffsetX), static_cast<float>(-glyph->DrawOffsetY));
        const gfx::Pixmap &pixels = image->FramePixmap(0);
        glyph->Shown = gfx::BoxWhere(pixels.Width(), pixels.Height(), [&](int x, int y) {
            return (pixels.Pixels()[static_cast<size_t>(y) * pixels.Width() + x] >> 24) != 0;
        });
        glyph->Image = std::move(image);
        ReadTextLine(source);
        if (p.Progress) {
            const size_t codes = p.WideCodes ? kFullTable : kSmallTable;
            const float percent = static_cast<float>(code) / static_cast<float>(codes) * 100.0f;
            if (static_cast<int>(percent) != lastPercent) {
                lastPercent = static_cast<int>(percent);
                p.Progress(percent);
            }
        }
    }
    // Growing a code at a time left room for twice the highest code.
    for (GlyphTable *table : {&p.Shadow, &p.Border, &p.Face})
        table->shrink_to_fit();
    p.FontLoaded = 1;
    return 0;
}
