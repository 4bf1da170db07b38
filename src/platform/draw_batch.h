#pragma once
// Gathers a frame's draw calls into as few display draw calls as the pixels allow. Calls are
// turned into textured triangles in display pixels; each batch shares one texture, one blend
// mode and one clip. A call may join an earlier batch when nothing drawn after that batch
// touches its pixels: pixels no two calls share come out the same in any order. A call that
// lies wholly inside its clip does not need the clip at all, so clip changes of gadgets drawn
// inside their panels do not break batches either.
#include <cstddef>
#include <vector>

#include "platform/graphics_backend.h"

namespace gfx {

struct BatchVertex {
    float x, y, u, v;
    unsigned char rgba[4];
};

// Display pixels x0 <= x < x1, y0 <= y < y1 (rows from the top).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect &) const = default;
};

struct Batch {
    unsigned texture = 0;
    int blend = 0;
    int also = 0;        // another mode every call so far comes out the same in (0: none)
    bool anyClip = true; // only calls inside their clips so far: any clip holding `box` will do
    PixelRect clip;      // the clip to draw under otherwise
    PixelRect box;       // every pixel the batch may touch
    std::vector<BatchVertex> vertices;
};

class DrawBatcher {
public:
    DrawBatcher();
    // The size of the display in pixels and of the drawing area spread over it (0: one unit
    // per pixel).
    void SetTarget(int width, int height, int projectionWidth, int projectionHeight);
    // Off: calls stay in their order and a batch breaks at every change of texture, blend or
    // clip, and each picture keeps its own blend mode.
    void SetGathering(bool on) { gathering_ = on; }
    // Whether the pending batches should be drawn before more calls come.
    bool NeedsDrain() const;
    // Adds one draw call; `white` is the texture shapes are drawn with.
    void Add(const DrawCall &call, const DrawState &state, unsigned white);
    size_t Batches() const { return used_; }
    const Batch &At(size_t i) const { return batches_[i]; }
    // Forgets the batches once drawn; their room is kept for the next frame.
    void Clear();
    PixelRect Window() const { return {0, 0, width_, height_}; }

    // The blend mode a call really needs: an opaque picture at full alpha covers what is
    // below it whatever the mode says, and drawing it without blending is cheaper.
    static int NeededBlend(int blend, bool opaqueTexture, unsigned char alpha);
    // Every pixel whose centre may fall inside the polygon of `points`.
    static PixelRect Cover(const Vec2 *points, size_t count);

private:
    // `sameAs`: a blend mode that gives the same pixels for this call (else `blend` again).
    BatchVertex *Reserve(unsigned texture, int blend, int sameAs, const PixelRect &clip, const PixelRect &cover,
                         size_t count);
    void AddQuad(unsigned texture, int blend, int sameAs, const PixelRect &clip, const Quad &q, float u0, float v0,
                 float u1, float v1, const unsigned char *rgba);
    void AddOval(unsigned texture, int blend, const PixelRect &clip, const Quad &q, const unsigned char *rgba);
    Vec2 ToPixels(Vec2 p) const { return {p.x * kx_, p.y * ky_}; }

    std::vector<Batch> batches_;
    size_t used_ = 0;
    size_t vertices_ = 0;
    bool gathering_ = true;
    int width_ = 0, height_ = 0;
    float kx_ = 1, ky_ = 1;
};

} // namespace gfx
