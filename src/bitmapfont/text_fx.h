#pragma once
// The small value types of bitmap-font drawing and the hooks that may take over the drawing
// of single glyphs.
#include <memory>
#include <string>

class TBitmapFont;

struct TRectangle {
    float X = 0, Y = 0, Width = 0, Height = 0;
    static TRectangle Create(float x, float y, float width, float height) { return {x, y, width, height}; }
    TRectangle Clone() const { return *this; }
};

struct TDrawingPoint {
    float X = 0, Y = 0;
    static TDrawingPoint Create(float x, float y) { return {x, y}; }
    TDrawingPoint Clone() const { return *this; }
};

inline TRectangle CreateRectangle(float x, float y, float width, float height) {
    return TRectangle::Create(x, y, width, height);
}
inline TDrawingPoint CreateDrawingPoint(float x, float y) {
    return TDrawingPoint::Create(x, y);
}

// Blend modes, the same numbers as the drawing layer's.
struct EConstBlend {
    static constexpr int Mask = 1, Solid = 2, Alpha = 3, Light = 4, Shade = 5;
    static int GetCurrent();
};

// The layer a glyph hook is asked about.
struct eDrawCharStatus {
    static constexpr int Face = 1, Border = 2, Shadow = 4;
};

// The draw state a text starts with, restored or reused by every layer.
struct TRenderStatus {
    int OldBlend = 0;
    float Rotation = 0;
    float ScaleX = 0;
    float ScaleY = 0;
};

struct TDrawTextAction {
    std::u16string Text;
    float X = 0, Y = 0;
    TBitmapFont *Font = nullptr;
};

// A hook may change the glyph, move it, or set Handled to draw it itself.
struct TDrawCharAction {
    int Char = 0;
    float X = 0, Y = 0;
    float CurrentScaleX = 0, CurrentScaleY = 0;
    TBitmapFont *font = nullptr;
    int Handled = 0;
    int Status = 0;
};

class iTextRendererFXBase {
public:
    virtual ~iTextRendererFXBase() = default;
    std::shared_ptr<iTextRendererFXBase> ChainFX;

    virtual int DrawTextBegin(TDrawTextAction &) { return 0; }
    virtual int DrawTextEnd(TDrawTextAction &) { return 0; }
    virtual int DrawShadowChar(TDrawCharAction &) { return 0; }
    virtual int DrawBorderChar(TDrawCharAction &) { return 0; }
    virtual int DrawFaceChar(TDrawCharAction &) { return 0; }
};

// Half away from zero: 2.5 -> 3, -2.5 -> -3.
int RoundHalfAway(double value);

// The pen point placed on a text line rotated about its origin; the pen is taken to lie on the
// line to the right of the origin, which holds for every pen position of one line.
TDrawingPoint GetRotationCords(float angle, const TDrawingPoint &point, const TDrawingPoint &origin);
