#pragma once
// The race view on a recording display: the car sandbox with a small track of pictures made in
// memory (plain tiles, a garage, objects, minimap pictures), the camera at rest, the display
// size given by the test and every drawing hook back on its stand-in.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/recording_backend.h"
#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "race/draw/overlay_flags.h"
#include "support/gl_fixture.h"
#include "unit/car/car_media_fixture.h"

namespace drawtest {

inline gfx::ImageRef Picture(int w, int h, int frames = 1) {
    if (frames == 1) {
        return gfx::LoadImage(std::make_shared<gfx::Pixmap>(w, h, 0xFF808080u));
    }
    return gfx::LoadAnimImage(std::make_shared<gfx::Pixmap>(w * frames, h, 0xFF808080u), w, h, 0, frames);
}

inline TTile Tile(int id, const std::string &name, int w, int h, bool mini = false) {
    TTile t;
    t.id = id;
    t.name = name;
    t.img = Picture(w, h);
    if (mini) {
        t.imgmini = Picture(w / 16, h / 16);
    }
    return t;
}

class DrawTest : public cartest::CarMediaTest {
protected:
    void SetUp() override {
        CarMediaTest::SetUp();
        auto recorder = std::make_unique<gfx::RecordingBackend>();
        recorder_ = recorder.get();
        gfx::SetBackend(std::move(recorder));
        ASSERT_TRUE(gfx::OpenDisplay(800, 600));
        kvtest::ResetDrawState(800, 600);
        ResetDrawHooks();
        ResetCameraState();
        ResetOverlayFlags();
        savedW_ = screenW;
        savedH_ = screenH;
        screenW = 800;
        screenH = 600;
        originx = originy = 0.0f;

        // Base: 0 the background, 1 a plain cell. Track: 0 a road cell (with a minimap picture),
        // 1 two cells wide, 2 a road cell without a minimap picture, 3 the first garage.
        auto set = std::make_unique<TTileSet>();
        set->basetile_array.push_back(Tile(0, "Base_01.png", 256, 256));
        set->basetile_array.push_back(Tile(1, "Base_02.png", 256, 256));
        set->tracktile_array.push_back(Tile(0, "Track_01.png", 256, 256, true));
        set->tracktile_array.push_back(Tile(1, "Track_02.png", 512, 256, true));
        set->tracktile_array.push_back(Tile(2, "Track_03.png", 256, 256));
        set->tracktile_array.push_back(Tile(3, "Track_18.png", 256, 256, true));
        for (int i = 0; i < 62; ++i) {
            set->objecttile_array.push_back(Tile(i, "Object_" + std::to_string(i) + ".png", 64, 64));
        }
        track = TTrack::CreateWithTileSet(std::move(set));
        track->racestatus = CRACE_RUNNING;
        track->racestarttime = -100000;
        track->mode = CMODE_DRIVING;
        img_HiLite = Picture(64, 64);
        gfx::MidHandleImage(img_HiLite);
    }
    void TearDown() override {
        ResetRaceDrawState();
        ResetDrawHooks();
        ResetOverlayFlags();
        originx = originy = 0.0f;
        screenW = savedW_;
        screenH = savedH_;
        CarMediaTest::TearDown();
        gfx::SetBackend(nullptr);
        kvtest::ResetDrawState(0, 0);
    }

    // A car with a 48 x 34 picture turned about its middle, before and after the latest step.
    TCar &Car(int controller, float oldx, float oldy, float x, float y) {
        TCar &car = AddCar(controller, x, y);
        car.oldx = oldx;
        car.oldy = oldy;
        SetCarPicture(car, Picture(48, 34));
        gfx::MidHandleImage(LookOf(car).picture);
        return car;
    }

    void SetCell(int level, int c, int r, int id, int rotation = 0) {
        TTileData &cell = track->tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
        cell.id = id;
        cell.rotation = rotation;
    }

    const std::vector<gfx::RecordedCall> &Calls() const { return recorder_->Calls(); }
    void ClearCalls() { recorder_->ClearCalls(); }
    // The recorded pictures drawn of one image, in order.
    std::vector<gfx::RecordedCall> DrawsOf(const gfx::ImageRef &img) const {
        std::vector<gfx::RecordedCall> out;
        for (const gfx::RecordedCall &call : Calls()) {
            if (call.kind == gfx::RecordedCall::Kind::Image && call.image == img.get()) {
                out.push_back(call);
            }
        }
        return out;
    }

    // The panels drawn, by the top-left and bottom-right slices of the nine: x, y, w, h.
    std::vector<std::array<float, 4>> Panels(const std::vector<gfx::RecordedCall> &calls) const {
        std::vector<std::array<float, 4>> panels;
        const gfx::RecordedCall *corner = nullptr;
        for (const gfx::RecordedCall &c : calls) {
            if (c.kind != gfx::RecordedCall::Kind::Image)
                continue;
            if (c.image == imgRacePanel[0].get())
                corner = &c;
            if (c.image == imgRacePanel[8].get() && corner)
                panels.push_back({corner->x, corner->y, c.x + 10 - corner->x, c.y + 10 - corner->y});
        }
        return panels;
    }

    // Whether the text stands in the frame, drawn by that font at that anchor and alignment:
    // the font draws it once more and its glyphs are looked for in the frame, in order.
    bool HasText(const std::vector<gfx::RecordedCall> &frame, TFontText &font, const std::string &text, float x,
                 float y, int halign) {
        ClearCalls();
        font.Draw(text, x, y, halign, 1, 1.0f);
        const std::vector<gfx::RecordedCall> want = Calls();
        if (want.empty())
            return false;
        for (size_t start = 0; start + want.size() <= frame.size(); ++start) {
            bool same = true;
            for (size_t i = 0; i < want.size() && same; ++i) {
                const gfx::RecordedCall &a = frame[start + i];
                const gfx::RecordedCall &b = want[i];
                same = a.kind == b.kind && a.quad[0].x == b.quad[0].x && a.quad[0].y == b.quad[0].y &&
                       a.quad[2].x == b.quad[2].x && a.quad[2].y == b.quad[2].y;
            }
            if (same)
                return true;
        }
        return false;
    }

    gfx::RecordingBackend *recorder_ = nullptr;
    int savedW_ = 0, savedH_ = 0;
};

} // namespace drawtest
