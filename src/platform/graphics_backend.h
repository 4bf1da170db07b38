#pragma once
// What the drawing front end hands to a backend: every draw call already carries its
// on-screen corners, so backends only rasterise (GL) or remember (recording).
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace gfx {

struct Vec2 {
    float x = 0, y = 0;
};
// Corners in drawing units: top-left, top-right, bottom-right, bottom-left of the source.
using Quad = std::array<Vec2, 4>;

// Scale, then rotate (clockwise on screen, y down), then translate.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1; // x' = a*x + b*y, y' = c*x + d*y
    float tx = 0, ty = 0;
    Vec2 Apply(float x, float y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
};
Affine MakeAffine(float scaleX, float scaleY, float rotationDegrees, float tx, float ty);
// The transform that places a call at (x, y) under the state's scale, rotation and origin.
Affine StateAffine(const DrawState &state, float x, float y);

// The corners of the local box (left, top) .. (left + width, top + height) placed at (x, y)
// under the given scale, rotation (degrees) and origin.
Quad QuadCorners(float left, float top, float width, float height, float scaleX, float scaleY, float rotation, float x,
                 float y, float originX = 0, float originY = 0);
Quad TransformBox(const Affine &m, float left, float top, float width, float height);

enum class DrawKind { Image, Rect, Line, Oval, Plot, Text };

// One glyph of a text: its corners and its rectangle in the atlas (pixels).
struct GlyphQuad {
    Quad corners;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct DrawCall {
    DrawKind kind = DrawKind::Rect;
    // Image and Text: the picture (the font atlas for text) and its frame.
    Image *image = nullptr;
    int frame = 0;
    unsigned texture = 0;
    int textureWidth = 0, textureHeight = 0;
    // Where the frame starts in the texture; the source rectangle below is relative to it.
    int atlasX = 0, atlasY = 0;
    bool opaque = false; // the frame has no transparent pixel
    // Outside this box of the frame every pixel is fully transparent (when known).
    bool shownKnown = false;
    ShownBox shown;
    // The call's own arguments (a line keeps its end point in w, h).
    float x = 0, y = 0, w = 0, h = 0;
    // Source rectangle of the frame in pixels.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Where it lands; for an oval the box the ellipse fills, for text the box of the whole text.
    Quad quad{};
    std::string_view text;
    const GlyphQuad *glyphs = nullptr;
    size_t glyphCount = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The first Open creates the display; later ones change it in place and keep textures.
    virtual bool Open(int width, int height, bool fullscreen, int hz, std::string_view title) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual std::vector<DisplayMode> Modes() = 0;
    // The logical drawing area mapped onto the whole display.
    virtual void SetProjection(int width, int height) = 0;

    virtual void Cls(const DrawState &state) = 0;
    virtual void Flip(int sync) = 0;
    virtual void Draw(const DrawCall &call, const DrawState &state) = 0;
    // Display pixels, top row first; null when nothing can be read.
    virtual PixmapRef ReadPixels(int x, int y, int w, int h) = 0;

    virtual unsigned CreateTexture(const Pixmap &pixmap, int flags) = 0;
    // A texture whose pixels are left unset, for a user that sends every pixel it draws from
    // before drawing: nothing has to be made, copied or kept for the rest.
    virtual unsigned CreateUnsetTexture(int width, int height, int flags) = 0;
    virtual void UpdateTexture(unsigned texture, const Pixmap &pixmap, int flags) = 0;
    virtual void DestroyTexture(unsigned texture) = 0;
    // A texture `width` wide and `newHeight` rows tall holding the `height` rows of `texture` at
    // its top (the rest unset), in place of `texture`, which is gone; 0 when none could be made
    // (`texture` is then kept as it was). Whatever is gathered is drawn first.
    virtual unsigned GrowTexture(unsigned texture, int width, int height, int newHeight, int flags) = 0;
    // Replaces the pixels of a rectangle of a texture, at (x, y) from its top-left corner.
    // `drawnFrom`: a call already made may sample the rectangle, so whatever is gathered has to
    // be drawn with the old pixels first. A rectangle nothing has used yet needs no such wait,
    // and a first frame full of new pictures then still goes out in a few draw calls.
    virtual void UpdateTextureRegion(unsigned texture, int x, int y, const Pixmap &pixmap, bool drawnFrom) = 0;
    // Whether a texture keeps its own copy of the pixels for as long as the backend lives,
    // so pictures that can decode their file again need not keep theirs.
    virtual bool KeepsTexturePixels() const { return false; }
    // Draws once, out of sight, with every state a frame may use, so none is first built in
    // the middle of a frame; once per backend.
    virtual void WarmUp() {}
};

// Changes whenever textures of the current backend stop being valid (new backend, display
// closed), so images know to upload again.
unsigned BackendGeneration();

// The GL backend and the SDL display-mode query that works before any window exists.
std::unique_ptr<Backend> MakeGlBackend();
std::vector<DisplayMode> QueryDisplayModes();

} // namespace gfx
