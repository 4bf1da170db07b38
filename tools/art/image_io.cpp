/*
 * Turns a finished canvas into a PNG or JPEG file. Both writers fetch straight 8-bit RGBA from the
 * canvas, pack it into the channels the format needs, open the target through one shared helper
 * and hand the rows to the encoder from top to bottom. Failing to open the file or to encode it
 * ends the process, so callers get no status back.
 */
#include "image_io.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>
#include <png.h>

namespace art {

namespace {
// Parent folders are made first because fopen creates none. The returned handle is never null, and
// the caller must close it.
FILE *OpenOut(const std::string &path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return f;
}
} // namespace

void WritePng(const Canvas &c, const std::string &path, bool opaque) {
    std::vector<uint8_t> rgba = c.ToRGBA();
    // Opaque output drops the alpha byte without compositing: pixel 5 is read from rgba[20..22]
    // and lands in data[15..17].
    int ch = opaque ? 3 : 4;
    std::vector<uint8_t> data(size_t(c.W()) * c.H() * ch);
    for (size_t i = 0; i < size_t(c.W()) * c.H(); ++i)
        for (int k = 0; k < ch; ++k)
            data[i * ch + k] = rgba[i * 4 + k];

    FILE *f = OpenOut(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this has to be armed before the encoding
    // calls below.
    if (setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "art: PNG encoding failed for %s\n", path.c_str());
        std::exit(1);
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, c.W(), c.H(), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < c.H(); ++y)
        png_write_row(png, &data[size_t(y) * c.W() * ch]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void WriteJpeg(const Canvas &c, const std::string &path, int quality) {
    std::vector<uint8_t> rgba = c.ToRGBA();
    std::vector<uint8_t> rgb(size_t(c.W()) * c.H() * 3);
    for (size_t i = 0; i < size_t(c.W()) * c.H(); ++i) {
        // Transparent corners of a background would turn black; there are none by design.
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + k] = rgba[i * 4 + k];
    }
    FILE *f = OpenOut(path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(c.W());
    cinfo.image_height = JDIMENSION(c.H());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which is therefore set first; quality and
    // optimize_coding follow because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * c.W() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

} // namespace art
