// Every media file that the start-up loads must be in the shipped data tree under its
// canonical name, and every picture must have the size and frame layout its reader cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "support/temp_folder.h"

namespace {

const std::string kData = std::string(KV_SOURCE_DIR) + "/data/";

struct Picture {
    int w = 0, h = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba; // row by row, 4 bytes per pixel
    uint8_t A(int x, int y) const { return rgba[(size_t(y) * w + x) * 4 + 3]; }
    const uint8_t *At(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

bool DecodePng(const std::string &path, Picture &out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    out.alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    out.w = int(img.width);
    out.h = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

bool DecodeJpeg(const std::string &path, Picture &out) {
    std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f)
        return false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError *>(c->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f.get());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.w = int(cinfo.output_width);
    out.h = int(cinfo.output_height);
    out.alpha = false;
    out.rgba.assign(size_t(out.w) * out.h * 4, 255);
    std::vector<uint8_t> row(size_t(out.w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = int(cinfo.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        for (int x = 0; x < out.w; ++x)
            for (int k = 0; k < 3; ++k)
                out.rgba[(size_t(y) * out.w + x) * 4 + k] = row[size_t(x) * 3 + k];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool Decode(const std::string &rel, Picture &out) {
    std::string path = kData + rel;
    return rel.ends_with(".jpg") ? DecodeJpeg(path, out) : DecodePng(path, out);
}

// A picture as its loader takes it: frames of fw x fh, at least `frames` of them.
// Sizes of 0 leave the dimension free; fw/fh of 0 mean one frame of the whole picture.
struct PictureRow {
    const char *path;
    int w, h;
    int fw, fh, frames;
};

const PictureRow kPictures[] = {
    // Built-in splash and default background.
    {"Inc/Splash1.jpg", 800, 600, 0, 0, 1},
    {"Inc/bg.jpg", 800, 600, 0, 0, 1},
    // Launcher logo.
    {"Skin/graphics/Buttons/LogoKRVN_Small.png", 0, 0, 0, 0, 1},
    // Loading-bar cars and the race cars: 48 x 34 around the pivot (24, 17).
    {"Media/Cars/Car_1a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_1b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_2a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_2b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_3a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_3b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_4a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_4b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_5a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_5b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_6a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_6b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_7a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_7b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_8a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_8b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_9a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_9b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_10a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_10b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_11a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_11b.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_12a.png", 48, 34, 0, 0, 1},
    {"Media/Cars/Car_12b.png", 48, 34, 0, 0, 1},
    // Skin: nine-slice frames (3t x 3t), strips and pointers.
    {"Skin/graphics/panel.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/button.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/button_over.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/button_down.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/design.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/textfield.png", 15, 15, 5, 5, 9},
    {"Skin/graphics/search.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/combobox.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/combobox arrow.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/menu.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/scrollup.png", 15, 15, 0, 0, 1},
    {"Skin/graphics/scrolldown.png", 15, 15, 0, 0, 1},
    {"Skin/graphics/scrollleft.png", 15, 15, 0, 0, 1},
    {"Skin/graphics/scrollright.png", 15, 15, 0, 0, 1},
    {"Skin/graphics/vscrollbar.png", 15, 7, 0, 0, 1},
    {"Skin/graphics/hscrollbar.png", 7, 15, 0, 0, 1},
    {"Skin/graphics/scrollback.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/checkbox.png", 30, 15, 15, 15, 2},
    {"Skin/graphics/progress.png", 30, 30, 10, 10, 9},
    {"Skin/graphics/progress_design.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/cursors/normal.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/cursors/mouseover.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/cursors/mousedown.png", 0, 0, 0, 0, 1},
    {"Skin/graphics/cursors/caret.png", 0, 0, 0, 0, 1},
    // Race interface.
    {"Media/Interface/Fuel.png", 14, 14, 0, 0, 1},
    {"Media/Interface/Fuel_Large.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Damage.png", 14, 14, 0, 0, 1},
    {"Media/Interface/TyreSmall_Dry.png", 12, 12, 0, 0, 1},
    {"Media/Interface/TyreSmall_Hard.png", 12, 12, 0, 0, 1},
    {"Media/Interface/TyreSmall_Wet.png", 12, 12, 0, 0, 1},
    {"Media/Interface/Tyre_Dry.png", 14, 14, 0, 0, 1},
    {"Media/Interface/Tyre_Hard.png", 14, 14, 0, 0, 1},
    {"Media/Interface/Tyre_Wet.png", 14, 14, 0, 0, 1},
    {"Media/Interface/Tyre_Tread.png", 78, 14, 0, 0, 1},
    {"Media/Interface/Speedo.png", 360, 394, 0, 0, 1},
    {"Media/Interface/KERS.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Needle.png", 30, 113, 0, 0, 1},
    {"Media/Interface/SpeedBlocks.png", 0, 38, 38, 38, 9},
    // Backgrounds (stretched to the display) and the news board (centred 780 x 460).
    {"Media/Backgrounds/bg_home.jpg", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_finances.jpg", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_tracks.jpg", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_teams.jpg", 800, 600, 0, 0, 1},
    {"Media/Interface/News.png", 780, 460, 0, 0, 1},
    {"Media/Backgrounds/bg_casino.jpg", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_felt.png", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_feltblue.png", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_machine.png", 800, 600, 0, 0, 1},
    {"Media/Backgrounds/bg_minimachine.png", 0, 0, 0, 0, 1},
    // Race pictures, particles, career pictures.
    {"Media/Interface/Lights2.png", 1440, 112, 240, 112, 6},
    {"Media/Cars/HiLite.png", 0, 0, 0, 0, 1},
    {"Media/Cars/sportscar_1.png", 0, 0, 0, 0, 1},
    {"Media/Cars/Spark.png", 0, 0, 0, 0, 1},
    {"Media/Cars/Smoke.png", 0, 0, 0, 0, 1},
    {"Media/Cars/Bits.png", 16, 4, 4, 4, 4},
    {"Media/Relations/Rel_Boss.png", 0, 0, 0, 0, 1},
    {"Media/Relations/Rel_PitCrew.png", 0, 0, 0, 0, 1},
    {"Media/Relations/Rel_Fans.png", 0, 0, 0, 0, 1},
    {"Media/Relations/Rel_Friends.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Cash.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Star.png", 16, 16, 0, 0, 1},
    {"Media/Interface/Star_Large.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Smiley_1.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Smiley_2.png", 0, 0, 0, 0, 1},
    {"Media/Interface/Smiley_3.png", 0, 0, 0, 0, 1},
    {"Media/Weather/Forecast.png", 160, 32, 40, 32, 4},
    {"Media/Weather/RainDrop.png", 0, 0, 0, 0, 1},
};

// Sounds and fonts made by their own generators; the start-up opens them by these names.
const char *const kOtherMedia[] = {
    "Inc/DestVel.ogg",
    "Inc/ARLRDBD.TTF",
    "Inc/trebucbd.ttf",
    "Skin/Sounds/Click.ogg",
    "Skin/Sounds/Open.ogg",
    "Media/Sounds/Gear2.ogg",
    "Media/Sounds/MyTopSpeed2.ogg",
    "Media/Sounds/Engine.ogg",
    "Media/Sounds/Warning1.ogg",
    "Media/Sounds/Rev1.ogg",
    "Media/Sounds/Gravel.ogg",
    "Media/Sounds/Edge.ogg",
    "Media/Sounds/Crash_Car.ogg",
    "Media/Sounds/Crash_Wall.ogg",
    "Media/Sounds/Pits.ogg",
    "Media/Sounds/NewRecord.ogg",
    "Media/Sounds/Lights1.ogg",
    "Media/Sounds/Rain.ogg",
    "Media/Sounds/Voice/Static.ogg",
    "Media/Sounds/Voice/0.ogg",
    "Media/Sounds/Voice/1.ogg",
    "Media/Sounds/Voice/2.ogg",
    "Media/Sounds/Voice/3.ogg",
    "Media/Sounds/Voice/4.ogg",
    "Media/Sounds/Voice/5.ogg",
    "Media/Sounds/Voice/6.ogg",
    "Media/Sounds/Voice/7.ogg",
    "Media/Sounds/Voice/8.ogg",
    "Media/Sounds/Voice/9.ogg",
    "Media/Sounds/Voice/10.ogg",
    "Media/Sounds/Voice/11.ogg",
    "Media/Sounds/Voice/12.ogg",
    "Media/Sounds/Voice/13.ogg",
    "Media/Sounds/Voice/14.ogg",
    "Media/Sounds/Voice/15.ogg",
    "Media/Sounds/Voice/16.ogg",
    "Media/Sounds/Voice/17.ogg",
    "Media/Sounds/Voice/18.ogg",
    "Media/Sounds/Voice/19.ogg",
    "Media/Sounds/Voice/20.ogg",
    "Media/Sounds/Voice/30.ogg",
    "Media/Sounds/Voice/40.ogg",
    "Media/Sounds/Voice/50.ogg",
    "Media/Sounds/Voice/60.ogg",
    "Media/Sounds/Voice/secs.ogg",
    "Media/Sounds/Voice/min.ogg",
    "Media/Sounds/Voice/mins.ogg",
    "Media/Sounds/Voice/point.ogg",
    "Media/Sounds/Voice/fuellow.ogg",
};

TEST(MediaCheck, EveryStartUpPictureHasItsSizeAndFrames) {
    for (const auto &row : kPictures) {
        SCOPED_TRACE(row.path);
        // Exact, case-sensitive name: the canonical spelling must exist without the fallback.
        ASSERT_TRUE(std::filesystem::is_regular_file(kData + row.path));
        Picture p;
        ASSERT_TRUE(Decode(row.path, p));
        if (row.w) {
            EXPECT_EQ(p.w, row.w);
        }
        if (row.h) {
            EXPECT_EQ(p.h, row.h);
        }
        if (row.fw && row.fh) {
            int cells = (p.w / row.fw) * (p.h / row.fh);
            EXPECT_GE(cells, row.frames);
        }
        EXPECT_GT(p.w, 0);
        EXPECT_GT(p.h, 0);
    }
}

TEST(MediaCheck, EverySoundAndFontOfTheStartUpIsShipped) {
    for (const char *rel : kOtherMedia) {
        SCOPED_TRACE(rel);
        EXPECT_TRUE(std::filesystem::is_regular_file(kData + rel));
        EXPECT_GT(std::filesystem::file_size(kData + rel), 0u);
    }
}

// A card's corner index sits in its own column, clear of the card's edge, and the pips and
// figure keep out of that column, so the rank and suit read at a glance when cards overlap.
TEST(MediaCheck, CardIndicesKeepClearOfTheEdgeAndThePips) {
    const char *const suits[] = {"club", "diamond", "heart", "spade"};
    for (int value = 2; value <= 14; ++value) {
        for (const char *suit : suits) {
            const std::string path = "Media/Casino/BlackJack/" + std::to_string(value) + "_" + suit + ".png";
            SCOPED_TRACE(path);
            Picture p;
            ASSERT_TRUE(Decode(path, p));
            ASSERT_EQ(p.w, 100);
            ASSERT_EQ(p.h, 150);
            const bool red = std::string(suit) == "diamond" || std::string(suit) == "heart";
            // Ink of the suit's colour; the card's grey outline and white face are not ink.
            const auto ink = [&](int x, int y) {
                const uint8_t *c = p.At(x, y);
                if (p.A(x, y) < 128)
                    return false;
                return red ? (c[0] > 150 && c[1] < 120 && c[2] < 120) : (c[0] + c[1] + c[2] < 3 * 90);
            };
            // The top-left index and its turned copy in the bottom-right corner.
            int indexLeft = 100, indexRight = -1, indexTop = 150;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 22; ++x)
                    if (ink(x, y)) {
                        indexLeft = std::min(indexLeft, x);
                        indexRight = std::max(indexRight, x);
                        indexTop = std::min(indexTop, y);
                    }
            ASSERT_GE(indexRight, 0) << "no index";
            EXPECT_GE(indexLeft, 4) << "index touches the left edge";
            EXPECT_GE(indexTop, 4) << "index touches the top edge";
            int mirroredRight = -1;
            for (int y = 100; y < 150; ++y)
                for (int x = 78; x < 100; ++x)
                    if (ink(x, y))
                        mirroredRight = std::max(mirroredRight, x);
            EXPECT_GE(mirroredRight, 0) << "no index in the bottom-right corner";
            EXPECT_LE(mirroredRight, 95) << "index touches the right edge";
            int inGap = 0;
            for (int y = 4; y < 146; ++y)
                for (int x : {22, 23, 24, 75, 76, 77})
                    inGap += ink(x, y) ? 1 : 0;
            EXPECT_EQ(inGap, 0) << "pips or figure run into the index columns";
        }
    }
}

// The loader makes exact magenta see-through in pictures without alpha; a stray pixel of
// it would punch a hole in a background.
TEST(MediaCheck, NoMaskColourInOpaquePictures) {
    for (const auto &row : kPictures) {
        Picture p;
        ASSERT_TRUE(Decode(row.path, p)) << row.path;
        if (p.alpha)
            continue;
        size_t holes = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint8_t *c = p.At(x, y);
                holes += (c[0] == 255 && c[1] == 0 && c[2] == 255);
            }
        EXPECT_EQ(holes, 0u) << row.path;
    }
}

// What the readers assume of the drawing inside the pictures.
TEST(MediaCheck, HandlesAndFramesLieOnTheArtwork) {
    // Race cars turn about (24, 17): it must be on the car, and the car must fill the frame's length.
    for (int team = 1; team <= 12; ++team)
        for (const char *v : {"a", "b"}) {
            std::string rel = "Media/Cars/Car_" + std::to_string(team) + v + ".png";
            Picture p;
            ASSERT_TRUE(Decode(rel, p)) << rel;
            EXPECT_EQ(p.A(24, 17), 255) << rel;
            EXPECT_GT(p.A(3, 17), 0) << rel << " rear wing";
            EXPECT_GT(p.A(45, 17), 0) << rel << " front wing";
        }

    Picture needle;
    ASSERT_TRUE(Decode("Media/Interface/Needle.png", needle));
    EXPECT_EQ(needle.A(15, 33), 255); // the pivot sits on the hub

    // Start lights: frame 0 is the whole dark gantry; frame n holds lamps 1..n lit, nothing else.
    Picture lights;
    ASSERT_TRUE(Decode("Media/Interface/Lights2.png", lights));
    auto lamp = [&](int frame, int light) { return lights.At(frame * 240 + 24 + 48 * light, 40); };
    for (int light = 0; light < 5; ++light) {
        const uint8_t *dark = lamp(0, light);
        EXPECT_EQ(dark[3], 255);
        EXPECT_LT(dark[0], 140) << "light " << light << " lit in the dark gantry";
    }
    for (int frame = 1; frame <= 5; ++frame)
        for (int light = 0; light < 5; ++light) {
            const uint8_t *px = lamp(frame, light);
            if (light < frame) {
                EXPECT_EQ(px[3], 255) << "frame " << frame << " light " << light;
                EXPECT_GT(px[0], 200) << "frame " << frame << " light " << light;
            } else {
                EXPECT_EQ(px[3], 0) << "frame " << frame << " light " << light;
            }
        }

    // Nine-slice frames: the edges and the centre are stretched along their length, so they
    // must not change along it. Combo boxes and menus are also cut at 5 pixels from their
    // top-left 15 x 15, so their rounding must end within 5 pixels. Flat frames also keep
    // each column unchanged down the middle band.
    struct Slice {
        const char *path;
        int from;
        bool flat;
    };
    for (const Slice &s : {Slice{"Skin/graphics/panel.png", 10, true}, Slice{"Skin/graphics/button.png", 10, false},
                           Slice{"Skin/graphics/combobox.png", 5, false}, Slice{"Skin/graphics/menu.png", 5, true},
                           Slice{"Skin/graphics/progress.png", 10, false}}) {
        Picture p;
        ASSERT_TRUE(Decode(s.path, p)) << s.path;
        int to = 30 - s.from;
        for (int y = 0; y < 30; ++y)
            for (int x = s.from; x < to; ++x)
                ASSERT_EQ(std::memcmp(p.At(x, y), p.At(s.from, y), 4), 0) << s.path << " at " << x << "," << y;
        if (!s.flat)
            continue;
        for (int x = 0; x < 30; ++x)
            for (int y = s.from; y < to; ++y)
                ASSERT_EQ(std::memcmp(p.At(x, y), p.At(x, s.from), 4), 0) << s.path << " at " << x << "," << y;
    }
}

std::string ReadAll(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures are committed together with the generator that draws them: redrawing the quick
// sets (everything but the full-screen scenes) must give the committed bytes exactly.
TEST(MediaCheck, CommittedPicturesAreWhatTheGeneratorDraws) {
    namespace fs = std::filesystem;
    fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path art = build / "tools/art/korvane_art";
    if (!fs::exists(art))
        GTEST_SKIP() << "the picture generator is not built in " << build;
    kvtest::TempFolder out;
    std::string cmd;
    cmd.append("'")
        .append(art.string())
        .append("' '")
        .append(out.Root())
        .append("' interface,cars,people,skin >/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(out.Root())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::string rel = fs::relative(entry.path(), out.Root()).string();
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(kData + rel)) << "data/" << rel << " is not what tools/art draws";
    }
    EXPECT_GT(files, 80);
}

} // namespace
