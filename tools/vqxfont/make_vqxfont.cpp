// Renders the game's two layered bitmap fonts (".vqx"): for every character a one-pixel
// black outline record followed by a white face record, the face tinted by the text writer at
// run time. Bytes depend only on the TrueType file and the FreeType, libpng and zlib builds.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Windows code page 1252 at 128..159; 0 marks the five positions the code page leaves empty.
constexpr unsigned kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int32_t kBorderTag = 9345;
constexpr int32_t kFaceTag = 7816;

// The zeroed buffer starts as fully transparent black. A glyph's shape lives in the alpha channel
// alone, with one grey for the whole picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // row by row, straight alpha

    Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    // Unchecked and writable, so the caller must stay inside the picture. AlphaAt reads 0 beyond
    // the edges, which lets Outline look past the border of a face.
    unsigned char &Alpha(int x, int y) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    unsigned char AlphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
    // Alpha is left as it is, so this may run before or after the shape is set.
    void Fill(unsigned char grey) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = grey;
        }
    }
};

// The face picture holds the ink, charWidth is the pen's advance and drawWidth the width stated in
// the record, which can exceed the picture's own. The defaults describe a glyph with no advance.
struct Glyph {
    Picture face{1, 1};
    int drawWidth = 1;
    int charWidth = 0;
};

// Called by libpng for each chunk of output; the io pointer is the vector that EncodePng
// registered.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto *out = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

std::vector<unsigned char> EncodePng(const Picture &picture) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later call lands
    // here, frees both structs and returns an empty vector. The same branch handles structs that
    // could not be created.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, PngWrite, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        png_write_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class Writer {
public:
    // Least significant byte first, whatever the machine's own order: 300 becomes 2C 01 00 00. The
    // unsigned copy gives negative values their two's complement bytes, so -1 is four times FF.
    void Int(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<unsigned char>(u >> (8 * i)));
        }
    }
    void Line(const std::string &text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back('\n');
    }
    void Bytes(const std::vector<unsigned char> &data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    const std::vector<unsigned char> &Data() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// The order of the calls is the file format. No length precedes the PNG data, and the tag is
// written both before the picture and after the first check line. The metrics array must hold five
// values.
void WriteRecord(Writer &out, int code, const char *layer, int32_t tag, const Picture &picture, const char *check1,
                 const int32_t metrics[5], const char *check2) {
    out.Int(code);
    out.Line(layer);
    out.Int(tag);
    out.Bytes(EncodePng(picture));
    out.Line(check1);
    out.Int(tag);
    for (int i = 0; i < 5; ++i) {
        out.Int(metrics[i]);
    }
    out.Line(check2);
}

// The face outgrown by one pixel in every direction.
Picture Outline(const Picture &face) {
    // One more pixel on each side, so border pixel (x, y) lies over face pixel (x - 1, y - 1).
    Picture border(face.width + 2, face.height + 2);
    for (int y = 0; y < border.height; ++y) {
        for (int x = 0; x < border.width; ++x) {
            unsigned char a = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // The strongest alpha among the nine neighbours wins, which keeps soft edges
                    // soft: a single pixel of alpha 200 grows into a 3 x 3 block of 200.
                    a = std::max(a, face.AlphaAt(x - 1 + dx, y - 1 + dy));
                }
            }
            border.Alpha(x, y) = a;
        }
    }
    return border;
}

// An empty glyph: nothing to draw and no advance, for characters the font does not show.
Glyph Blank(int height) {
    Glyph g;
    g.face = Picture(1, height);
    g.face.Fill(255);
    return g;
}

Glyph Render(FT_Face face, unsigned codepoint, int height, int baseline) {
    // Index 0 is FreeType's missing-glyph symbol. Treating it as a failure gives a blank in place
    // of the font's box, and code point 0 takes the same way.
    const FT_UInt index = codepoint ? FT_Get_Char_Index(face, codepoint) : 0;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return Blank(height);
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    // Ink that reaches left of the pen is moved onto it: every face picture starts at the pen.
    const int x0 = std::max(0, slot->bitmap_left);
    Glyph g;
    // FreeType's advance is in 64ths of a pixel; adding 32 rounds to the nearest: 620 is 9.69
    // pixels, and 652 >> 6 gives 10.
    g.charWidth = static_cast<int>((slot->advance.x + 32) >> 6);
    // A space has no ink at all, so the width is held at one column or more to give the PNG a
    // valid size.
    g.face = Picture(std::max(1, x0 + static_cast<int>(bitmap.width)), height);
    g.face.Fill(255);
    // bitmap_top counts upwards from the baseline while rows count downwards. With the baseline at
    // 18 and a top of 11, the first ink row is 7.
    const int y0 = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = y0 + static_cast<int>(row);
        // Ink above or below the fixed font height is cut off, since Alpha does not check its row.
        if (y < 0 || y >= height) {
            continue;
        }
        // Rows are pitch bytes apart, which can be more than the width. The pitch is signed, and
        // the cast keeps the product signed too.
        const unsigned char *src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            g.face.Alpha(x0 + static_cast<int>(col), y) = src[col];
        }
    }
    // The stated width covers the ink and is at least one more than the advance: an advance of 9
    // gives 10 for a face 8 wide and 12 for one 12 wide.
    g.drawWidth = std::max(g.face.width, g.charWidth + 1);
    return g;
}

// The whole font is built in memory first, so the output file is not touched unless the size could
// be set.
bool WriteFont(FT_Face face, int pixelSize, int height, const std::string &path) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    // Both metrics are in 64ths of a pixel and are rounded up so that no part of a row is lost.
    // FreeType's descender is negative below the baseline, hence the sign change.
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    // Spare height is shared above and below the text: height 26 with ascender 14 and descender 4
    // leaves 8, so the baseline is 4 + 14 = 18.
    const int baseline = (height - ascender - descender) / 2 + ascender;

    std::vector<std::pair<int, unsigned>> codes; // file code, Unicode point (0 = blank)
    for (int c = 32; c <= 255; ++c) {
        unsigned cp = static_cast<unsigned>(c);
        if (c == 127) {
            cp = 0;
        } else if (c >= 128 && c < 160) {
            cp = kCp1252High[c - 128];
        }
        codes.emplace_back(c, cp);
    }
    // These characters are stored a second time under their Unicode points: the euro sign has both
    // 128 and 8364. All points in the table lie above 255, so no code occurs twice.
    for (unsigned cp : kCp1252High) {
        if (cp) {
            codes.emplace_back(static_cast<int>(cp), cp);
        }
    }
    // Pairs sort by file code first, so the records come out in ascending order of code.
    std::sort(codes.begin(), codes.end());

    Writer out;
    for (const auto &[code, cp] : codes) {
        const Glyph g = cp ? Render(face, cp, height, baseline) : Blank(height);
        // The outline is taken from the face's alpha and then made black; blank characters go
        // through the same steps and still get both records.
        Picture border = Outline(g.face);
        border.Fill(0);
        // The border starts one pixel up and left and is two larger each way, matching Outline.
        // Only the face carries the advance: for a draw width of 10, height 26 and advance 9 the
        // rows are -1, -1, 12, 28, 0 and 0, 0, 10, 26, 9.
        const int32_t borderMetrics[5] = {-1, -1, g.drawWidth + 2, height + 2, 0};
        const int32_t faceMetrics[5] = {0, 0, g.drawWidth, height, g.charWidth};
        WriteRecord(out, code, "BORDER", kBorderTag, border, "BORDERCHECK1", borderMetrics, "BORDERCHECK2");
        WriteRecord(out, code, "FACE", kFaceTag, g.face, "FACECHECK1", faceMetrics, "FACECHEK2");
    }
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool ok = std::fwrite(out.Data().data(), 1, out.Data().size(), file) == out.Data().size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // errors that show up only when buffered data is flushed.
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <DejaVuSans-Bold.ttf> <output folder>\n", argv[0]);
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The second call runs only if the library started, so the branch below releases the library
    // only when there is one.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        if (library) {
            FT_Done_FreeType(library);
        }
        return 1;
    }
    const std::string folder = argv[2];
    // The small font is 26 pixels high, the medium one 28; the text is set with room above and
    // below, as the race overlays expect.
    const bool ok =
        WriteFont(face, 15, 26, folder + "/meiryo12b.vqx") && WriteFont(face, 16, 28, folder + "/meiryo13b.vqx");
    // The face belongs to the library and is released before it, on success and failure alike.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The medium font is not attempted once the small one has failed, so the message names the
    // folder and not a file.
    if (!ok) {
        std::fprintf(stderr, "cannot write the fonts into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
