// Draw calls: each is turned into corners under the current state and handed to the backend.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics.h"
#include "platform/graphics_backend.h"
#include "platform/graphics_context.h"

namespace gfx {

// Multiplies the rotation by the scale, so points are scaled along their own axes before they
// turn. With y down, 90 degrees and scale (2, 1) give a = 0, b = -1, c = 2, d = 0 up to rounding:
// the point (1, 0) lands at (0, 2), a clockwise turn. Zero rotation skips the trigonometry and
// leaves b and c at 0.
Affine MakeAffine(float scaleX, float scaleY, float rotationDegrees, float tx, float ty) {
    Affine m;
    if (rotationDegrees == 0.0f) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        const double radians = rotationDegrees * std::numbers::pi / 180.0;
        const float cs = static_cast<float>(std::cos(radians));
        const float sn = static_cast<float>(std::sin(radians));
        m.a = cs * scaleX;
        m.b = -sn * scaleY;
        m.c = sn * scaleX;
        m.d = cs * scaleY;
    }
    m.tx = tx;
    m.ty = ty;
    return m;
}

Affine StateAffine(const DrawState &state, float x, float y) {
    // The origin is added after scale and rotation, so neither affects it.
    return MakeAffine(state.scaleX, state.scaleY, state.rotation, x + state.originX, y + state.originY);
}

Quad TransformBox(const Affine &m, float left, float top, float width, float height) {
    // Corner order follows the source, not the screen: after a turn or a negative scale the first
    // corner need not be the top-left one on screen.
    return {m.Apply(left, top), m.Apply(left + width, top), m.Apply(left + width, top + height),
            m.Apply(left, top + height)};
}

Quad QuadCorners(float left, float top, float width, float height, float scaleX, float scaleY, float rotation, float x,
                 float y, float originX, float originY) {
    return TransformBox(MakeAffine(scaleX, scaleY, rotation, x + originX, y + originY), left, top, width, height);
}

namespace {

// Null when there is nowhere to draw.
Backend *DrawBackend() {
    return CurrentBackend();
}

// Fills the picture part of a call; false when the frame has nothing to draw.
bool PrepareImageCall(DrawCall &call, Image &image, int frame) {
    // Checked before View, which may upload the frame. A frame number out of range draws nothing
    // rather than indexing past the frames.
    if (frame < 0 || frame >= image.Frames() || image.Width() <= 0 || image.Height() <= 0)
        return false;
    call.image = &image;
    call.frame = frame;
    // Position and texture come from one view, since a frame may sit on a shared texture whose
    // place is only settled by this call.
    const TextureView view = image.View(frame);
    call.texture = view.texture;
    call.textureWidth = view.width;
    call.textureHeight = view.height;
    call.atlasX = view.x;
    call.atlasY = view.y;
    call.opaque = view.opaque;
    call.shownKnown = view.shownKnown;
    call.shown = view.shown;
    return true;
}

// Common path of the image calls: (w, h) is the size on screen before scaling, (sx, sy, sw, sh)
// the part of the frame to read.
void DrawImagePart(Image &image, float x, float y, float w, float h, float sx, float sy, float sw, float sh, float hx,
                   float hy, int frame) {
    Backend *backend = DrawBackend();
    if (!backend)
        return;
    DrawCall call;
    call.kind = DrawKind::Image;
    if (!PrepareImageCall(call, image, frame))
        return;
    const DrawState &s = State();
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.u0 = sx;
    call.v0 = sy;
    call.u1 = sx + sw;
    call.v1 = sy + sh;
    // Handles shift the box before the transform, so the handle point lands on (x, y) plus origin
    // and is the pivot for scale and rotation. A 32 by 32 picture with handle (16, 16), drawn at
    // (100, 100) with scale 2 and no other offsets, covers 68 to 132 on both axes.
    call.quad = TransformBox(StateAffine(s, x, y), -hx - s.handleX, -hy - s.handleY, w, h);
    backend->Draw(call, s);
}

void DrawShape(DrawKind kind, float x, float y, float w, float h) {
    Backend *backend = DrawBackend();
    if (!backend)
        return;
    const DrawState &s = State();
    DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    // Same placement as for pictures, but only the state's handle applies, as a shape has none of
    // its own.
    call.quad = TransformBox(StateAffine(s, x, y), -s.handleX, -s.handleY, w, h);
    backend->Draw(call, s);
}

} // namespace

void DrawImage(const ImageRef &image, float x, float y, int frame) {
    if (!image)
        return;
    DrawImagePart(*image, x, y, static_cast<float>(image->Width()), static_cast<float>(image->Height()), 0, 0,
                  static_cast<float>(image->Width()), static_cast<float>(image->Height()), image->HandleX(),
                  image->HandleY(), frame);
}

void DrawImageRect(const ImageRef &image, float x, float y, float w, float h, int frame) {
    // The sizes are divisors below, so an empty picture has to leave here.
    if (!image || image->Width() <= 0 || image->Height() <= 0)
        return;
    // The picture's handle stretches with it.
    const float kx = w / image->Width();
    // A 64 by 64 picture with handle (32, 32) stretched to 128 by 64 gets the handle (64, 32),
    // still its centre.
    const float ky = h / image->Height();
    DrawImagePart(*image, x, y, w, h, 0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height()),
                  image->HandleX() * kx, image->HandleY() * ky, frame);
}

void DrawSubImageRect(const ImageRef &image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      float hx, float hy, int frame) {
    if (!image)
        return;
    DrawImagePart(*image, x, y, w, h, sx, sy, sw, sh, hx, hy, frame);
}

void TileImage(const ImageRef &image, float x, float y, int frame) {
    if (!image || image->Width() <= 0 || image->Height() <= 0)
        return;
    const DrawState &s = State();
    const float w = static_cast<float>(image->Width());
    const float h = static_cast<float>(image->Height());
    // Tiles are laid in drawing units over the viewport; the first one starts at or before its corner.
    const float ax = x + s.originX - image->HandleX() - s.handleX;
    const float ay = y + s.originY - image->HandleY() - s.handleY;
    // Steps back by whole tiles to the last edge at or before the viewport. With ax = 10, w = 32
    // and the viewport at 0, floor(-10 / 32) is -1 and tiling starts at -22; with the viewport at
    // 100 it starts at 74.
    const float startX = ax + std::floor((s.vpX - ax) / w) * w;
    const float startY = ay + std::floor((s.vpY - ay) / h) * h;
    // Origin and handles are already part of ax and ay, so the copy clears them, along with scale
    // and rotation. Colour, alpha, blend and viewport still apply, and the caller's state is left
    // alone.
    DrawState plain = s;
    plain.scaleX = plain.scaleY = 1;
    plain.rotation = 0;
    plain.originX = plain.originY = 0;
    plain.handleX = plain.handleY = 0;
    Backend *backend = DrawBackend();
    if (!backend)
        return;
    DrawCall call;
    call.kind = DrawKind::Image;
    // Looked up once for all tiles; only the position and corners change inside the loop.
    if (!PrepareImageCall(call, *image, frame))
        return;
    call.u1 = w;
    call.v1 = h;
    call.w = w;
    call.h = h;
    // Tiles run past the right and bottom edges so that no gap is left; cutting the overhang is
    // left to the viewport in the state.
    for (float ty = startY; ty < s.vpY + s.vpH; ty += h) {
        for (float tx = startX; tx < s.vpX + s.vpW; tx += w) {
            call.x = tx;
            call.y = ty;
            call.quad = TransformBox(Affine{1, 0, 0, 1, tx, ty}, 0, 0, w, h);
            backend->Draw(call, plain);
        }
    }
}

void DrawPixmap(const PixmapRef &pixmap, float x, float y) {
    if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0 || !DrawBackend())
        return;
    // A slow path by nature: the pixels go up as a short-lived texture, drawn untransformed.
    Image image(pixmap->Width(), pixmap->Height(), 1, 0);
    // Copies the pixels, so the caller's pixmap is neither changed nor held.
    image.FramePixmap(0) = *pixmap;
    DrawState plain = State();
    plain.scaleX = plain.scaleY = 1;
    plain.rotation = 0;
    // The origin is kept, unlike in TileImage, because StateAffine adds it below.
    plain.handleX = plain.handleY = 0;
    DrawCall call;
    call.kind = DrawKind::Image;
    if (!PrepareImageCall(call, image, 0))
        return;
    call.x = x;
    call.y = y;
    call.w = call.u1 = static_cast<float>(image.Width());
    call.h = call.v1 = static_cast<float>(image.Height());
    call.quad = TransformBox(StateAffine(plain, x, y), 0, 0, call.w, call.h);
    // The call points at the local picture, which ends with this function, so that pointer is good
    // only during Draw.
    DrawBackend()->Draw(call, plain);
}

void DrawRect(float x, float y, float w, float h) {
    DrawShape(DrawKind::Rect, x, y, w, h);
}

void DrawOval(float x, float y, float w, float h) {
    DrawShape(DrawKind::Oval, x, y, w, h);
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    Backend *backend = DrawBackend();
    if (!backend)
        return;
    const DrawState &s = State();
    const Affine m = StateAffine(s, x1, y1);
    // Both ends go through the centres of their pixels; the quad runs half a pixel past the
    // first and, with the last pixel, half a pixel past the end.
    const Vec2 a = m.Apply(-s.handleX, -s.handleY);
    // The end is taken relative to the start, so scale and rotation turn the line about its first
    // point, shifted by the handle.
    const Vec2 b = m.Apply(x2 - x1 - s.handleX, y2 - y1 - s.handleY);
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line with no length has no direction. With the last pixel it becomes one pixel, using an
    // arbitrary direction to the right; without it nothing remains.
    if (length < 1e-6f) {
        if (!lastPixel)
            return;
        dx = 1;
        dy = 0;
    } else {
        dx /= length;
        dy /= length;
    }
    // Applied after the transform, so the state's scale does not thicken lines.
    const float half = std::max(s.lineWidth, 1.0f) * 0.5f;
    const float tail = lastPixel ? 0.5f : -0.5f;
    // From (10, 5) to (20, 5) the quad runs from x = 10 to 21, covering pixels 10 to 20; without
    // the last pixel it stops at 20. At width 1 it spans y = 5 to 6.
    const Vec2 start{a.x + 0.5f - dx * 0.5f, a.y + 0.5f - dy * 0.5f};
    const Vec2 end{b.x + 0.5f + dx * tail, b.y + 0.5f + dy * tail};
    // Without the last pixel the quad is as long as the distance between the ends, so this catches
    // only lengths lost to rounding.
    if (!lastPixel && (end.x - start.x) * dx + (end.y - start.y) * dy <= 0)
        return;
    // The direction turned by a quarter and scaled to half the width, which gives the offset to
    // either side of the centre line.
    const float nx = dy * half, ny = -dx * half;
    DrawCall call;
    call.kind = DrawKind::Line;
    call.x = x1;
    call.y = y1;
    call.w = x2;
    call.h = y2;
    call.quad = {Vec2{start.x + nx, start.y + ny}, Vec2{end.x + nx, end.y + ny}, Vec2{end.x - nx, end.y - ny},
                 Vec2{start.x - nx, start.y - ny}};
    backend->Draw(call, s);
}

void Plot(float x, float y) {
    Backend *backend = DrawBackend();
    if (!backend)
        return;
    const DrawState &s = State();
    DrawCall call;
    call.kind = DrawKind::Plot;
    call.x = x;
    call.y = y;
    call.w = call.h = 1;
    // Only the origin moves a plotted point: scale, rotation and handle are passed over, so it
    // stays one unit square.
    call.quad = TransformBox(Affine{1, 0, 0, 1, x + s.originX, y + s.originY}, 0, 0, 1, 1);
    backend->Draw(call, s);
}

} // namespace gfx
