/*
 * Turns UTF-8 text into UTF-16 units and draws them glyph by glyph, one pass over the text per
 * layer: shadow, border, then face. Public drawing calls end in DrawTextLine, which reads the
 * blend mode, scale and rotation in effect into RenderStatus; DrawLayer then relies on that state
 * for each glyph. Text effects, when set, are told of the text's start and end and may change,
 * replace or take over each glyph. Measuring uses the face layer's metrics alone, the same ones
 * that move the pen. Missing glyphs are passed over rather than reported.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/text_units.h"

namespace {

constexpr char16_t kLineFeed = 10;
constexpr unsigned kSpace = 32;

// Cut towards zero like a plain conversion, but held to the int range (NaN reads as 0).
int TruncatedToInt(double value) {
    // std::clamp hands NaN through, and converting NaN to int is undefined, so it is caught first.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Null both for a code past the table and for an empty slot, so callers need one test. The font
// keeps ownership of the glyph.
const TBitMapChar *Entry(const GlyphTable &table, unsigned code) {
    return code < table.size() ? table[code].get() : nullptr;
}

const GlyphTable &LayerTable(const TPrivateBitmapFont &p, int layer) {
    switch (layer) {
    case eDrawCharStatus::Shadow:
        return p.Shadow;
    case eDrawCharStatus::Border:
        return p.Border;
    default:
        return p.Face;
    }
}

// Draws at whole physical pixels: the point and the picture's covered size are rounded in
// display pixels, so small glyphs do not shimmer when the logical resolution is scaled.
void DrawAtPhysicalPixels(const gfx::ImageRef &image, float px, float py, const TRenderStatus &rs) {
    const int vw0 = gfx::VirtualWidth();
    const int vh0 = gfx::VirtualHeight();
    const int gw = gfx::DisplayWidth();
    const int gh = gfx::DisplayHeight();
    const int vw = vw0 > 0 ? vw0 : gw;
    const int vh = vh0 > 0 ? vh0 : gh;
    const int pw = image->Width();
    const int ph = image->Height();
    // Without rounding when a size is unknown or the picture is empty: the divisions below need
    // all of these above zero.
    if (vw <= 0 || vh <= 0 || gw <= 0 || gh <= 0 || pw <= 0 || ph <= 0) {
        gfx::DrawImage(image, px, py);
        return;
    }
    const double fx = static_cast<double>(gw) / vw;
    const double fy = static_cast<double>(gh) / vh;
    // From here until the restore, one logical unit is one display pixel, so whole coordinates
    // land on whole pixels.
    gfx::SetVirtualResolution(gw, gh);
    const double sx = rs.ScaleX * fx;
    const double sy = rs.ScaleY * fy;
    // The scale is worked back from a whole covered size. With 1280 logical on 1920 display
    // pixels, fx is 1.5: a picture 7 wide at scale 1 covers 10.5, rounded to 11, so the scale set
    // is 11/7. A px of 3 becomes 4.5 and is drawn at 5.
    gfx::SetScale(static_cast<float>(RoundHalfAway(sx * pw)) / static_cast<float>(pw),
                  static_cast<float>(RoundHalfAway(sy * ph)) / static_cast<float>(ph));
    gfx::DrawImage(image, static_cast<float>(RoundHalfAway(px * fx)), static_cast<float>(RoundHalfAway(py * fy)));
    // Puts back the values as read, a zero included, not the display size that stood in for it.
    // The glyphs after this one are placed in logical units again.
    gfx::SetVirtualResolution(vw0, vh0);
    gfx::SetScale(rs.ScaleX, rs.ScaleY);
}

int CallHook(iTextRendererFXBase &fx, int layer, TDrawCharAction &action) {
    switch (layer) {
    case eDrawCharStatus::Shadow:
        return fx.DrawShadowChar(action);
    case eDrawCharStatus::Border:
        return fx.DrawBorderChar(action);
    default:
        return fx.DrawFaceChar(action);
    }
}

} // namespace

int EConstBlend::GetCurrent() {
    return gfx::GetBlend();
}

// Adds half away from zero and lets the cast cut the rest: 2.5 gives 3, -2.5 gives -3. The limits
// are tested before the cast, since converting a double outside the int range is undefined.
int RoundHalfAway(double value) {
    // Positions far off screen (or not numbers at all) must not overflow the conversion.
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = value + (value > 0 ? 0.5 : (value < 0 ? -0.5 : 0.0));
    if (rounded >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

// Lays the point's distance from the origin along the angle, in degrees. The point's own direction
// is not used, so it suits a point level with the origin and to its right, as an advancing pen is.
// Origin (100, 50), point (140, 50) and 90 degrees give distance 40 and the result (100, 90).
TDrawingPoint GetRotationCords(float angle, const TDrawingPoint &point, const TDrawingPoint &origin) {
    if (angle >= -0.01f && angle <= 0.01f) {
        return point.Clone();
    }
    const double dx = point.X - origin.X;
    const double dy = point.Y - origin.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double rad = angle * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(origin.X + d * std::cos(rad)), static_cast<float>(origin.Y + d * std::sin(rad))};
}

int TPrivateBitmapFont::DrawLayer(int layer, std::u16string_view text, float x, float y, TBitmapFont &font) {
    const GlyphTable &table = LayerTable(*this, layer);
    const TRenderStatus &rs = RenderStatus;
    const float hkf = font.Kerning.GetHKerning();
    const float vkf = font.Kerning.GetVKerning();
    TDrawingPoint origin{x, y};
    // The pen runs along an unrotated line; rotation is applied only to the point where each glyph
    // is drawn, so advances add up the same at any angle.
    TDrawingPoint pen = origin;
    for (char16_t unit : text) {
        unsigned c = unit;
        if (c >= table.size()) {
            continue;
        }
        if (unit == kLineFeed) {
            // The next line turns about its own start, not the text's.
            origin.Y += static_cast<float>(font.GetFontHeight()) * rs.ScaleY + vkf * rs.ScaleY;
            pen = origin;
            continue;
        }
        const TBitMapChar *glyph = table[c].get();
        if (glyph && glyph->Image) {
            const TDrawingPoint at = GetRotationCords(rs.Rotation, pen, origin);
            if (!font.RenderFX) {
                // Shadows keep their fractional positions. With an effect set, rounding is skipped
                // for all layers, as the other branch draws at the point the effect leaves.
                if (font.PhisicalPixelRounding != 0 && layer != eDrawCharStatus::Shadow) {
                    DrawAtPhysicalPixels(glyph->Image, at.X, at.Y, rs);
                } else {
                    gfx::DrawImage(glyph->Image, at.X, at.Y);
                }
            } else {
                TDrawCharAction action;
                action.Char = static_cast<int>(c);
                action.X = at.X;
                action.Y = at.Y;
                action.CurrentScaleX = rs.ScaleX;
                action.CurrentScaleY = rs.ScaleY;
                action.font = &font;
                action.Status = layer;
                // One action goes through the whole chain, so each effect sees what those before
                // it changed. Setting Handled does not end the chain; it only stops the drawing
                // below.
                for (iTextRendererFXBase *fx = font.RenderFX.get(); fx; fx = fx->ChainFX.get()) {
                    CallHook(*fx, layer, action);
                }
                // An effect may swap the character, and the pen then advances by the new one's
                // face glyph. A negative code becomes the table's size, for which Entry gives
                // null, so this layer draws nothing.
                c = action.Char >= 0 ? static_cast<unsigned>(action.Char) : static_cast<unsigned>(table.size());
                const TBitMapChar *chosen = Entry(table, c);
                if (action.Handled == 0 && chosen && chosen->Image) {
                    gfx::DrawImage(chosen->Image, action.X, action.Y);
                }
            }
        }
        // Every layer advances by the face glyph, so a layer without a picture stays aligned.
        if (const TBitMapChar *face = Entry(Face, c)) {
            pen.X += static_cast<float>(face->Charwidth) * rs.ScaleX + hkf * rs.ScaleX;
        }
    }
    return 0;
}

// Uses RenderStatus as DrawTextLine last filled it. Called on its own, it would place glyphs with
// the scale and rotation of an earlier text.
int TPrivateBitmapFont::DrawFaceText(std::u16string_view text, float x, float y, TBitmapFont &font) {
    return DrawLayer(eDrawCharStatus::Face, text, x, y, font);
}

int TPrivateBitmapFont::DrawBorderText(std::u16string_view text, float x, float y, TBitmapFont &font) {
    return DrawLayer(eDrawCharStatus::Border, text, x, y, font);
}

int TPrivateBitmapFont::DrawShadowText(std::u16string_view text, float x, float y, TBitmapFont &font) {
    return DrawLayer(eDrawCharStatus::Shadow, text, x, y, font);
}

int TPrivateBitmapFont::DrawTextLine(std::u16string_view text, float x, float y, int blends, TBitmapFont &font) {
    auto announce = [&](bool begin) {
        if (!font.RenderFX) {
            return;
        }
        TDrawTextAction action;
        action.Text = text;
        action.X = x;
        action.Y = y;
        action.Font = &font;
        begin ? font.RenderFX->DrawTextBegin(action) : font.RenderFX->DrawTextEnd(action);
    };
    // Comes before the state is read, so a blend, scale or rotation the effect sets here holds for
    // this text.
    announce(true);
    RenderStatus.OldBlend = gfx::GetBlend();
    gfx::GetScale(RenderStatus.ScaleX, RenderStatus.ScaleY);
    RenderStatus.Rotation = gfx::GetRotation();
    if (DrawShadow != 0) {
        if (blends == 1) {
            gfx::SetBlend(ShadowBlend);
        }
        DrawShadowText(text, x, y, font);
    }
    if (DrawBorder != 0) {
        if (blends == 1) {
            gfx::SetBlend(BorderBlend);
        }
        DrawBorderText(text, x, y, font);
    }
    if (blends == 1) {
        gfx::SetBlend(FaceBlend);
    }
    DrawFaceText(text, x, y, font);
    // Done whatever `blends` is, and before the end is announced, so the effect finds the blend
    // mode that was read after its start call.
    gfx::SetBlend(RenderStatus.OldBlend);
    announce(false);
    return 0;
}

void TBitmapFont::DrawUnits(std::u16string_view text, float x, float y, int blends) {
    PrivateData.DrawTextLine(text, x, y, blends, *this);
}

int TBitmapFont::DrawText(std::string_view text, float x, float y, int blends) {
    // Taken out while drawing: a text effect that draws with this font again gets a buffer of its own.
    std::u16string units;
    units.swap(units_);
    bitmapfont::Utf8ToUnits(text, units);
    DrawUnits(units, x, y, blends);
    // Gives the buffer back with its room for the next text. One left in units_ by a nested draw
    // is dropped with the local.
    units_.swap(units);
    return 0;
}

// Breaks between any two glyphs, not at words. With scale 1, no kerning, advance 10, box width 12
// and maxWidth 100, the ninth glyph ends at 80 + 12 = 92, below 99, and fits; the tenth would end
// at 102 and starts a new line.
int TBitmapFont::DrawTextMaxWidth(std::string_view text, float x, float y, double maxWidth, int blends) {
    // A string of its own rather than units_: effects run inside the loop and may measure or draw
    // with this font, which refills units_.
    const std::u16string units = bitmapfont::Utf8ToUnits(text);
    float sx, sy;
    gfx::GetScale(sx, sy);
    const float hkf = Kerning.GetHKerning();
    const float lineStep = static_cast<float>(GetFontHeight()) * sy + Kerning.GetVKerning() * sy;
    const float bottom = static_cast<float>(gfx::DisplayHeight());
    std::u16string pending;
    double width = 0;
    float lineY = y;
    for (char16_t unit : units) {
        const unsigned c = unit;
        // The unit that breaks the line is not drawn itself. A unit that is no break but has no
        // face glyph is left out of the line and its width.
        if (unit == kLineFeed || (!PrivateData.WideCodes && c >= PrivateData.Face.size())) {
            DrawUnits(pending, x, lineY, blends);
            lineY += lineStep;
            pending.clear();
            width = 0;
        } else if (const TBitMapChar *glyph = FaceGlyph(c)) {
            const double advance = glyph->Charwidth * sx + hkf * sx;
            // The fit is tested with the drawing box, which may reach past the advance, while the
            // running width grows by the advance only.
            const double candidate = width + glyph->DrawWidth * sx + hkf * sx;
            if (candidate < maxWidth - std::fabs(sx)) {
                pending.push_back(unit);
                width += advance;
            } else {
                DrawUnits(pending, x, lineY, blends);
                // A glyph too wide for an empty line stays on that line instead of leaving a blank
                // one above it. It is taken in even so, so the loop moves on whatever maxWidth is.
                if (!pending.empty()) {
                    lineY += lineStep;
                }
                pending.assign(1, unit);
                width = advance;
            }
        }
        // Once a line would start below the display height the rest is dropped, the glyph already
        // moved to that line included.
        if (lineY > bottom) {
            return 0;
        }
    }
    if (!pending.empty()) {
        DrawUnits(pending, x, lineY, blends);
    }
    return 0;
}

const TBitMapChar *TBitmapFont::FaceGlyph(unsigned code) const {
    return Entry(PrivateData.Face, code);
}

// Gives unscaled pixels and does not start over at a line feed. Though const, it rewrites units_,
// so two threads must not measure with one font at once.
int TBitmapFont::GetTxtWidth(std::string_view text) const {
    const float hkf = Kerning.GetHKerning();
    // Summed in 64 bits: a long text of wide glyphs must not overflow on its way to the clamp.
    long long width = 0;
    unsigned last = 0;
    bitmapfont::Utf8ToUnits(text, units_);
    for (char16_t unit : units_) {
        if (const TBitMapChar *glyph = FaceGlyph(unit)) {
            last = unit;
            // Cut to a whole number after each glyph, so fractions do not add up: for glyphs 10
            // wide, a kerning of 0.5 gives 10, 20, and one of -0.5 gives 9, 18.
            width = TruncatedToInt(
                static_cast<double>(static_cast<float>(width) + static_cast<float>(glyph->Charwidth) + hkf));
        }
    }
    // The last glyph counts with its whole drawing box rather than its advance.
    if (const TBitMapChar *glyph = FaceGlyph(last)) {
        // Two glyphs with advance 10 and box width 12 measure 20 - 10 + 12 = 22.
        width = width - glyph->Charwidth + glyph->DrawWidth;
    }
    return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
}

// The space's box stands for the height of every line. Without a space glyph it is 0, and lines
// are then set apart by the vertical kerning alone.
int TBitmapFont::GetFontHeight() const {
    const TBitMapChar *space = FaceGlyph(kSpace);
    return space ? space->DrawHeight : 0;
}

// Null when the code has no glyph, and also when its glyph has no picture.
gfx::ImageRef TBitmapFont::GetFaceImage(unsigned char code) const {
    const TBitMapChar *g = Entry(PrivateData.Face, code);
    return g ? g->Image : nullptr;
}

gfx::ImageRef TBitmapFont::GetBorderImage(unsigned char code) const {
    const TBitMapChar *g = Entry(PrivateData.Border, code);
    return g ? g->Image : nullptr;
}

gfx::ImageRef TBitmapFont::GetShadowImage(unsigned char code) const {
    const TBitMapChar *g = Entry(PrivateData.Shadow, code);
    return g ? g->Image : nullptr;
}

namespace {
std::optional<TRectangle> Info(const TBitMapChar *g) {
    if (!g) {
        return std::nullopt;
    }
    return TRectangle::Create(static_cast<float>(g->DrawOffsetX), static_cast<float>(g->DrawOffsetY),
                              static_cast<float>(g->DrawWidth), static_cast<float>(g->DrawHeight));
}

// A missing glyph gives a default point, where Info gives nullopt, so callers here cannot tell it
// from a glyph with that same offset.
TDrawingPoint Offset(const TBitMapChar *g) {
    return g ? TDrawingPoint::Create(static_cast<float>(g->DrawOffsetX), static_cast<float>(g->DrawOffsetY))
             : TDrawingPoint{};
}
} // namespace

std::optional<TRectangle> TBitmapFont::GetFaceInfo(unsigned char code) const {
    return Info(Entry(PrivateData.Face, code));
}

std::optional<TRectangle> TBitmapFont::GetBorderInfo(unsigned char code) const {
    return Info(Entry(PrivateData.Border, code));
}

std::optional<TRectangle> TBitmapFont::GetShadowInfo(unsigned char code) const {
    return Info(Entry(PrivateData.Shadow, code));
}

// The bare advance, without kerning or scale, both of which DrawLayer adds when it moves the pen.
int TBitmapFont::GetCharOffset(unsigned char code) const {
    const TBitMapChar *g = Entry(PrivateData.Face, code);
    return g ? g->Charwidth : 0;
}

TDrawingPoint TBitmapFont::GetCharBorderOffset(unsigned char code) const {
    return Offset(Entry(PrivateData.Border, code));
}

TDrawingPoint TBitmapFont::GetCharShadowOffset(unsigned char code) const {
    return Offset(Entry(PrivateData.Shadow, code));
}
