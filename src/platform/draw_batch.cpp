#include "platform/draw_batch.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// A frame rarely has more; past these the batches go to the display and gathering restarts.
constexpr size_t kMaxBatches = 1024;
constexpr size_t kMaxVertices = 6 * 16384;
// The room a batch's vertices first get: 2048 quads, enough for the HUD's outlined texts in one
// batch, so a race frame never grows one once under way.
constexpr size_t kFirstRoom = 6 * 2048;
constexpr size_t kReadyBatches = 32;
// How far back a call looks for a batch to join.
constexpr size_t kLookBack = 64;
// A batch of opaque pictures starts without blending, whatever part of it shows. While it is
// smaller than this it rather takes a neighbour that needs blending (and blends from then on)
// than leave that neighbour a draw call of its own; larger ones keep drawing solid.
constexpr long kSolidArea = 128 * 128;
// Positions far off the display all clip the same; this keeps the pixel arithmetic in range.
constexpr float kFar = 1.0e6f;

PixelRect Intersect(const PixelRect &a, const PixelRect &b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelRect Union(const PixelRect &a, const PixelRect &b) {
    if (a.Empty())
        return b;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Contains(const PixelRect &outer, const PixelRect &inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

bool Overlap(const PixelRect &a, const PixelRect &b) {
    return !Intersect(a, b).Empty();
}

long Area(const PixelRect &r) {
    return r.Empty() ? 0 : static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

// Modes in which a fully transparent pixel leaves the screen as it was (solid drawing copies it,
// shading multiplies by its colour).
bool SeeThroughLeavesScreen(int blend) {
    return blend == ALPHABLEND || blend == LIGHTBLEND || blend == MASKBLEND;
}

// Cuts the source rectangle of a picture down to the frame's shown box with one texel around it
// (a filtered picture weighs each pixel's neighbours), and its corners with it: the pixels left
// out would only have been drawn from transparent texels. False when nothing of it shows.
bool CutToShown(const ShownBox &shown, Quad &q, float &u0, float &v0, float &u1, float &v1) {
    if (!(u1 > u0) || !(v1 > v0))
        return true;
    if (shown.Empty())
        return false;
    const float x0 = std::max(u0, static_cast<float>(shown.x0 - 1));
    const float x1 = std::min(u1, static_cast<float>(shown.x1 + 1));
    const float y0 = std::max(v0, static_cast<float>(shown.y0 - 1));
    const float y1 = std::min(v1, static_cast<float>(shown.y1 + 1));
    if (x1 <= x0 || y1 <= y0)
        return false;
    if (x0 == u0 && x1 == u1 && y0 == v0 && y1 == v1)
        return true;
    // Scaled and turned, the corners still span a parallelogram.
    const float s0 = (x0 - u0) / (u1 - u0), s1 = (x1 - u0) / (u1 - u0);
    const float t0 = (y0 - v0) / (v1 - v0), t1 = (y1 - v0) / (v1 - v0);
    const Vec2 o = q[0];
    const Vec2 ex{q[1].x - o.x, q[1].y - o.y}, ey{q[3].x - o.x, q[3].y - o.y};
    const auto at = [&](float s, float t) { return Vec2{o.x + s * ex.x + t * ey.x, o.y + s * ex.y + t * ey.y}; };
    q = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
    u0 = x0;
    v0 = y0;
    u1 = x1;
    v1 = y1;
    return true;
}

void ColourOf(const DrawState &s, unsigned char *rgba) {
    rgba[0] = static_cast<unsigned char>(std::clamp(s.r, 0, 255));
    rgba[1] = static_cast<unsigned char>(std::clamp(s.g, 0, 255));
    rgba[2] = static_cast<unsigned char>(std::clamp(s.b, 0, 255));
    rgba[3] = static_cast<unsigned char>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
}

} // namespace

DrawBatcher::DrawBatcher() {
    // A race frame's worth of batches ready with room, so drawing never allocates once the
    // frames stop growing (their pages are only touched when filled).
    batches_.reserve(64);
    batches_.resize(kReadyBatches);
    for (Batch &b : batches_)
        b.vertices.reserve(kFirstRoom);
}

void DrawBatcher::SetTarget(int width, int height, int projectionWidth, int projectionHeight) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    kx_ = projectionWidth > 0 ? static_cast<float>(width) / projectionWidth : 1.0f;
    ky_ = projectionHeight > 0 ? static_cast<float>(height) / projectionHeight : 1.0f;
}

bool DrawBatcher::NeedsDrain() const {
    return used_ >= kMaxBatches || vertices_ >= kMaxVertices;
}

void DrawBatcher::Clear() {
    for (size_t i = 0; i < used_; ++i)
        batches_[i].vertices.clear();
    used_ = 0;
    vertices_ = 0;
}

int DrawBatcher::NeededBlend(int blend, bool opaqueTexture, unsigned char alpha) {
    if (opaqueTexture && alpha == 255 && (blend == ALPHABLEND || blend == MASKBLEND))
        return SOLIDBLEND;
    return blend;
}

PixelRect DrawBatcher::Cover(const Vec2 *points, size_t count) {
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (size_t i = 0; i < count; ++i) {
        // Not a number: the whole display may be touched.
        if (std::isnan(points[i].x) || std::isnan(points[i].y))
            return {static_cast<int>(-kFar), static_cast<int>(-kFar), static_cast<int>(kFar), static_cast<int>(kFar)};
        x0 = std::min(x0, points[i].x);
        y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x);
        y1 = std::max(y1, points[i].y);
    }
    x0 = std::max(x0, -kFar);
    y0 = std::max(y0, -kFar);
    x1 = std::min(x1, kFar);
    y1 = std::min(y1, kFar);
    // A pixel is drawn when its centre is inside; the margin covers the rasteriser's rounding
    // of corners to its sub-pixel grid.
    constexpr float kMargin = 1.0f / 64.0f;
    return {static_cast<int>(std::ceil(x0 - 0.5f - kMargin)), static_cast<int>(std::ceil(y0 - 0.5f - kMargin)),
            static_cast<int>(std::floor(x1 - 0.5f + kMargin)) + 1,
            static_cast<int>(std::floor(y1 - 0.5f + kMargin)) + 1};
}

BatchVertex *DrawBatcher::Reserve(unsigned texture, int blend, int sameAs, const PixelRect &clip,
                                  const PixelRect &cover, size_t count) {
    const PixelRect window = Window();
    const PixelRect clipOnWindow = Intersect(clip, window);
    const PixelRect onWindow = Intersect(cover, window);
    const PixelRect visible = Intersect(onWindow, clipOnWindow);
    const bool inside = !visible.Empty() && visible == onWindow;
    Batch *join = nullptr;
    if (gathering_) {
        // Nothing of it would show.
        if (visible.Empty())
            return nullptr;
        // The earliest batch it may join, so later batches stay small and easy to pass.
        const size_t stop = used_ > kLookBack ? used_ - kLookBack : 0;
        for (size_t i = used_; i-- > stop;) {
            Batch &b = batches_[i];
            const bool mode =
                b.blend == blend || b.blend == sameAs ||
                (b.also != 0 && (b.also == blend || b.also == sameAs) && Area(Union(b.box, visible)) < kSolidArea);
            if (b.texture == texture && mode) {
                const bool fits =
                    inside ? (b.anyClip || Contains(b.clip, visible))
                           : ((!b.anyClip && b.clip == clipOnWindow) || (b.anyClip && Contains(clipOnWindow, b.box)));
                if (fits)
                    join = &b;
            }
            if (Overlap(b.box, visible))
                break;
        }
        if (join && !inside) {
            join->anyClip = false;
            join->clip = clipOnWindow;
        }
        if (join) {
            // The batch keeps only the modes every call in it is drawn right in.
            if (join->blend != blend && join->blend != sameAs) {
                join->blend = join->also;
                join->also = 0;
            } else if (join->also != blend && join->also != sameAs) {
                join->also = 0;
            }
        }
    } else if (used_ > 0) {
        Batch &b = batches_[used_ - 1];
        if (b.texture == texture && b.blend == blend && b.clip == clip)
            join = &b;
    }
    if (!join) {
        if (used_ == batches_.size())
            batches_.emplace_back();
        join = &batches_[used_++];
        join->texture = texture;
        // An opaque picture is drawn without blending, however little of it shows.
        join->blend = gathering_ ? sameAs : blend;
        join->also = gathering_ && sameAs != blend ? blend : 0;
        join->anyClip = gathering_ && inside;
        join->clip = gathering_ ? clipOnWindow : clip;
        join->box = PixelRect{};
    }
    join->box = Union(join->box, visible.Empty() ? onWindow : visible);
    const size_t at = join->vertices.size();
    // Batches keep their room from frame to frame; grown at once to a good many quads, a frame
    // that gathers a little more than the last into some batch does not allocate again.
    if (join->vertices.capacity() < at + count)
        join->vertices.reserve(std::max<size_t>(2 * (at + count), kFirstRoom));
    join->vertices.resize(at + count);
    vertices_ += count;
    return join->vertices.data() + at;
}

void DrawBatcher::AddQuad(unsigned texture, int blend, int sameAs, const PixelRect &clip, const Quad &q, float u0,
                          float v0, float u1, float v1, const unsigned char *rgba) {
    const Quad p{ToPixels(q[0]), ToPixels(q[1]), ToPixels(q[2]), ToPixels(q[3])};
    BatchVertex *out = Reserve(texture, blend, sameAs, clip, Cover(p.data(), p.size()), 6);
    if (!out)
        return;
    auto vertex = [&](Vec2 at, float u, float v) {
        *out++ = BatchVertex{at.x, at.y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    };
    vertex(p[0], u0, v0);
    vertex(p[1], u1, v0);
    vertex(p[2], u1, v1);
    vertex(p[0], u0, v0);
    vertex(p[2], u1, v1);
    vertex(p[3], u0, v1);
}

void DrawBatcher::AddOval(unsigned texture, int blend, const PixelRect &clip, const Quad &q,
                          const unsigned char *rgba) {
    // The ellipse inscribed in the (possibly rotated) box: centre plus the two half edges.
    const Vec2 tl = ToPixels(q[0]), tr = ToPixels(q[1]), br = ToPixels(q[2]), bl = ToPixels(q[3]);
    const Vec2 ex{(tr.x - tl.x) * 0.5f, (tr.y - tl.y) * 0.5f};
    const Vec2 ey{(bl.x - tl.x) * 0.5f, (bl.y - tl.y) * 0.5f};
    const Vec2 c{tl.x + ex.x + ey.x, tl.y + ex.y + ey.y};
    const float radius = std::max(std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y));
    const int segments = std::clamp(static_cast<int>(radius * 1.5f) + 8, 12, 128);
    const Vec2 box[4] = {tl, tr, br, bl};
    BatchVertex *out = Reserve(texture, blend, blend, clip, Cover(box, 4), static_cast<size_t>(segments) * 3);
    if (!out)
        return;
    const float step = 6.28318530718f / segments;
    auto vertex = [&](Vec2 p) { *out++ = BatchVertex{p.x, p.y, 0.5f, 0.5f, {rgba[0], rgba[1], rgba[2], rgba[3]}}; };
    Vec2 prev{c.x + ex.x, c.y + ex.y};
    for (int i = 1; i <= segments; ++i) {
        const float cs = std::cos(step * i), sn = std::sin(step * i);
        const Vec2 next{c.x + ex.x * cs + ey.x * sn, c.y + ex.y * cs + ey.y * sn};
        vertex(c);
        vertex(prev);
        vertex(next);
        prev = next;
    }
}

void DrawBatcher::Add(const DrawCall &call, const DrawState &s, unsigned white) {
    unsigned char rgba[4];
    ColourOf(s, rgba);
    // Drawn at no alpha, a call changes nothing (the player's highlight between its signals).
    if (gathering_ && rgba[3] == 0 && SeeThroughLeavesScreen(s.blend))
        return;
    const PixelRect clip{s.vpX, s.vpY, s.vpX + std::max(s.vpW, 0), s.vpY + std::max(s.vpH, 0)};
    switch (call.kind) {
    case DrawKind::Image: {
        if (!call.texture || call.textureWidth <= 0 || call.textureHeight <= 0)
            return;
        const int sameAs = gathering_ ? NeededBlend(s.blend, call.opaque, rgba[3]) : s.blend;
        Quad quad = call.quad;
        float u0 = call.u0, v0 = call.v0, u1 = call.u1, v1 = call.v1;
        // The transparent margins of glyphs, road tiles and sprites are most of what they would
        // cost the rasteriser. Mipmaps blur a picture beyond its box, so those are drawn whole.
        const bool mipmapped = call.image && (call.image->Flags() & MIPMAPPEDIMAGE);
        if (gathering_ && call.shownKnown && !mipmapped && SeeThroughLeavesScreen(s.blend) &&
            !CutToShown(call.shown, quad, u0, v0, u1, v1))
            return;
        const float iw = 1.0f / call.textureWidth, ih = 1.0f / call.textureHeight;
        const float ax = static_cast<float>(call.atlasX), ay = static_cast<float>(call.atlasY);
        AddQuad(call.texture, s.blend, sameAs, clip, quad, (u0 + ax) * iw, (v0 + ay) * ih, (u1 + ax) * iw,
                (v1 + ay) * ih, rgba);
        break;
    }
    case DrawKind::Text: {
        if (!call.texture || call.textureWidth <= 0 || call.textureHeight <= 0)
            return;
        const float iw = 1.0f / call.textureWidth, ih = 1.0f / call.textureHeight;
        const float ax = static_cast<float>(call.atlasX), ay = static_cast<float>(call.atlasY);
        for (size_t i = 0; i < call.glyphCount; ++i) {
            const GlyphQuad &g = call.glyphs[i];
            AddQuad(call.texture, s.blend, s.blend, clip, g.corners, (g.u0 + ax) * iw, (g.v0 + ay) * ih,
                    (g.u1 + ax) * iw, (g.v1 + ay) * ih, rgba);
        }
        break;
    }
    case DrawKind::Oval:
        AddOval(white, s.blend, clip, call.quad, rgba);
        break;
    case DrawKind::Rect:
    case DrawKind::Line:
    case DrawKind::Plot:
        AddQuad(white, s.blend, s.blend, clip, call.quad, 0.5f, 0.5f, 0.5f, 0.5f, rgba);
        break;
    }
}

} // namespace gfx
