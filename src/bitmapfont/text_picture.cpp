#include "bitmapfont/text_picture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "bitmapfont/bitmap_font.h"

namespace bitmapfont {

namespace {

constexpr char16_t kLineFeed = 10;

// One glyph picture of one layer of one copy, where a draw at the composed point puts it.
struct Piece {
    const gfx::Pixmap *pixels = nullptr;
    const TBitMapChar *glyph = nullptr; // its shown box
    float x = 0.0f, y = 0.0f;           // top-left corner on the screen
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

// The screen pixels whose centres a quad from `from` to `from + size` covers: centres on the
// leading edge count, on the trailing edge not.
int FirstCovered(float from) {
    return static_cast<int>(std::ceil(from - 0.5f));
}
int EndCovered(float from, int size) {
    return static_cast<int>(std::ceil(from + static_cast<float>(size) - 0.5f));
}

// The screen pixels a piece can change, [x0, x1) x [y0, y1): those its quad covers whose
// filter taps reach its shown texels. (u0, v0) is the texel under the first one's centre and
// (fu, fv) how far past it the centres fall, the same for every pixel of the piece.
struct Reach {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int u0 = 0, v0 = 0;
    float fu = 0.0f, fv = 0.0f;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

Reach ReachOf(const Piece &piece) {
    const int pw = piece.pixels->Width(), ph = piece.pixels->Height();
    const int x0 = FirstCovered(piece.x), y0 = FirstCovered(piece.y);
    const float su = static_cast<float>(x0) - piece.x, sv = static_cast<float>(y0) - piece.y;
    Reach reach;
    const int ui = static_cast<int>(std::floor(su)), vi = static_cast<int>(std::floor(sv));
    reach.fu = su - static_cast<float>(ui);
    reach.fv = sv - static_cast<float>(vi);
    const gfx::ShownBox shown = piece.glyph->Shown.value_or(gfx::ShownBox{0, 0, pw, ph});
    // A pixel reads texel u and, between centres, u + 1 too.
    const int lowU = shown.x0 - (reach.fu > 0.0f ? 1 : 0);
    const int lowV = shown.y0 - (reach.fv > 0.0f ? 1 : 0);
    reach.x0 = std::max(x0, x0 + lowU - ui);
    reach.x1 = std::min(EndCovered(piece.x, pw), x0 + shown.x1 - ui);
    reach.y0 = std::max(y0, y0 + lowV - vi);
    reach.y1 = std::min(EndCovered(piece.y, ph), y0 + shown.y1 - vi);
    reach.u0 = ui + (reach.x0 - x0);
    reach.v0 = vi + (reach.y0 - y0);
    return reach;
}

// Kept between calls: a text composed every frame reuses their room.
struct Scratch {
    std::vector<Piece> pieces;
    std::vector<Reach> reaches;
    std::vector<float> premultiplied; // r, g, b, a per pixel
};
Scratch &Room() {
    static Scratch room;
    return room;
}

const GlyphTable *LayerTable(const TPrivateBitmapFont &p, int layer) {
    switch (layer) {
    case 0:
        return p.DrawShadow != 0 ? &p.Shadow : nullptr;
    case 1:
        return p.DrawBorder != 0 ? &p.Border : nullptr;
    default:
        return &p.Face;
    }
}

// The pieces of one layer of one copy, pen moving as the font's own drawing moves it.
bool AddLayer(const TBitmapFont &font, const GlyphTable &table, std::u16string_view units, float x, float y,
              const TextCopy &copy, std::vector<Piece> &pieces) {
    const float hkf = font.Kerning.GetHKerning();
    float pen = x + copy.dx;
    for (char16_t unit : units) {
        const unsigned c = unit;
        if (c >= table.size()) {
            continue;
        }
        if (unit == kLineFeed) {
            return false;
        }
        const TBitMapChar *glyph = table[c].get();
        if (glyph && glyph->Image) {
            const gfx::Pixmap &pixels = glyph->Image->FramePixmap(0);
            if (pixels.Width() > 0 && pixels.Height() > 0) {
                pieces.push_back({&pixels, glyph, pen - glyph->Image->HandleX(), y + copy.dy - glyph->Image->HandleY(),
                                  static_cast<float>(std::clamp(copy.r, 0, 255)) / 255.0f,
                                  static_cast<float>(std::clamp(copy.g, 0, 255)) / 255.0f,
                                  static_cast<float>(std::clamp(copy.b, 0, 255)) / 255.0f});
            }
        }
        if (const TBitMapChar *face = font.FaceGlyph(c)) {
            pen += static_cast<float>(face->Charwidth) + hkf;
        }
    }
    return true;
}

// Blends one piece over the picture under way, sampling its texels as a filtered draw does:
// between the two (or four) nearest texel centres, the picture's edge repeated beyond it.
void BlendPiece(const Piece &piece, const Reach &reach, float alpha, int left, int top, int width,
                std::vector<float> &acc) {
    const gfx::Pixmap &pixels = *piece.pixels;
    const int pw = pixels.Width(), ph = pixels.Height();
    const int x0 = reach.x0, x1 = reach.x1, y0 = reach.y0, y1 = reach.y1;
    const int ui = reach.u0, vi = reach.v0;
    const float fu = reach.fu, fv = reach.fv;
    const uint32_t *texels = pixels.Pixels();
    const float weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
    // Drawn on whole pixels the draw reads each texel as it is.
    const bool exact = fu == 0.0f && fv == 0.0f;
    constexpr float kUnit = 1.0f / 255.0f;
    const float tint[3] = {piece.r * kUnit, piece.g * kUnit, piece.b * kUnit};
    const float alphaUnit = alpha * kUnit;
    for (int y = y0; y < y1; ++y) {
        const int v = vi + (y - y0);
        const uint32_t *row0 = texels + static_cast<size_t>(std::clamp(v, 0, ph - 1)) * static_cast<size_t>(pw);
        const uint32_t *row1 = texels + static_cast<size_t>(std::clamp(v + 1, 0, ph - 1)) * static_cast<size_t>(pw);
        float *out = acc.data() + (static_cast<size_t>(y - top) * width + static_cast<size_t>(x0 - left)) * 4;
        for (int x = x0; x < x1; ++x, out += 4) {
            const int u = ui + (x - x0);
            const int c0 = std::clamp(u, 0, pw - 1);
            float channel[4]; // a, r, g, b in 0..255
            if (exact) {
                const uint32_t t = row0[c0];
                if ((t >> 24) == 0) {
                    continue;
                }
                channel[0] = static_cast<float>(t >> 24);
                channel[1] = static_cast<float>((t >> 16) & 255);
                channel[2] = static_cast<float>((t >> 8) & 255);
                channel[3] = static_cast<float>(t & 255);
            } else {
                const int c1 = std::clamp(u + 1, 0, pw - 1);
                const uint32_t taps[4] = {row0[c0], row0[c1], row1[c0], row1[c1]};
                if (((taps[0] | taps[1] | taps[2] | taps[3]) >> 24) == 0) {
                    continue;
                }
                channel[0] = channel[1] = channel[2] = channel[3] = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    channel[0] += weights[k] * static_cast<float>(taps[k] >> 24);
                    channel[1] += weights[k] * static_cast<float>((taps[k] >> 16) & 255);
                    channel[2] += weights[k] * static_cast<float>((taps[k] >> 8) & 255);
                    channel[3] += weights[k] * static_cast<float>(taps[k] & 255);
                }
            }
            const float a = channel[0] * alphaUnit;
            if (a <= 0.0f) {
                continue;
            }
            const float keep = 1.0f - a;
            out[0] = channel[1] * tint[0] * a + out[0] * keep;
            out[1] = channel[2] * tint[1] * a + out[1] * keep;
            out[2] = channel[3] * tint[2] * a + out[2] * keep;
            out[3] = a + out[3] * keep;
        }
    }
}

int Level(float value) {
    return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

bool ComposableFont(const TBitmapFont &font) {
    const TPrivateBitmapFont &p = font.PrivateData;
    const auto alpha = [](int blend) { return blend == EConstBlend::Alpha; };
    return !font.RenderFX && font.PhisicalPixelRounding == 0 && (p.DrawShadow == 0 || alpha(p.ShadowBlend)) &&
           (p.DrawBorder == 0 || alpha(p.BorderBlend)) && alpha(p.FaceBlend);
}

bool ComposeText(const TBitmapFont &font, std::u16string_view units, float x, float y, std::span<const TextCopy> copies,
                 float alpha, gfx::Pixmap &target, TextPlace &place) {
    if (!ComposableFont(font) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) {
        return false;
    }
    Scratch &room = Room();
    room.pieces.clear();
    for (const TextCopy &copy : copies) {
        for (int layer = 0; layer < 3; ++layer) {
            if (const GlyphTable *table = LayerTable(font.PrivateData, layer)) {
                if (!AddLayer(font, *table, units, x, y, copy, room.pieces)) {
                    return false;
                }
            }
        }
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    room.reaches.clear();
    for (const Piece &piece : room.pieces) {
        const Reach reach = ReachOf(piece);
        room.reaches.push_back(reach);
        if (!reach.Empty()) {
            left = std::min(left, reach.x0);
            top = std::min(top, reach.y0);
            right = std::max(right, reach.x1);
            bottom = std::max(bottom, reach.y1);
        }
    }
    if (right <= left || bottom <= top) {
        left = top = right = bottom = 0;
    }
    const int width = right - left, height = bottom - top;
    // Far more than the picture could hold is not worth composing to find out.
    const long long roomLimit = 16LL * target.Width() * target.Height() + 4096;
    if (static_cast<long long>(width) * height > roomLimit) {
        return false;
    }
    room.premultiplied.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f);
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (size_t i = 0; i < room.pieces.size(); ++i) {
        if (!room.reaches[i].Empty()) {
            BlendPiece(room.pieces[i], room.reaches[i], a, left, top, width, room.premultiplied);
        }
    }
    // Only the pixels the text changes go into the picture: a glyph's box is taller than its
    // strokes, and the picture's room is kept small.
    const gfx::ShownBox shown = gfx::BoxWhere(width, height, [&](int px, int py) {
        return Level(room.premultiplied[(static_cast<size_t>(py) * static_cast<size_t>(width) + px) * 4 + 3]) != 0;
    });
    const int x0 = shown.x0, y0 = shown.y0, x1 = shown.x1, y1 = shown.y1;
    if (x1 - x0 > target.Width() || y1 - y0 > target.Height()) {
        return false;
    }
    std::fill_n(target.Pixels(), static_cast<size_t>(target.Width()) * static_cast<size_t>(target.Height()), 0u);
    for (int py = y0; py < y1; ++py) {
        uint32_t *row = target.Pixels() + static_cast<size_t>(py - y0) * static_cast<size_t>(target.Width());
        const float *in = room.premultiplied.data() + (static_cast<size_t>(py) * static_cast<size_t>(width) + x0) * 4;
        for (int px = x0; px < x1; ++px, in += 4) {
            const int level = Level(in[3]);
            if (level == 0) {
                continue;
            }
            // Straight alpha: the display multiplies the colour by the alpha again when blending.
            const float over = 1.0f / in[3];
            row[px - x0] = gfx::ARGB(level, Level(in[0] * over), Level(in[1] * over), Level(in[2] * over));
        }
    }
    place = {left + x0, top + y0};
    return true;
}

} // namespace bitmapfont
