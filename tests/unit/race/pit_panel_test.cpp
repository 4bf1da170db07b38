// The pit-stop and car set-up panel draws the menu's state: the fuel in the tank and the
// chosen amount, the chosen tyres and KERS in their boxes, the selected row marked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "locale/locale.h"
#include "platform/recording_backend.h"
#include "race/draw/draw_pictures.h"
#include "race/hud/pit_panel.h"
#include "race/hud/race_panels.h"
#include "race/hud/start_lights.h"
#include "support/gl_fixture.h"
#include "support/test_race_options.h"
#include "track/track.h"

namespace {

using gfx::RecordedCall;

// Draws the pit panel into a recording display and checks the recorded calls instead of pixels:
// rectangles by place, size and colour, pictures by image pointer and position. SetUp puts one
// player's car and the shared track, screen size and picture globals in a known state. Each test
// then changes a few of those globals, clears the recorder, draws and reads the calls back.
// Clearing before a draw matters, because calls left from an earlier case could satisfy a later
// check. TearDown releases the globals, which would otherwise outlive the test.
class PitPanel : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        ResetCarState();
        ResetCarHooks();
        kvtest::SetTestRaceOptions();
        screenW = 800;
        screenH = 600;
        track = TTrack::CreateWithTileSet(nullptr);
        track->mode = CMODE_PITSTOP;
        TCar::list.emplace();
        auto car = std::make_shared<TCar>();
        car->controller = 1;
        // With 3.16 pixels to a unit of fuel, this tank gives a bar 79 wide, a width that differs
        // from the chosen amounts of 60 and 63.9 used below.
        car->fuel = 25.0f;
        TCar::list->push_back(car);
        SetUpRacePanels();
        img_TyreSoft = Picture(41, 20);
        img_TyreHard = Picture(41, 20);
        img_TyreWet = Picture(41, 20);
        img_TyreTread = Picture(78, 14);
        img_Kers = Picture(30, 30);
        // Only the KERS picture gets a middle handle, so it is placed by its centre. The tyre and
        // tread checks work with left edges instead.
        gfx::MidHandleImage(img_Kers);
    }
    // Each call makes a separate image, so its pointer alone tells which picture was drawn. The
    // uniform fill is not checked, but the size is, through the positions expected for centred
    // pictures.
    static gfx::ImageRef Picture(int w, int h) {
        return gfx::LoadImage(std::make_shared<gfx::Pixmap>(w, h, 0xFF808080u));
    }
    void TearDown() override {
        for (gfx::ImageRef *picture : {&img_TyreSoft, &img_TyreHard, &img_TyreWet, &img_TyreTread, &img_Kers})
            picture->reset();
        for (gfx::ImageRef &slice : imgRacePanel)
            slice.reset();
        track.reset();
        ResetCarState();
        ResetCarHooks();
        ResetRaceOptions();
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
    // Compares floats exactly, so an expected width has to be written with the same float
    // arithmetic as the drawn one, as in 3.16f * 60.0f. Blue and alpha are left out of the match.
    static bool Has(const std::vector<RecordedCall> &rects, float x, float y, float w, float h, int r, int g) {
        for (const RecordedCall &c : rects)
            if (c.x == x && c.y == y && c.w == w && c.h == h && c.state.r == r && c.state.g == g)
                return true;
        return false;
    }
};

TEST_F(PitPanel, TheRowsShowTheChoicesAndTheSelectedRowIsMarked) {
    // On 800 x 600 the panel's corner is (200, 45) and the centre column x = 400.
    struct Case {
        int op, tyre, kers;
        float boxX, boxY, boxW, boxH; // the selected row's marker
    };
    // Markers are in screen coordinates. Row 1 starts at 200 + 20 and 45 + 45. On the tyre row the
    // marker follows the choice: choice 3 is the column centred on 445, so its box of 90 starts at
    // 400.
    const Case cases[] = {
        {1, 1, 0, 220, 90, 360, 80},
        {2, 3, 0, 400, 220, 90, 90},
        {3, 1, 1, 420, 360, 160, 90},
        {4, 1, 0, 220, 460, 160, 75},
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
        // Both bars start at 242, two pixels inside the fuel frame at 240. A full 100 would be 316
        // wide and end at 558, two pixels short of the frame's right edge at 560.
        EXPECT_TRUE(Has(rects, 242, 127, 3.16f * 25.0f, 26, 150, 250)) << "the tank";
        EXPECT_TRUE(Has(rects, 242, 127, 3.16f * 60.0f, 26, 150, 250)) << "the chosen amount";
    }
}

TEST_F(PitPanel, TheRaceHudShowsItWhileTheMenuIsOpen) {
    track->pitstop_fuel = 60.0f;
    for (int mode : {CMODE_PITSTOP, CMODE_PAUSED}) {
        Recorder().ClearCalls();
        track->mode = mode;
        DrawTrackInfo(*track, StartLightsLinks{});
        // Comparing the two booleans checks both directions: the bar has to be there in the
        // pit-stop mode and absent when paused.
        EXPECT_EQ(Has(Rects(), 242, 127, 3.16f * 60.0f, 26, 150, 250), mode == CMODE_PITSTOP) << mode;
    }
}

TEST_F(PitPanel, NothingIsDrawnWithoutAPlayersCar) {
    // The list is emptied but still exists, so this is the case of a list with no car in it, not
    // of a missing list.
    TCar::list->clear();
    Recorder().ClearCalls();
    EXPECT_EQ(DrawPitPanel(), 0);
    EXPECT_TRUE(Recorder().Calls().empty());
}

TEST_F(PitPanel, FuelAndKersSwitchedOffAreDimmedButTheChoicesStayReadable) {
    // With the tyre row selected, the selection marker stays off the fuel and KERS rows whose
    // alphas are examined.
    track->pitstop_op = 2;
    track->pitstop_kers = 1;
    track->pitstop_fuel = 63.9f;
    struct Case {
        int fuel, kers;
        float fuelAlpha, kersAlpha;
    };
    for (const Case &c : {Case{1, 1, 1.0f, 1.0f}, Case{0, 0, 0.25f, 0.25f}}) {
        OpFuel = c.fuel;
        OpKers = c.kers;
        Recorder().ClearCalls();
        DrawPitPanel();
        const std::vector<RecordedCall> rects = Rects();
        for (const RecordedCall &r : rects) {
            if (r.x == 240 && r.y == 125 && r.w == 320) { // the fuel frame
                EXPECT_EQ(r.state.alpha, c.fuelAlpha);
            }
            if (r.x == 242 && r.w == 3.16f * 25.0f) { // the tank
                EXPECT_EQ(r.state.alpha, c.fuelAlpha);
            }
            if (r.x == 242 && r.w == 3.16f * 63.9f) { // the chosen amount, never dimmed further
                EXPECT_EQ(r.state.alpha, 0.5f);
            }
            if (r.x == 420 && r.y == 360) { // the KERS choice keeps its own alpha
                EXPECT_EQ(r.state.alpha, 0.5f);
            }
        }
        int kers = 0;
        for (const RecordedCall &call : Recorder().Calls()) {
            if (call.kind == RecordedCall::Kind::Image && call.image == img_Kers.get()) {
                ++kers;
                EXPECT_EQ(call.state.alpha, c.kersAlpha);
                EXPECT_EQ(call.y, 45.0f + 370.0f);
            }
        }
        // The picture is expected twice at the same height, and the count makes a missing or extra
        // one fail whatever its alpha.
        EXPECT_EQ(kers, 2);
    }
}

TEST_F(PitPanel, OnlyTheFittedSetShowsItsWear) {
    // Tread frames at the four column centres 265, 355, 445, 535; the fitted set's cover ends at 304.
    struct Case {
        float wear, cover;
    };
    // The cover grows as wear falls: 78 * (1 - 50 / 100) gives 39, while 100 leaves nothing to
    // cover. A wear of -20 is held at the full 78 and does not spill past the tread.
    for (const Case &c : {Case{100, 0}, Case{50, 39}, Case{0, 78}, Case{-20, 78}}) {
        TCar::list->front()->tyrewear = c.wear;
        Recorder().ClearCalls();
        DrawPitPanel();
        const std::vector<RecordedCall> rects = Rects();
        bool cover = false;
        for (const RecordedCall &r : rects)
            if (r.y == 280 && r.h == 14) {
                EXPECT_FALSE(cover) << "one cover only";
                cover = true;
                // The right edge is fixed at 265 + 39, so the cover spreads leftwards: at wear 50
                // it starts at 265, at wear 0 at 226.
                EXPECT_EQ(r.x + r.w, 304.0f);
                EXPECT_NEAR(r.w, c.cover, 1e-4) << c.wear;
                EXPECT_EQ(r.state.r, 0);
            }
        EXPECT_EQ(cover, c.cover > 0) << c.wear;
        for (float centre : {265.0f, 355.0f, 445.0f, 535.0f}) {
            EXPECT_TRUE(Has(rects, centre - 40, 279, 80, 16, 0, 0)) << centre;
        }
        std::vector<float> treads;
        for (const RecordedCall &call : Recorder().Calls())
            if (call.kind == RecordedCall::Kind::Image && call.image == img_TyreTread.get())
                treads.push_back(call.x);
        // Each tread is 78 wide, so its left edge is the column centre less 39, as 265 - 39 = 226.
        EXPECT_EQ(treads, (std::vector<float>{226, 316, 406, 496}));
    }
}

TEST_F(PitPanel, TheFittedTyreAndTheChoicesAreCentredOnTheirColumns) {
    struct Case {
        int tyretype;
        const gfx::ImageRef *current;
    };
    // Type 7 matches no picture: the first column stays empty and the three choices are still
    // drawn.
    for (const Case &c : {Case{0, &img_TyreSoft}, Case{1, &img_TyreHard}, Case{2, &img_TyreWet}, Case{7, nullptr}}) {
        TCar::list->front()->tyretype = c.tyretype;
        Recorder().ClearCalls();
        DrawPitPanel();
        std::vector<std::pair<const gfx::Image *, float>> tyres;
        for (const RecordedCall &call : Recorder().Calls())
            if (call.kind == RecordedCall::Kind::Image &&
                (call.image == img_TyreSoft.get() || call.image == img_TyreHard.get() ||
                 call.image == img_TyreWet.get())) {
                EXPECT_EQ(call.y, 45.0f + 210.0f);
                tyres.emplace_back(call.image, call.x);
            }
        // Pictures 41 wide: the left edge is the column centre less 20.
        std::vector<std::pair<const gfx::Image *, float>> want;
        if (c.current)
            want.emplace_back(c.current->get(), 245.0f);
        want.emplace_back(img_TyreHard.get(), 335.0f);
        want.emplace_back(img_TyreSoft.get(), 425.0f);
        want.emplace_back(img_TyreWet.get(), 515.0f);
        // The comparison includes draw order, fitted tyre first. A fitted type also appears among
        // the choices, so its picture is listed twice at different x.
        EXPECT_EQ(tyres, want) << c.tyretype;
    }
}

TEST_F(PitPanel, TheMenuStandsInTheMiddleAndItsControlsInTheCorner) {
    struct Case {
        int w, h;
        float x0, y0;
    };
    // The corner follows a centred block of 400 by 510: (1024 - 400) / 2 = 312 and (768 - 510) / 2
    // = 129.
    for (const Case &c : {Case{800, 600, 200, 45}, Case{1024, 768, 312, 129}}) {
        screenW = c.w;
        screenH = c.h;
        track->pitstop_op = 1;
        Recorder().ClearCalls();
        DrawPitPanel();
        const std::vector<RecordedCall> rects = Rects();
        EXPECT_TRUE(Has(rects, c.x0 + 20, c.y0 + 45, 360, 80, 128, 128)) << c.w;
        EXPECT_TRUE(Has(rects, c.x0 + 40, c.y0 + 80, 320, 30, 0, 0)) << c.w;
        // Panels by their top-left slice: the menu, then the controls box at its fixed place.
        std::vector<std::pair<float, float>> panels;
        for (const RecordedCall &call : Recorder().Calls())
            if (call.kind == RecordedCall::Kind::Image && call.image == imgRacePanel[0].get())
                panels.emplace_back(call.x, call.y);
        EXPECT_EQ(panels, (std::vector<std::pair<float, float>>{{c.x0, c.y0}, {20, 15}})) << c.w;
    }
}

TEST_F(PitPanel, TheTitleNamesTheSetUpOrTheStopAndOnlineTheSessionAhead) {
    struct Case {
        int status, netstatus, qualifying;
        const char *key;
        const char *suffix; // the session named after " - ", or none
    };
    // The session is added only on the grid with a nonzero netstatus. Netstatus 5 in a running
    // race still gives the plain title, even with qualifying set.
    const Case cases[] = {
        {CRACE_GRID, 0, 0, "Car Set Up", nullptr},      {CRACE_GRID, 3, 0, "Car Set Up", "Race"},
        {CRACE_GRID, 3, 1, "Car Set Up", "Qualifying"}, {CRACE_RUNNING, 5, 1, "Pit Stop", nullptr},
        {CRACE_PRACTICE, 0, 0, "Pit Stop", nullptr},
    };
    for (const Case &c : cases) {
        track->racestatus = c.status;
        // The hooks hold references into the local case table, so they may be called only while
        // this test body runs. TearDown resets them.
        GetCarHooks().netstatus = [&c] { return c.netstatus; };
        GetCarHooks().onlineQualifying = [&c] { return c.qualifying; };
        const std::string want = GetLocaleText(c.key) + (c.suffix ? " - " + GetLocaleText(c.suffix) : "");
        EXPECT_EQ(PitPanelTitle(), want) << c.status << " " << c.netstatus;
    }
}

} // namespace
