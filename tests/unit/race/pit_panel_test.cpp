// The pit-stop and car set-up panel draws the menu's state: the fuel in the tank and the
// chosen amount, the chosen tyres and KERS in their boxes, the selected row marked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "config/display.h"
#include "platform/recording_backend.h"
#include "race/hud/pit_panel.h"
#include "support/gl_fixture.h"
#include "track/track.h"

namespace {

using gfx::RecordedCall;

class PitPanel : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        ResetCarState();
        ResetCarHooks();
        GetCarHooks().options = [this] { return options; };
        screenW = 800;
        screenH = 600;
        track = TTrack::CreateWithTileSet(nullptr);
        track->mode = CMODE_PITSTOP;
        TCar::list.emplace();
        auto car = std::make_shared<TCar>();
        car->controller = 1;
        car->fuel = 25.0f;
        TCar::list->push_back(car);
    }
    void TearDown() override {
        track.reset();
        ResetCarState();
        ResetCarHooks();
        RecordingDisplayTest::TearDown();
    }
    // The filled rectangles drawn, as x, y, w, h with their colour.
    std::vector<RecordedCall> Rects() {
        std::vector<RecordedCall> rects;
        for (const RecordedCall &call : Recorder().Calls())
            if (call.kind == RecordedCall::Kind::Rect)
                rects.push_back(call);
        return rects;
    }
    static bool Has(const std::vector<RecordedCall> &rects, float x, float y, float w, float h, int r, int g) {
        for (const RecordedCall &c : rects)
            if (c.x == x && c.y == y && c.w == w && c.h == h && c.state.r == r && c.state.g == g)
                return true;
        return false;
    }
    CarOptions options;
};

TEST_F(PitPanel, TheRowsShowTheChoicesAndTheSelectedRowIsMarked) {
    // On 800 x 600 the panel's corner is (200, 45) and the centre column x = 400.
    struct Case {
        int op, tyre, kers;
        float boxX, boxY, boxW, boxH; // the selected row's marker
    };
    const Case cases[] = {
        {1, 1, 0, 220, 90, 360, 80},
        {2, 3, 0, 400, 220, 90, 90},
        {3, 1, 1, 400, 365, 150, 70},
        {4, 1, 0, 230, 470, 160, 50},
    };
    for (const Case &c : cases) {
        Recorder().ClearCalls();
        track->pitstop_op = c.op;
        track->pitstop_tyre = c.tyre;
        track->pitstop_kers = c.kers;
        track->pitstop_fuel = 60.0f;
        EXPECT_EQ(DrawPitPanel(), 0);
        const std::vector<RecordedCall> rects = Rects();
        EXPECT_TRUE(Has(rects, c.boxX, c.boxY, c.boxW, c.boxH, 128, 128)) << "row " << c.op;
        EXPECT_TRUE(Has(rects, 242, 127, 3.16f * 25.0f, 26, 150, 250)) << "the tank";
        EXPECT_TRUE(Has(rects, 242, 127, 3.16f * 60.0f, 26, 150, 250)) << "the chosen amount";
    }
}

TEST_F(PitPanel, NothingIsDrawnWithoutAPlayersCar) {
    TCar::list->clear();
    Recorder().ClearCalls();
    EXPECT_EQ(DrawPitPanel(), 0);
    EXPECT_TRUE(Recorder().Calls().empty());
}

} // namespace
