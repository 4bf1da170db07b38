/*
 * Turns UTF-8 text into textured quads with FreeType. A font holds one face at one pixel size and
 * an atlas image; the first use of a character renders it and packs it into the atlas, and later
 * uses read a cache. Measuring and layout share that path, so both can add glyphs. Drawing must
 * lay the text out before it reads the atlas, because layout may replace the atlas with a taller
 * one.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/graphics_context.h"
#include "platform/stream.h"

namespace gfx {

namespace {

constexpr int kAtlasStart = 256;
// Only the height grows, doubling from 256 up to 4096 at most; the width stays at 256.
constexpr int kAtlasMax = 4096;
constexpr uint32_t kClearWhite = 0x00FFFFFFu; // transparent white, so filtered edges stay white
constexpr char kFallbackFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFallbackSize = 12;

class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
    }
    FreeTypeLibrary(const FreeTypeLibrary &) = delete;
    FreeTypeLibrary &operator=(const FreeTypeLibrary &) = delete;
    ~FreeTypeLibrary() {
        if (library_)
            FT_Done_FreeType(library_);
    }
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// Shared by every face and released after the last one.
std::shared_ptr<FreeTypeLibrary> SharedLibrary() {
    // The weak pointer lets the library go with its last font. If FreeType fails to start, the
    // object dies on return and the next call tries again.
    static std::weak_ptr<FreeTypeLibrary> shared;
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<FreeTypeLibrary>();
        shared = library;
    }
    return library->Get() ? library : nullptr;
}

// The next code point of UTF-8 text; malformed bytes read as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view s, size_t &i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra and must lie inside the text, so a sequence cut
    // off by the end counts as malformed.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is skipped, so a valid character right after the damage is still
        // read.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for C3 A9 the code starts as 3, and 3 * 64 + 0x29
        // gives 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

// Control characters neither draw nor move the pen.
bool Printable(char32_t code) {
    return code >= 32 && code != 127;
}

} // namespace

struct Font::Impl {
    std::shared_ptr<FreeTypeLibrary> library;
    // FreeType reads the face from here for its whole life; the sizes of one file share it.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    FT_Face face = nullptr;

    // The face must go first: this body runs before the members are destroyed, and closing the
    // face still needs the library and the bytes.
    ~Impl() {
        if (face)
            FT_Done_Face(face);
    }
};

Font::~Font() = default;

FontRef Font::FromBytes(std::vector<unsigned char> bytes, int pixelSize) {
    return FromShared(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), pixelSize);
}

FontRef Font::FromShared(std::shared_ptr<const std::vector<unsigned char>> bytes, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 1024 || !bytes || bytes->empty())
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->library = SharedLibrary();
    if (!impl->library)
        return nullptr;
    impl->bytes = std::move(bytes);
    if (FT_New_Memory_Face(impl->library->Get(), impl->bytes->data(), static_cast<FT_Long>(impl->bytes->size()), 0,
                           &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    // A width of 0 means the same as the height. On failure impl closes the face as it goes out of
    // scope.
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return nullptr;
    FontRef font(new Font());
    // Metrics are in 64ths of a pixel and the descender is normally negative: 704 and -192 give an
    // ascender of 11 and a line height of (704 + 192) / 64 = 14.
    const FT_Size_Metrics &metrics = impl->face->size->metrics;
    font->ascender_ = std::round(metrics.ascender / 64.0f);
    font->lineHeight_ = std::round((metrics.ascender - metrics.descender) / 64.0f);
    font->pixelSize_ = pixelSize;
    font->impl_ = std::move(impl);
    // Text goes out in the same draw calls as the skin it is written on.
    font->atlas_ = std::make_shared<Image>(kAtlasStart, kAtlasStart, 1, FILTEREDIMAGE | ATLASIMAGE);
    std::fill_n(font->atlas_->FramePixmap(0).Pixels(), kAtlasStart * kAtlasStart, kClearWhite);
    return font;
}

FontRef Font::Load(std::string_view url, int pixelSize) {
    // The GUI opens one face in several sizes: its file is read and held once while any is alive.
    static std::map<std::string, std::weak_ptr<const std::vector<unsigned char>>, std::less<>> files;
    // An entry can outlive its bytes; lock() then gives null and the file is read again. A failed
    // read stores nothing, so the next call retries.
    auto known = files.find(url);
    std::shared_ptr<const std::vector<unsigned char>> bytes = known != files.end() ? known->second.lock() : nullptr;
    if (!bytes) {
        std::vector<unsigned char> read;
        if (!io::LoadBytes(url, read))
            return nullptr;
        bytes = std::make_shared<const std::vector<unsigned char>>(std::move(read));
        files[std::string(url)] = bytes;
    }
    return FromShared(std::move(bytes), pixelSize);
}

bool Font::Place(int w, int h, int &x, int &y) {
    // Shelf packing with a pixel of gap, so filtering never picks up a neighbour.
    for (;;) {
        const int width = atlas_->Width(), height = atlas_->Height();
        // The width never grows, so a glyph too wide for it is refused at once: 255 + 2 = 257 is
        // over 256.
        if (w + 2 > width)
            return false;
        // A glyph that would cross the right edge opens a new shelf below the tallest one of this
        // shelf: at x 250 a width of 10 needs 261 columns, and there are 256.
        if (shelfX_ + w + 1 > width) {
            shelfY_ += shelfHeight_ + 1;
            shelfX_ = 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 <= height) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
            return true;
        }
        if (height * 2 > kAtlasMax)
            return false;
        // Grow downwards: placed glyphs keep their pixel positions.
        auto bigger = std::make_shared<Image>(width, height * 2, 1, atlas_->Flags());
        Pixmap &to = bigger->FramePixmap(0);
        std::fill_n(to.Pixels(), static_cast<size_t>(width) * height * 2, kClearWhite);
        std::copy_n(atlas_->FramePixmap(0).Pixels(), static_cast<size_t>(width) * height, to.Pixels());
        // The font lets go of the old image here, so a reference to its pixmap must be fetched
        // again after Place. The loop then repeats the test with the new height, doubling again if
        // needed.
        atlas_ = std::move(bigger);
    }
}

// Renders a character on first use. One that fails to render or finds no room is cached too,
// without its size, so it is not tried again; if only the room was lacking, it keeps its advance.
const Font::Glyph &Font::GlyphFor(char32_t code) {
    auto found = glyphs_.find(code);
    if (found != glyphs_.end())
        return found->second;
    Glyph glyph;
    FT_Face face = impl_->face;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap &bitmap = slot->bitmap;
        glyph.advance = slot->advance.x / 64.0f;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        if (w > 0 && h > 0 && (gray || mono) && Place(w, h, glyph.x, glyph.y)) {
            glyph.w = w;
            glyph.h = h;
            // Fetched only after Place, which may have replaced the atlas.
            Pixmap &atlas = atlas_->FramePixmap(0);
            for (int row = 0; row < h; ++row) {
                const unsigned char *src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                for (int col = 0; col < w; ++col) {
                    // Monochrome rows hold eight pixels a byte, leftmost in the high bit: column
                    // 10 is bit 5 of byte 1. Coverage goes into alpha and the colour stays white.
                    const int coverage = gray ? src[col] : ((src[col >> 3] >> (7 - (col & 7))) & 1) * 255;
                    atlas.WritePixel(glyph.x + col, glyph.y + row, ARGB(coverage, 255, 255, 255));
                }
            }
            atlas_->MarkDirty(0);
        }
    }
    return glyphs_.emplace(code, glyph).first->second;
}

// Adds the same unrounded advances as Layout, so the two agree on the width. New characters are
// rendered into the atlas here as well.
float Font::Width(std::string_view utf8) {
    float width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, i);
        if (Printable(code))
            width += GlyphFor(code).advance;
    }
    return width;
}

float Font::Layout(std::string_view utf8, const Affine &m, float left, float top, std::vector<GlyphQuad> &out) {
    float pen = 0;
    const float baseline = top + ascender_;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, i);
        if (!Printable(code))
            continue;
        const Glyph &g = GlyphFor(code);
        if (g.w > 0) {
            GlyphQuad quad;
            // Only the drawn position is rounded, not the pen, so rounding errors do not pile up:
            // with an advance of 7.4, glyphs start at 0, 7, 15 and 22.
            const float x0 = left + std::round(pen) + g.left;
            quad.corners = TransformBox(m, x0, baseline - g.top, static_cast<float>(g.w), static_cast<float>(g.h));
            // Texture positions are in atlas pixels, not fractions, so quads made before the atlas
            // grows within the same text stay right.
            quad.u0 = static_cast<float>(g.x);
            quad.v0 = static_cast<float>(g.y);
            quad.u1 = static_cast<float>(g.x + g.w);
            quad.v1 = static_cast<float>(g.y + g.h);
            out.push_back(quad);
        }
        pen += g.advance;
    }
    return pen;
}

FontRef DefaultFont() {
    // Tried once; without the face, text without a font set draws nothing and measures 0.
    static const FontRef fallback = Font::Load(kFallbackFace, kFallbackSize);
    return fallback;
}

namespace {

Font *CurrentFont() {
    const FontRef &set = State().font;
    if (set)
        return set.get();
    return DefaultFont().get();
}

} // namespace

FontRef LoadImageFont(std::string_view url, int pixelSize) {
    return Font::Load(url, pixelSize);
}

void DrawText(std::string_view utf8, float x, float y) {
    Backend *backend = CurrentBackend();
    Font *font = CurrentFont();
    if (!backend || !font || utf8.empty())
        return;
    const DrawState &s = State();
    // Kept between calls: once warm, drawing text allocates nothing.
    static std::vector<GlyphQuad> glyphs;
    glyphs.clear();
    const Affine m = StateAffine(s, x, y);
    const float width = font->Layout(utf8, m, -s.handleX, -s.handleY, glyphs);
    // Taken after Layout, which may have swapped the atlas; an image fetched earlier could lack
    // the new glyphs.
    Image &atlas = *font->Atlas();
    DrawCall call;
    call.kind = DrawKind::Text;
    call.image = &atlas;
    const TextureView view = atlas.View(0);
    call.texture = view.texture;
    call.textureWidth = view.width;
    call.textureHeight = view.height;
    call.atlasX = view.x;
    call.atlasY = view.y;
    call.x = x;
    call.y = y;
    call.w = width;
    call.h = font->LineHeight();
    call.u1 = static_cast<float>(atlas.Width());
    call.v1 = static_cast<float>(atlas.Height());
    call.quad = TransformBox(m, -s.handleX, -s.handleY, call.w, call.h);
    call.text = utf8;
    // Points into the static buffer, which the next call refills, so the glyphs are good only
    // until then.
    call.glyphs = glyphs.data();
    call.glyphCount = glyphs.size();
    backend->Draw(call, s);
}

float TextWidth(std::string_view utf8) {
    Font *font = CurrentFont();
    return font ? font->Width(utf8) : 0.0f;
}

// The text is ignored: the height is that of one line, whatever it holds.
float TextHeight(std::string_view) {
    Font *font = CurrentFont();
    return font ? font->LineHeight() : 0.0f;
}

} // namespace gfx
