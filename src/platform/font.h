#pragma once
// TrueType faces through FreeType at one pixel size. Glyphs are rasterised once into an atlas
// picture (white, coverage as alpha), so text takes its colour from the draw state.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_backend.h"

namespace gfx {

class Font {
public:
    // Null when the bytes are not a face FreeType can read, or the size is not positive.
    static FontRef FromBytes(std::vector<unsigned char> bytes, int pixelSize);
    static FontRef FromShared(std::shared_ptr<const std::vector<unsigned char>> bytes, int pixelSize);
    static FontRef Load(std::string_view url, int pixelSize);
    ~Font();
    Font(const Font &) = delete;
    Font &operator=(const Font &) = delete;

    int PixelSize() const { return pixelSize_; }
    float Ascender() const { return ascender_; }
    // Ascender minus descender.
    float LineHeight() const { return lineHeight_; }
    float Width(std::string_view utf8);

    // Glyph boxes of the text relative to its top-left corner, placed through `m`; gives the
    // text's width. The atlas may grow while this runs, so its size is read afterwards.
    float Layout(std::string_view utf8, const Affine &m, float left, float top, std::vector<GlyphQuad> &out);
    const ImageRef &Atlas() const { return atlas_; }

private:
    struct Glyph {
        float advance = 0;
        int left = 0, top = 0;          // bitmap offset from the pen on the baseline
        int x = 0, y = 0, w = 0, h = 0; // place in the atlas
    };
    struct Impl;

    Font() = default;
    const Glyph &GlyphFor(char32_t code);
    bool Place(int w, int h, int &x, int &y);

    std::unique_ptr<Impl> impl_;
    int pixelSize_ = 0;
    float ascender_ = 0, lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    ImageRef atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// The face used when no font is set: DejaVu Sans at 12 pixels when the system has it.
FontRef DefaultFont();

} // namespace gfx
