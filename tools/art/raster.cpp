/*
 * Paints vector shapes into a float canvas. A path gathers flattened contours, Rasterize turns
 * them into a coverage mask, masks may be blurred or combined, and FillMask asks a shader for a
 * colour per covered pixel and blends it in. Shaders and masks work in canvas pixels with y
 * pointing down. Colours stay straight until they reach the canvas, which stores them
 * premultiplied; the canvas methods keep that form until Get or ToRGBA divides the alpha out
 * again.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr int kSubRows = 5; // vertical samples per pixel; horizontal coverage is exact

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Needs at least one stop, sorted by rising t; positions beyond the ends take the end colours.
// With stops at 0, 0.5 and 1, t = 0.75 falls in the last pair and gives u = 0.5. Two stops sharing
// a t make a hard edge: the first colour holds at t itself, the second just after it.
Color Eval(const std::vector<Stop> &stops, float t) {
    t = Clamp01(t);
    if (t <= stops.front().t)
        return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            float u = span > 0 ? (t - stops[i - 1].t) / span : 1;
            return Mix(stops[i - 1].c, stops[i].c, u);
        }
    }
    return stops.back().c;
}

// Aims at one segment per 1.5 units of control polygon length, which is never shorter than the
// curve. A length of 30 gives 20 segments; from 144 upwards the count stays at 96.
int CurveSteps(float len) {
    return std::clamp(int(len / 1.5f), 4, 96);
}
} // namespace

Color Hex(uint32_t rgb, float a) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

// t is not clamped here, and alpha is interpolated along with the colour. Lighten and Darken pass
// a target with the same alpha, so theirs stays as it was.
Color Mix(const Color &c0, const Color &c1, float t) {
    return {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t, c0.a + (c1.a - c0.a) * t};
}
Color Lighten(const Color &c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
Color Darken(const Color &c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

// Positive angles turn +x towards +y, which is clockwise on screen: Rotate(90) sends (1, 0) to (0,
// 1).
Affine Affine::Rotate(float degrees) {
    float r = degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// The result applies this transform first and n second. Scale(2, 2).Then(Translate(10, 0)) sends x
// = 3 to 16, not 26.
Affine Affine::Then(const Affine &n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

// ---- Path ------------------------------------------------------------------

Path &Path::MoveTo(float x, float y) {
    contours_.push_back({{x, y}});
    cur_ = {x, y};
    return *this;
}
Path &Path::LineTo(float x, float y) {
    // Without a contour yet, the line starts at cur_, which is the origin on a fresh path.
    if (contours_.empty())
        contours_.push_back({cur_});
    contours_.back().push_back({x, y});
    cur_ = {x, y};
    return *this;
}
Path &Path::QuadTo(float cx, float cy, float x, float y) {
    // LineTo moves cur_ on each step, so the start point has to be copied before the loop.
    Vec2 p0 = cur_;
    int n = CurveSteps(std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy));
    // Starts at 1 because the point for t = 0 is already the end of the contour.
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        LineTo(u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}
Path &Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Vec2 p0 = cur_;
    int n = CurveSteps(std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) +
                       std::hypot(x - c2x, y - c2y));
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        LineTo(a * p0.x + b * c1x + c * c2x + d * x, a * p0.y + b * c1y + c * c2y + d * y);
    }
    return *this;
}
// Adds no point, since Rasterize joins the last point of a contour to its first. It just moves the
// current point back to the start; a LineTo after it still extends the same contour, and a new one
// needs MoveTo.
Path &Path::Close() {
    if (!contours_.empty() && !contours_.back().empty())
        cur_ = contours_.back().front();
    return *this;
}
Path &Path::Add(const Path &o) {
    // keep_ may be shorter than contours_, because the drawing methods do not touch it. Both lists
    // are padded with false before joining, or the flags of o would land on the wrong contours.
    keep_.resize(contours_.size(), false);
    std::vector<bool> theirs = o.keep_;
    theirs.resize(o.contours_.size(), false);
    contours_.insert(contours_.end(), o.contours_.begin(), o.contours_.end());
    keep_.insert(keep_.end(), theirs.begin(), theirs.end());
    return *this;
}
// Marks the contours present at this moment; those added later count as unmarked.
Path &Path::KeepWinding() {
    keep_.assign(contours_.size(), true);
    return *this;
}
Path &Path::Rect(float x, float y, float w, float h) {
    return MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h).Close();
}
Path &Path::RoundRect(float x, float y, float w, float h, float r) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: a 10 by 40 box
    // asked for r = 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0.01f)
        return Rect(x, y, w, h);
    int n = std::clamp(int(r), 4, 24);
    contours_.push_back({});
    auto corner = [&](float cx, float cy, float a0) {
        for (int i = 0; i <= n; ++i) {
            float a = (a0 + 90.0f * i / n) * kPi / 180.0f;
            contours_.back().push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    // The corners run top right, bottom right, bottom left, top left. The straight sides come from
    // joining the end of one arc to the start of the next.
    corner(x + w - r, y + r, -90);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, 90);
    corner(x + r, y + r, 180);
    return *this;
}
Path &Path::Ellipse(float cx, float cy, float rx, float ry) {
    // The point count grows with size: a circle of radius 20 gets 64. The loop stops short of a
    // full turn, as the closing edge is implied.
    int n = std::clamp(int((rx + ry) * 1.6f), 16, 256);
    contours_.push_back({});
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        contours_.back().push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return *this;
}
Path &Path::Polygon(const std::vector<Vec2> &pts) {
    contours_.push_back(pts);
    return *this;
}
Path &Path::Arc(float cx, float cy, float r0, float r1, float a0, float a1) {
    // Steps follow the sweep and the outer radius: 90 degrees at r1 = 40 gives 180.
    int n = std::clamp(int(std::fabs(a1 - a0) * r1 / 20.0f), 4, 256);
    std::vector<Vec2> c;
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
        c.push_back({cx + r1 * std::cos(a), cy + r1 * std::sin(a)});
    }
    // The inner arc runs backwards, so the two arcs and the implied closing edge bound one ring
    // piece.
    for (int i = n; i >= 0; --i) {
        float a = (a0 + (a1 - a0) * i / n) * kPi / 180.0f;
        c.push_back({cx + r0 * std::cos(a), cy + r0 * std::sin(a)});
    }
    contours_.push_back(c);
    return *this;
}
// Builds the band from one rectangle per segment and a circle at each point. These pieces overlap,
// so the shape must be filled with the Union rule; EvenOdd would cut holes at the joints.
Path &Path::Stroke(const std::vector<Vec2> &pts, float width, bool closed) {
    float hw = width / 2;
    size_t n = pts.size();
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A segment this short has no usable direction and would divide by almost zero. The
        // circles still cover its points, so two equal points draw a dot.
        if (len < 1e-4f)
            continue;
        float nx = -dy / len * hw, ny = dx / len * hw;
        Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (size_t i = 0; i < n; ++i)
        Circle(pts[i].x, pts[i].y, hw);
    return *this;
}
Path Path::Transformed(const Affine &m) const {
    Path p;
    for (const auto &c : contours_) {
        std::vector<Vec2> t;
        t.reserve(c.size());
        for (auto v : c)
            t.push_back(m.Apply(v));
        p.contours_.push_back(std::move(t));
    }
    // Flags go by contour index, and the contours are copied in the same order, so the list
    // carries over unchanged.
    p.keep_ = keep_;
    return p;
}

// ---- Coverage --------------------------------------------------------------

Mask Rasterize(const Path &path, int cw, int ch, FillRule rule, int pad) {
    // Scans the edges along several sample lines per pixel row and adds the exact horizontal
    // length of the inside spans to the pixels they touch. The mask covers the path's bounding
    // box, clipped to the canvas widened by pad.
    Mask m;
    float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
    for (const auto &c : path.Contours())
        for (auto v : c) {
            minx = std::min(minx, v.x);
            miny = std::min(miny, v.y);
            maxx = std::max(maxx, v.x);
            maxy = std::max(maxy, v.y);
        }
    // Without points the bounds keep their starting values, and the result is an empty mask.
    if (minx > maxx)
        return m;
    int x0 = std::max(-pad, int(std::floor(minx))), y0 = std::max(-pad, int(std::floor(miny)));
    int x1 = std::min(cw + pad, int(std::ceil(maxx)) + 1), y1 = std::min(ch + pad, int(std::ceil(maxy)) + 1);
    if (x1 <= x0 || y1 <= y0)
        return m;
    m.x0 = x0;
    m.y0 = y0;
    m.w = x1 - x0;
    m.h = y1 - y0;
    m.cov.assign(size_t(m.w) * m.h, 0.0f);

    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    for (size_t ci = 0; ci < path.contours_.size(); ++ci) {
        const auto &c = path.contours_[ci];
        bool keep = ci < path.keep_.size() && path.keep_[ci];
        // Fewer than three points enclose no area.
        if (c.size() < 3)
            continue;
        float area = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const Vec2 &a = c[i], &b = c[(i + 1) % c.size()];
            // The shoelace sum yields twice the signed area; its sign tells which way the contour
            // runs.
            area += a.x * b.y - b.x * a.y;
        }
        // Under Union, contours running backwards are flipped so that overlaps add up. A rectangle
        // and a circle from Stroke run in opposite directions, and unflipped their windings of -1
        // and 1 would cancel to a hole. Contours marked by KeepWinding stay as drawn, so an inner
        // outline of opposite direction still cuts.
        int orient = (area < 0 && !keep) ? -1 : 1;
        for (size_t i = 0; i < c.size(); ++i) {
            const Vec2 &a = c[i], &b = c[(i + 1) % c.size()];
            if (a.y == b.y)
                continue;
            int dir = (b.y > a.y ? 1 : -1) * (rule == FillRule::Union ? orient : 1);
            // Edges are stored top to bottom, so y1 > y0 holds for the tests and the division
            // below; dir remembers the original direction.
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, dir});
            else
                edges.push_back({b.x, b.y, a.x, a.y, dir});
        }
    }
    // Sorting by top end lets the scan stop at the first edge that starts below the sample line.
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });

    std::vector<std::pair<float, int>> xs;
    const float wt = 1.0f / kSubRows;
    for (int y = y0; y < y1; ++y) {
        float *row = &m.cov[size_t(y - y0) * m.w];
        for (int k = 0; k < kSubRows; ++k) {
            // The sample lines lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the pixel height.
            float sy = y + (k + 0.5f) / kSubRows;
            xs.clear();
            for (const auto &e : edges) {
                if (e.y0 > sy)
                    break;
                // An edge counts from its top end up to but not including its bottom end, so a
                // corner shared by two stacked edges is crossed once, not twice.
                if (sy >= e.y1)
                    continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            if (xs.size() < 2)
                continue;
            // Breaking ties by direction gives a fixed order whatever std::sort does with equal
            // positions.
            std::sort(xs.begin(), xs.end(), [](const auto &a, const auto &b) {
                return a.first < b.first || (a.first == b.first && a.second < b.second);
            });
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                bool inside = rule == FillRule::EvenOdd ? ((i + 1) % 2 == 1) : wind != 0;
                if (!inside)
                    continue;
                // Clipping happens after the winding is summed, because crossings outside the box
                // still decide what is inside.
                float xa = std::max(xs[i].first, float(x0)), xb = std::min(xs[i + 1].first, float(x1));
                if (xb <= xa)
                    continue;
                // A span from 2.25 to 5.5 gives pixel 2 a share of 0.75, pixels 3 and 4 a full one
                // and pixel 5 a half, each times wt.
                int ia = int(std::floor(xa)), ib = int(std::floor(xb));
                if (ia == ib) {
                    row[ia - x0] += (xb - xa) * wt;
                } else {
                    row[ia - x0] += (ia + 1 - xa) * wt;
                    for (int ix = ia + 1; ix < ib; ++ix)
                        row[ix - x0] += wt;
                    // A span clipped at the right border ends exactly on x1, one past the row,
                    // with nothing left to add there.
                    if (ib < x1)
                        row[ib - x0] += (xb - ib) * wt;
                }
            }
        }
        // Rounding in the summed shares can push a full pixel slightly over 1.
        for (int i = 0; i < m.w; ++i)
            row[i] = Clamp01(row[i]);
    }
    return m;
}

// Each pass averages a window of 2r + 1 pixels and spreads the mask by r, so three passes need a
// border of 3r. A radius of 10 gives r = 5, a window of 11 and a border of 15 on each side.
Mask Blur(const Mask &src, float radius) {
    int r = std::max(1, int(std::lround(radius / 2.0f)));
    int grow = 3 * r;
    Mask m;
    m.x0 = src.x0 - grow;
    m.y0 = src.y0 - grow;
    m.w = src.w + 2 * grow;
    m.h = src.h + 2 * grow;
    m.cov.assign(size_t(m.w) * m.h, 0.0f);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            m.cov[size_t(y + grow) * m.w + x + grow] = src.cov[size_t(y) * src.w + x];
    std::vector<float> tmp(std::max(m.w, m.h));
    float inv = 1.0f / (2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < m.h; ++y) {
            float *row = &m.cov[size_t(y) * m.w];
            // acc holds the sum over the window around x, with pixels beyond the mask counting as
            // 0. Moving on by one adds the pixel entering and drops the one leaving, so the cost
            // per pixel does not grow with r.
            float acc = 0;
            for (int x = -r; x <= r; ++x)
                acc += (x >= 0 && x < m.w) ? row[x] : 0;
            for (int x = 0; x < m.w; ++x) {
                // Results go to tmp because the running sum still has to subtract the old values
                // from the row.
                tmp[x] = acc * inv;
                int out = x - r, in = x + r + 1;
                acc += (in < m.w ? row[in] : 0) - (out >= 0 ? row[out] : 0);
            }
            std::copy(tmp.begin(), tmp.begin() + m.w, row);
        }
        // The same pass down the columns; a box blur can be split into the two directions.
        for (int x = 0; x < m.w; ++x) {
            float acc = 0;
            for (int y = -r; y <= r; ++y)
                acc += (y >= 0 && y < m.h) ? m.cov[size_t(y) * m.w + x] : 0;
            for (int y = 0; y < m.h; ++y) {
                tmp[y] = acc * inv;
                int out = y - r, in = y + r + 1;
                acc += (in < m.h ? m.cov[size_t(in) * m.w + x] : 0) - (out >= 0 ? m.cov[size_t(out) * m.w + x] : 0);
            }
            for (int y = 0; y < m.h; ++y)
                m.cov[size_t(y) * m.w + x] = tmp[y];
        }
    }
    return m;
}

Mask Intersect(const Mask &a, const Mask &b) {
    // The result keeps the box of a. Coordinates are shifted to canvas positions for b, and where
    // b has no pixels its coverage is 0, which clears the result.
    Mask m = a;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.cov[size_t(y) * m.w + x] *= b.At(x + m.x0, y + m.y0);
    return m;
}

Mask Subtract(const Mask &a, const Mask &b) {
    // Here pixels outside b keep the coverage of a, as 0 is taken away.
    Mask m = a;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.cov[size_t(y) * m.w + x] *= 1.0f - b.At(x + m.x0, y + m.y0);
    return m;
}

// ---- Shaders and noise -------------------------------------------------------

Shader Solid(const Color &c) {
    return [c](float, float) { return c; };
}
// Projects the point onto the line from p0 to p1, giving 0 at p0 and 1 at p1; the two must differ.
// From (0, 0) to (0, 100), a pixel at y = 25 gets t = 0.25 whatever its x.
Shader Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops) {
    float dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
    return [=](float x, float y) { return Eval(stops, ((x - p0.x) * dx + (y - p0.y) * dy) / l2); };
}
Shader Radial(Vec2 c, float r, std::vector<Stop> stops) {
    return RadialXY(c, r, r, std::move(stops));
}
Shader RadialXY(Vec2 c, float rx, float ry, std::vector<Stop> stops) {
    // Measures distance in units of the radii, so t reaches 1 on the ellipse itself and the last
    // colour continues outside.
    return [=](float x, float y) { return Eval(stops, std::hypot((x - c.x) / rx, (y - c.y) / ry)); };
}

float Hash01(int x, int y, int seed) {
    // Unsigned arithmetic wraps, so negative coordinates and overflowing products stay well
    // defined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and both 0 and 1 can occur.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}
float ValueNoise(float x, float y, int seed) {
    // floor, unlike a plain cast, keeps cells the same size across zero: -0.5 belongs to cell -1.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // Smoothstep has zero slope at both ends, which hides creases along the cell borders.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
// Needs at least one octave, since the sum is divided by the total weight. Three octaves weigh
// 0.5, 0.25 and 0.125, and dividing by 0.875 brings the result back to 0..1.
float Fbm(float x, float y, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave stops the layers from repeating one pattern at several
        // sizes.
        sum += amp * ValueNoise(x, y, seed + i * 31);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---- Canvas -----------------------------------------------------------------

Canvas::Canvas(int w, int h, Color fill) : w_(w), h_(h), px_(size_t(w) * h * 4) {
    Clear(fill);
}

// Replaces the pixels instead of blending, and premultiplies the straight colour on the way in.
void Canvas::Clear(Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::Blend(int x, int y, const Color &c, float cov) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || cov <= 0)
        return;
    // Coverage acts as extra alpha. Opaque white at coverage 0.5 over opaque black gives 0.5 grey
    // with alpha still 1.
    float a = Clamp01(c.a) * Clamp01(cov);
    float *p = &px_[(size_t(y) * w_ + x) * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::FillMask(const Mask &m, const Shader &s, float dx, float dy, float opacity) {
    // Offsets are rounded to whole pixels, so the mask needs no resampling.
    int ox = int(std::lround(dx)), oy = int(std::lround(dy));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float cov = m.cov[size_t(y) * m.w + x] * opacity;
            if (cov <= 0)
                continue;
            int px = m.x0 + x + ox, py = m.y0 + y + oy;
            if (px < 0 || py < 0 || px >= w_ || py >= h_)
                continue;
            // The shader sees the centre of the target pixel, so a gradient stays fixed to the
            // canvas while the mask is shifted.
            Blend(px, py, s(px + 0.5f, py + 0.5f), cov);
        }
}

void Canvas::Fill(const Path &p, const Shader &s, FillRule rule) {
    FillMask(Rasterize(p, w_, h_, rule), s);
}

void Canvas::Shadow(const Path &p, float dx, float dy, float blur, const Color &c) {
    // Parts of the shape outside the canvas can blur or shift into view, so they are rasterized
    // too; otherwise shadows would fade at the border. Blur 10 with offsets 3 and 4 gives a pad of
    // 29.
    int pad = int(blur * 2 + std::fabs(dx) + std::fabs(dy)) + 2;
    FillMask(Blur(Rasterize(p, w_, h_, FillRule::Union, pad), blur), c, dx, dy);
}

// Blends over what is there, so a translucent shader lets the old picture show through.
void Canvas::FillAll(const Shader &s) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            Blend(x, y, s(x + 0.5f, y + 0.5f), 1);
}

void Canvas::Grain(float amount, float scale, int seed, const Mask *clip) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float k = clip ? clip->At(x, y) : 1.0f;
            if (k <= 0)
                continue;
            // A positive scale gives soft blotches about that many pixels wide; zero or less gives
            // independent noise per pixel.
            float n = scale > 0 ? Fbm(x / scale, y / scale, 3, seed) : Hash01(x, y, seed);
            // With amount 0.2 and full clip coverage, the factor runs from 0.9 to 1.1.
            float f = 1 + amount * k * (n - 0.5f);
            float *p = &px_[(size_t(y) * w_ + x) * 4];
            // Premultiplied colour may not exceed its alpha, hence the cap; transparent pixels
            // stay 0.
            for (int i = 0; i < 3; ++i)
                p[i] = std::min(p[3], std::max(0.0f, p[i] * f));
        }
}

void Canvas::Draw(const Canvas &src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= w_ || py >= h_)
                continue;
            const float *s = &src.px_[(size_t(y) * src.w_ + x) * 4];
            float *d = &px_[(size_t(py) * w_ + px) * 4];
            // The source is already premultiplied, so its colour is scaled by opacity alone and
            // not by its alpha again.
            float a = s[3] * opacity, k = 1 - a;
            for (int i = 0; i < 3; ++i)
                d[i] = s[i] * opacity + d[i] * k;
            d[3] = a + d[3] * k;
        }
}

void Canvas::ClipTo(const Mask &m) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Pixels outside the mask's box read as 0 and are cleared. Scaling colour and alpha
            // together keeps the premultiplied form.
            float k = m.At(x, y);
            float *p = &px_[(size_t(y) * w_ + x) * 4];
            for (int i = 0; i < 4; ++i)
                p[i] *= k;
        }
}

// Returns straight colour; x and y must lie inside the canvas. Zero alpha is handled first because
// there is no colour to divide out.
Color Canvas::Get(int x, int y) const {
    const float *p = &px_[(size_t(y) * w_ + x) * 4];
    if (p[3] <= 0)
        return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> Canvas::ToRGBA() const {
    std::vector<uint8_t> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < size_t(w_) * h_; ++i) {
        const float *p = &px_[i * 4];
        float a = Clamp01(p[3]);
        uint8_t o[4] = {0, 0, 0, 0};
        if (a > 0) {
            for (int k = 0; k < 3; ++k)
                o[k] = uint8_t(std::lround(Clamp01(p[k] / p[3]) * 255.0f));
            o[3] = uint8_t(std::lround(a * 255.0f));
        }
        // Alpha below about 0.002 rounds to 0. Dropping the colour then gives invisible pixels the
        // same bytes.
        if (o[3] == 0)
            o[0] = o[1] = o[2] = 0;
        // The loader treats this exact colour as see-through in pictures without alpha.
        if (o[0] == 255 && o[1] == 0 && o[2] == 255)
            o[1] = 1;
        std::copy(o, o + 4, &out[i * 4]);
    }
    return out;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
    // The new canvas starts transparent, so areas of the crop beyond the source stay that way.
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = x + i, sy = y + j;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_)
                continue;
            std::copy_n(&px_[(size_t(sy) * w_ + sx) * 4], 4, &c.px_[(size_t(j) * w + i) * 4]);
        }
    return c;
}

// Averages the source pixels under each target pixel. Working on premultiplied values keeps
// transparent pixels from tinting the edges.
Canvas Canvas::Resized(int w, int h) const {
    Canvas c(w, h);
    float fx = float(w_) / w, fy = float(h_) / h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Block borders are cut to whole pixels: shrinking 100 to 40 makes blocks of 2 and 3
            // in turn. The max keeps a block at least one pixel wide, so enlarging repeats pixels.
            int sx0 = int(i * fx), sx1 = std::max(sx0 + 1, int((i + 1) * fx));
            int sy0 = int(j * fy), sy1 = std::max(sy0 + 1, int((j + 1) * fy));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1 && sy < h_; ++sy)
                for (int sx = sx0; sx < sx1 && sx < w_; ++sx, ++n)
                    for (int k = 0; k < 4; ++k)
                        acc[k] += px_[(size_t(sy) * w_ + sx) * 4 + k];
            for (int k = 0; k < 4; ++k)
                c.px_[(size_t(j) * w + i) * 4 + k] = n ? acc[k] / n : 0;
        }
    return c;
}

} // namespace art
