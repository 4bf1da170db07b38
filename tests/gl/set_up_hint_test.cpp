// The car set-up menu's one-time hint on a real display: an on-screen message over the open
// panel that grows while it shows. Its letters must keep clear of the tyres' gauges above it and
// of the "KERS (Boost)" label below it, from its first frame to its largest.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "config/config_hooks.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "race/hud/pit_panel.h"
#include "race/hud/race_panels.h"
#include "race/hud/screen_message.h"
#include "support/gl_fixture.h"
#include "support/test_race_options.h"
#include "track/track.h"

namespace {

constexpr int kClearRows = 4;

class SetUpHint : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped())
            return;
        fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
        fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
        ASSERT_TRUE(fnt_Small->fnt && fnt_Medium->fnt) << "the built-in fonts did not load";
        screenW = kWidth;
        screenH = kHeight;
        ResetCarHooks();
        ResetConfigHooks();
        kvtest::SetTestRaceOptions();
        GetConfigHooks().gameClock = [this] { return clock; };
        track = TTrack::CreateWithTileSet(nullptr);
        track->mode = CMODE_PITSTOP;
        track->racestatus = CRACE_GRID;
        // No row marked: the marker pulses with the clock and would differ from draw to draw.
        track->pitstop_op = 0;
        track->pitstop_tyre = 1;
        track->pitstop_kers = 0;
        TCar::list.emplace();
        car = std::make_shared<TCar>();
        car->controller = 1;
        car->fuel = 25.0f;
        car->tyrewear = 100.0f;
        car->mydriver = std::make_shared<TDriver>();
        TCar::list->push_back(car);
        // The tread a worn set's cover eats into.
        img_TyreTread = gfx::LoadImage(std::make_shared<gfx::Pixmap>(78, 14, 0xFF808080u));
    }
    void TearDown() override {
        TScreenMessage::ClearAll();
        img_TyreTread.reset();
        TCar::list.reset();
        car.reset();
        track.reset();
        ResetCarHooks();
        ResetConfigHooks();
        ResetRaceOptions();
        fnt_Small.reset();
        fnt_Medium.reset();
    }

    // The panel alone on black.
    gfx::PixmapRef Panel() {
        gfx::SetClsColour(0, 0, 0);
        gfx::Cls();
        DrawPitPanel();
        return gfx::GrabPixmap(0, 0, kWidth, kHeight);
    }

    // The rows in which the two pictures differ between the columns given.
    static std::vector<int> RowsThatDiffer(const gfx::Pixmap &a, const gfx::Pixmap &b, int left, int right) {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x)
                if ((a.ReadPixel(x, y) & 0xFFFFFFu) != (b.ReadPixel(x, y) & 0xFFFFFFu)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }

    std::shared_ptr<TCar> car;
    int clock = 100000;
};

TEST_F(SetUpHint, TheHintsLettersStayBetweenTheTyreGaugesAndTheKersLabelWhileItGrows) {
    // The KERS label's letters: what changes in the label's columns above the choice boxes when
    // KERS is switched off and the row is dimmed.
    const int cx = kWidth / 2, y0 = kHeight / 2 - 255;
    OpKers = 1;
    const gfx::PixmapRef bright = Panel();
    OpKers = 0;
    const gfx::PixmapRef dimmed = Panel();
    std::vector<int> label;
    for (int y : RowsThatDiffer(*bright, *dimmed, cx - 60, cx + 60))
        if (y < y0 + 315)
            label.push_back(y);
    ASSERT_FALSE(label.empty());
    // The gauges' tread: what a worn set covers.
    car->tyrewear = 0.0f;
    const gfx::PixmapRef worn = Panel();
    const std::vector<int> gauges = RowsThatDiffer(*dimmed, *worn, 0, kWidth);
    ASSERT_FALSE(gauges.empty());

    // Faded in, growing, fading out, nearly gone at half as large again.
    for (const int shown : {1250, 2500, 3750, 4500, 4900}) {
        TScreenMessage::ClearAll();
        clock = 100000;
        TScreenMessage::Create(0, PitPanelHintY(), "Use the control keys to set the fuel level and the tyre type.",
                               nullptr, 5000, 1, 1);
        clock += shown;
        // On the panel's grey, where the letters' dark shadow shows as well as their face.
        gfx::SetClsColour(164, 164, 164);
        gfx::Cls();
        TScreenMessage::DrawAll();
        const gfx::PixmapRef hint = gfx::GrabPixmap(0, 0, kWidth, kHeight);
        gfx::Cls();
        const gfx::PixmapRef empty = gfx::GrabPixmap(0, 0, kWidth, kHeight);
        const std::vector<int> letters = RowsThatDiffer(*hint, *empty, 0, kWidth);
        ASSERT_FALSE(letters.empty()) << shown << " ms";
        // A few rows of bare panel on either side, so the hint reads apart from both: at half the
        // screen height its shadow came down to the row above the label's letters.
        EXPECT_GE(letters.front() - gauges.back(), kClearRows) << shown << " ms: the hint runs into the gauges";
        EXPECT_GE(label.front() - letters.back(), kClearRows) << shown << " ms: the hint runs into the label";
    }
}

} // namespace
