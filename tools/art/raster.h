#pragma once
// A small vector painter for the asset generator: anti-aliased paths filled with
// solid colours or gradients, soft shadows and glows by blurring coverage masks.
// Everything is plain float arithmetic in one thread, so the same code always
// produces the same bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    Color WithAlpha(float na) const { return {r, g, b, na}; }
};
Color Hex(uint32_t rgb, float a = 1.0f);
Color Mix(const Color &c0, const Color &c1, float t);
Color Lighten(const Color &c, float t); // towards white
Color Darken(const Color &c, float t);  // towards black

struct Affine {
    // x' = a*x + c*y + e ; y' = b*x + d*y + f
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float degrees);
    static Affine Skew(float kx) { return {1, 0, kx, 1, 0, 0}; }
    // this applied after other
    Affine Then(const Affine &next) const;
};

// Union: every contour adds to the shape whatever its direction. EvenOdd: nested contours cut holes.
enum class FillRule { Union, EvenOdd };
struct Mask;

class Path {
public:
    Path &MoveTo(float x, float y);
    Path &LineTo(float x, float y);
    Path &QuadTo(float cx, float cy, float x, float y);
    Path &CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path &Close();
    Path &Add(const Path &other);

    Path &Rect(float x, float y, float w, float h);
    Path &RoundRect(float x, float y, float w, float h, float r);
    Path &Ellipse(float cx, float cy, float rx, float ry);
    Path &Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
    Path &Polygon(const std::vector<Vec2> &pts);
    // Annular sector between radii r0 < r1, angles in degrees (0 = +x, clockwise on screen).
    Path &Arc(float cx, float cy, float r0, float r1, float a0, float a1);
    // A polyline widened to a band of the given width with round caps and joins.
    Path &Stroke(const std::vector<Vec2> &pts, float width, bool closed = false);
    Path &Line(float x0, float y0, float x1, float y1, float width) { return Stroke({{x0, y0}, {x1, y1}}, width); }

    Path Transformed(const Affine &m) const;
    // Glyph outlines keep their own winding, so the counters of letters stay open.
    Path &KeepWinding();
    const std::vector<std::vector<Vec2>> &Contours() const { return contours_; }
    bool Empty() const { return contours_.empty(); }

private:
    std::vector<std::vector<Vec2>> contours_;
    std::vector<bool> keep_; // per contour: true when its winding is used as drawn
    Vec2 cur_;
    friend Mask Rasterize(const Path &, int, int, FillRule, int);
};

// Coverage of a path over a rectangle of the picture, 0..1 per pixel.
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> cov;
    float At(int x, int y) const {
        x -= x0;
        y -= y0;
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : cov[size_t(y) * w + x];
    }
};
Mask Rasterize(const Path &path, int canvasW, int canvasH, FillRule rule = FillRule::Union, int pad = 0);
// Gaussian-like blur (three box passes) of a mask; grows it by the radius on every side.
Mask Blur(const Mask &m, float radius);
Mask Intersect(const Mask &a, const Mask &b);
Mask Subtract(const Mask &a, const Mask &b);

using Shader = std::function<Color(float x, float y)>;
Shader Solid(const Color &c);
struct Stop {
    float t;
    Color c;
};
Shader Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops);
Shader Radial(Vec2 centre, float radius, std::vector<Stop> stops);
Shader RadialXY(Vec2 centre, float rx, float ry, std::vector<Stop> stops);

// Deterministic value noise in 0..1.
float Hash01(int x, int y, int seed);
float ValueNoise(float x, float y, int seed);
float Fbm(float x, float y, int octaves, int seed);

class Canvas {
public:
    Canvas(int w, int h, Color fill = {0, 0, 0, 0});
    int W() const { return w_; }
    int H() const { return h_; }

    void Fill(const Path &p, const Shader &s, FillRule rule = FillRule::Union);
    void Fill(const Path &p, const Color &c, FillRule rule = FillRule::Union) { Fill(p, Solid(c), rule); }
    void FillMask(const Mask &m, const Shader &s, float dx = 0, float dy = 0, float opacity = 1);
    void FillMask(const Mask &m, const Color &c, float dx = 0, float dy = 0, float opacity = 1) {
        FillMask(m, Solid(c), dx, dy, opacity);
    }
    // A blurred copy of the path's coverage drawn under (or over) whatever follows.
    void Shadow(const Path &p, float dx, float dy, float blur, const Color &c);
    void Glow(const Path &p, float blur, const Color &c) { Shadow(p, 0, 0, blur, c); }
    // Whole-canvas shading.
    void FillAll(const Shader &s);
    // Multiplies colour by (1 + amount * (noise - 0.5)) on opaque pixels: grain for surfaces.
    void Grain(float amount, float scale, int seed, const Mask *clip = nullptr);
    void Draw(const Canvas &src, int dx, int dy, float opacity = 1);
    // Keeps only what lies under the mask.
    void ClipTo(const Mask &m);
    void Clear(Color c = {0, 0, 0, 0});

    Color Get(int x, int y) const;
    // 8-bit straight RGBA rows, ready for an encoder.
    std::vector<uint8_t> ToRGBA() const;
    Canvas Crop(int x, int y, int w, int h) const;
    Canvas Resized(int w, int h) const; // box filter, for downsizing

private:
    void Blend(int x, int y, const Color &c, float cov);
    int w_, h_;
    std::vector<float> px_; // premultiplied RGBA
};

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg = kPi / 180.0f;

// Small pictures are drawn at k times their size and reduced.
template <typename Fn> Canvas Supersampled(int w, int h, int k, Fn &&draw) {
    Canvas big(w * k, h * k);
    draw(big, Affine::Scale(float(k), float(k)), float(k));
    return big.Resized(w, h);
}

} // namespace art
