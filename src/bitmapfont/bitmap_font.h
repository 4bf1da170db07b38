#pragma once
// Layered bitmap fonts (".vqx"): per character a shadow, a border and a face picture with
// their metrics, drawn shadow under border under face. The file is a run of glyph-layer
// records without header or count; see bitmap_font_load.cpp for the record layout.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmapfont/text_fx.h"
#include "platform/graphics.h"

namespace io {
class Stream;
}

class TBitmapFont;

// One glyph of one layer.
struct TBitMapChar {
    int DrawOffsetX = 0; // from the pen to the picture's left edge
    int DrawOffsetY = 0; // from the top of the line to the picture's top edge
    int DrawWidth = 0;   // drawing box, may be wider than the picture
    int DrawHeight = 0;
    int Charwidth = 0; // advance of the pen
    gfx::ImageRef Image;
    // The part of the picture that is not fully transparent, seen at load (a glyph's picture is
    // as tall as the line); empty for a blank glyph. Not known: the whole picture.
    std::optional<gfx::ShownBox> Shown;

    // Five little-endian 32-bit integers in field order; false when the stream ran short.
    bool LoadDrawRenderingData(io::Stream &source);
};

struct TPrivateFontKerning {
    float HKF = 0.0f; // extra pixels after every glyph
    float VKF = 0.0f; // extra pixels between lines
};

class TFontKerning {
public:
    TPrivateFontKerning PrivateData;
    void SetHKerning(float value) { PrivateData.HKF = value; }
    void SetVKerning(float value) { PrivateData.VKF = value; }
    float GetHKerning() const { return PrivateData.HKF; }
    float GetVKerning() const { return PrivateData.VKF; }
};

struct TPrivateException {
    std::string Description;
    TBitmapFont *Offending = nullptr;
};

class TDrawTextException : public std::exception {
public:
    TPrivateException PrivateData;

    TDrawTextException(std::string description, TBitmapFont *offending);
    std::string ToString() const;
    TBitmapFont *GetFontObject() const { return PrivateData.Offending; }
    const char *what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// Thrown by Load for a damaged file: the glyphs read before the damage stay in the font.
class TBitmapFontLoadException : public TDrawTextException {
public:
    using TDrawTextException::TDrawTextException;
};

using GlyphTable = std::vector<std::unique_ptr<TBitMapChar>>;

class TPrivateBitmapFont {
public:
    TPrivateBitmapFont();

    // Indexed by UTF-16 code unit; 256 entries until a code above 255 is loaded, then as many
    // as the highest code loaded needs: a font with a euro sign would otherwise hold 64K empty
    // entries a layer.
    GlyphTable Shadow, Border, Face;
    // Set once a code above 255 is loaded: every UTF-16 unit is then a code of the font (one past
    // the tables has no glyph), where a font of 256 codes breaks the line at any other unit.
    bool WideCodes = false;
    std::function<int(float)> Progress;
    int DrawShadow = 1;
    int DrawBorder = 1;
    int FontLoaded = 0;
    int ShadowBlend = EConstBlend::Alpha;
    int FaceBlend = EConstBlend::Alpha;
    int BorderBlend = EConstBlend::Alpha;
    TRenderStatus RenderStatus;

    int DrawFaceText(std::u16string_view text, float x, float y, TBitmapFont &font);
    int DrawBorderText(std::u16string_view text, float x, float y, TBitmapFont &font);
    int DrawShadowText(std::u16string_view text, float x, float y, TBitmapFont &font);
    int DrawTextLine(std::u16string_view text, float x, float y, int blends, TBitmapFont &font);

private:
    int DrawLayer(int layer, std::u16string_view text, float x, float y, TBitmapFont &font);
};

class TBitmapFont {
public:
    TBitmapFont() = default;
    TBitmapFont(const TBitmapFont &) = delete;
    TBitmapFont &operator=(const TBitmapFont &) = delete;

    TFontKerning Kerning;
    int UseMask = 0;
    int MaskColorRed = 0;
    int MaskColorGreen = 0;
    int MaskColorBlue = 0;
    int PhisicalPixelRounding = 0;
    std::shared_ptr<iTextRendererFXBase> RenderFX;
    TPrivateBitmapFont PrivateData;

    int SetDrawShadow(int on);
    int GetDrawShadow() const { return PrivateData.DrawShadow; }
    int SetDrawBorder(int on);
    int GetDrawBorder() const { return PrivateData.DrawBorder; }
    int SetProgressFunction(std::function<int(float)> callback);

    // Reads a font file (a path or an "incbin::" name) or an open stream to its end; picture
    // flags as the drawing layer's. A source that cannot be opened leaves the font as it was.
    // A damaged record throws TBitmapFontLoadException. Success shows in FontLoaded().
    int Load(std::string_view url, int flags);
    int Load(io::Stream &source, int flags);
    int FontLoaded() const { return PrivateData.FontLoaded; }

    // Texts are UTF-8; (x, y) is the top-left corner of the first line. Blends 1 draws each
    // layer with its own blend mode, anything else with the mode in effect.
    int DrawText(std::string_view text, float x, float y, int blends);
    int DrawTextMaxWidth(std::string_view text, float x, float y, double maxWidth, int blends);
    int GetTxtWidth(std::string_view text) const;
    int GetFontHeight() const;

    // Only the first 256 codes are reachable through the accessors.
    gfx::ImageRef GetFaceImage(unsigned char code) const;
    gfx::ImageRef GetBorderImage(unsigned char code) const;
    gfx::ImageRef GetShadowImage(unsigned char code) const;
    std::optional<TRectangle> GetFaceInfo(unsigned char code) const;
    std::optional<TRectangle> GetBorderInfo(unsigned char code) const;
    std::optional<TRectangle> GetShadowInfo(unsigned char code) const;
    int GetCharOffset(unsigned char code) const;
    TDrawingPoint GetCharBorderOffset(unsigned char code) const;
    TDrawingPoint GetCharShadowOffset(unsigned char code) const;

    int SetFaceBlend(int blend);
    int GetFaceBlend() const { return PrivateData.FaceBlend; }
    int SetBorderBlend(int blend);
    int GetBorderBlend() const { return PrivateData.BorderBlend; }
    int SetShadowBlend(int blend);
    int GetShadowBlend() const { return PrivateData.ShadowBlend; }

    // The face glyph of a code unit, null without one.
    const TBitMapChar *FaceGlyph(unsigned code) const;
    // Differs between any two fonts of a run, and changes whenever glyphs are loaded: what was
    // made from a font's glyphs stays good while this stays the same.
    unsigned long long Generation() const { return generation_; }

private:
    void DrawUnits(std::u16string_view text, float x, float y, int blends);
    // The code units of the text last drawn or measured, kept so texts drawn every frame reuse
    // its room instead of allocating.
    mutable std::u16string units_;
    unsigned long long generation_ = NextGeneration();
    static unsigned long long NextGeneration();
};
