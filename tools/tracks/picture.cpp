/*
 * Blends colours into pictures, writes them as PNG, shrinks them and supplies repeatable noise.
 * Colour is stored with straight alpha, so both Blend and Shrink weight it by alpha and divide the
 * weight out again. WritePng picks three or four channels from the pixels and leaves the libpng
 * work to Encode. Hash keeps no state, and SmoothNoise interpolates between its values at whole
 * coordinates.
 */
#include "picture.h"

#include <cmath>
#include <cstdio>
#include <png.h>

namespace tiles {

void Picture::Blend(int x, int y, float r, float g, float b, float a) {
    // At does no bounds check, so this test is what lets callers paint past the border.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f)
        return;
    Rgba &d = At(x, y);
    const float da = d.a / 255.0f;
    const float oa = a + da * (1.0f - a);
    auto mix = [&](uint8_t dc, float sc) {
        // On an empty pixel da is 0 and v is just sc, so a faint edge keeps its full colour. White
        // at alpha 0.5 over opaque black gives 0.5, stored as 128.
        const float v = oa > 0.0f ? (sc * a + (dc / 255.0f) * da * (1.0f - a)) / oa : 0.0f;
        return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    d.r = mix(d.r, r);
    d.g = mix(d.g, g);
    d.b = mix(d.b, b);
    d.a = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

namespace {

bool AllOpaque(const Picture &p) {
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x)
            if (p.At(x, y).a != 255)
                return false;
    return true;
}

bool Encode(FILE *f, const Picture &p, const int ch) {
    const bool opaque = ch == 3;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in the calls below ends in this
    // branch. Both pointers are set before setjmp and keep their values across the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.W()), static_cast<png_uint_32>(p.H()), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(p.W() * ch));
    for (int y = 0; y < p.H(); ++y) {
        for (int x = 0; x < p.W(); ++x) {
            const Rgba &c = p.At(x, y);
            png_byte *o = &row[static_cast<size_t>(x * ch)];
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            if (ch == 4)
                o[3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const Picture &p, const std::string &path, bool allowOpaque) {
    const int ch = allowOpaque && AllOpaque(p) ? 3 : 4;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = Encode(f, p, ch);
    // fclose stands first so that the file is closed even after a failed encode. It also flushes,
    // so a late write error still turns into false. A failed write can leave a partial file
    // behind.
    return std::fclose(f) == 0 && ok;
}

Picture Shrink(const Picture &p, int w, int h) {
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // One box ends where the next begins, so no source pixel is skipped or counted twice:
            // 10 pixels into 4 gives bounds 0, 2, 5, 7, 10.
            const int x0 = x * p.W() / w, x1 = (x + 1) * p.W() / w;
            const int y0 = y * p.H() / h, y1 = (y + 1) * p.H() / h;
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba &c = p.At(sx, sy);
                    // Weighting by alpha keeps clear pixels from darkening edges: opaque white
                    // beside clear black stays white, with alpha 128.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    ++n;
                }
            Rgba &o = out.At(x, y);
            if (a > 0) {
                o.r = static_cast<uint8_t>(std::lround(r / a));
                o.g = static_cast<uint8_t>(std::lround(g / a));
                o.b = static_cast<uint8_t>(std::lround(b / a));
            }
            // When enlarging, a box can be empty; max avoids a division by zero and the pixel
            // stays clear.
            o.a = static_cast<uint8_t>(std::lround(a / std::max(n, 1)));
        }
    return out;
}

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are
    // fine.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly; the result includes both 0 and 1, so scaling it to an index
    // needs a guard.
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

float SmoothNoise(float x, float y, int seed, int period) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The second remainder handles negative cells: with period 8, -1 becomes 7. Cell 7 takes its
    // right corner from 0, which closes the seam.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const int x0 = wrap(ix), x1 = wrap(ix + 1), y0 = wrap(iy), y1 = wrap(iy + 1);
    const float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed);
    const float c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

} // namespace tiles
