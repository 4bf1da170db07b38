/*
 * Lays out text with FreeType and the DejaVu fonts and turns it into paths or measurements. Walk
 * steps through the string for both jobs: it applies kerning and tracking and hands each loaded
 * glyph to a callback with its pen position. TextPath uses that callback to send the outline
 * through the Decomposer functions into one Path, while MeasureText passes an empty callback and
 * keeps only the returned width. Faces are opened on first use and shared by later calls, and a
 * font that cannot be opened ends the process.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace art {

namespace {

const char *FacePath(Face f) {
    switch (f) {
    case Face::Bold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::Regular:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::CondensedBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Face::BoldOblique:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    case Face::SerifBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    }
    return "";
}

struct Library {
    FT_Library lib = nullptr;
    std::map<Face, FT_Face> faces;
    Library() {
        if (FT_Init_FreeType(&lib)) {
            std::fprintf(stderr, "art: FreeType did not start\n");
            std::exit(1);
        }
    }
    ~Library() {
        // Faces belong to the FreeType library, so they are released before it.
        for (auto &f : faces)
            FT_Done_Face(f.second);
        FT_Done_FreeType(lib);
    }
    FT_Face Get(Face f) {
        auto it = faces.find(f);
        if (it != faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, FacePath(f), 0, &face)) {
            std::fprintf(stderr, "art: cannot open %s (install fonts-dejavu-core)\n", FacePath(f));
            std::exit(1);
        }
        // Outlines are read in font units and scaled by us: no hinting, no rounding.
        faces[f] = face;
        return face;
    }
};

Library &Lib() {
    static Library lib;
    return lib;
}

struct Decomposer {
    Path *path;
    float scale, ox, oy;
    // Font y grows upward and canvas y downward, hence the minus: with scale 0.01 and oy 100, a
    // font y of 700 lands at 93.
    Vec2 Map(const FT_Vector *v) const { return {ox + v->x * scale, oy - v->y * scale}; }
};

int MoveCb(const FT_Vector *to, void *user) {
    auto *d = static_cast<Decomposer *>(user);
    Vec2 p = d->Map(to);
    d->path->MoveTo(p.x, p.y);
    return 0;
}
int LineCb(const FT_Vector *to, void *user) {
    auto *d = static_cast<Decomposer *>(user);
    Vec2 p = d->Map(to);
    d->path->LineTo(p.x, p.y);
    return 0;
}
int ConicCb(const FT_Vector *c, const FT_Vector *to, void *user) {
    auto *d = static_cast<Decomposer *>(user);
    Vec2 a = d->Map(c), p = d->Map(to);
    d->path->QuadTo(a.x, a.y, p.x, p.y);
    return 0;
}
int CubicCb(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user) {
    auto *d = static_cast<Decomposer *>(user);
    Vec2 a = d->Map(c1), b = d->Map(c2), p = d->Map(to);
    d->path->CubicTo(a.x, a.y, b.x, b.y, p.x, p.y);
    return 0;
}

template <typename Fn> float Walk(const std::string &text, Face f, float size, float tracking, Fn &&glyph) {
    FT_Face face = Lib().Get(f);
    float scale = size / face->units_per_EM;
    float pen = 0;
    FT_UInt prev = 0;
    // Read as unsigned so that bytes from 128 up stay Latin-1 codes instead of turning negative.
    for (unsigned char ch : text) {
        FT_UInt gi = FT_Get_Char_Index(face, ch);
        // Index 0 means the font lacks the character, so kerning applies only between two glyphs
        // it has.
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_UNSCALED, &k);
            pen += k.x * scale;
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            continue;
        // The next load reuses the face's glyph slot, so the callback must finish with the outline
        // before it returns.
        glyph(face, pen, scale);
        pen += face->glyph->advance.x * scale + tracking;
        prev = gi;
    }
    // Tracking follows each glyph, so the last one is taken off: three advances of 10 with
    // tracking 2 give 36 - 2 = 34.
    return text.empty() ? 0 : pen - tracking;
}

} // namespace

Path TextPath(const std::string &text, Face f, float size, float x, float y, float tracking) {
    Path path;
    FT_Outline_Funcs funcs{MoveCb, LineCb, ConicCb, CubicCb, 0, 0};
    Walk(text, f, size, tracking, [&](FT_Face face, float pen, float scale) {
        Decomposer d{&path, scale, x + pen, y};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
    });
    path.KeepWinding();
    return path;
}

TextBox MeasureText(const std::string &text, Face f, float size, float tracking) {
    TextBox b;
    b.width = Walk(text, f, size, tracking, [](FT_Face, float, float) {});
    FT_Face face = Lib().Get(f);
    b.ascent = face->ascender * size / face->units_per_EM;
    // FreeType gives the descender as a negative number below the baseline; the box holds a
    // positive depth.
    b.descent = -face->descender * size / face->units_per_EM;
    return b;
}

Path TextCentred(const std::string &text, Face f, float size, float cx, float cy, float tracking) {
    // The baseline goes half a capital below cy: size 18 with cy 24 puts it at about 30.56.
    TextBox b = MeasureText(text, f, size, tracking);
    // DejaVu capitals stand 0.729 em tall.
    return TextPath(text, f, size, cx - b.width / 2, cy + size * 0.729f / 2, tracking);
}

} // namespace art
