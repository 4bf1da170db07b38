// The player's race information: which panels each session state shows, where they and their
// texts stand on an 800 x 600 and a 1024 x 768 display, what the lap-time rows keep from frame
// to frame, the record star, the debug switch, and the hand-over to the results screen.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "car/car_hooks.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "race/hud/race_info.h"
#include "race/hud/race_panels.h"
#include "race/race_hooks.h"
#include "unit/race/draw_fixture.h"
#include "zel/gui.h"

namespace {

using gfx::RecordedCall;

// Checks the player's race panels by drawing a frame with DrawCarInfo, or the forecast alone with
// DrawForecast, and then reading the recorded draw calls, the kept hudTexts and the current
// screen. The inputs are the player's car, the shared track and the links struct, which tests
// change between frames. Texts, the last refresh and the forecast warning carry over from one
// frame to the next, so the order of frames within a test matters. ResetRaceInfoState gives a case
// a fresh start.
class RaceInfo : public drawtest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The texts' glyphs as the plain way draws them; the fast way draws each HUD text as one
        // kept picture, checked against these pixel for pixel on the display.
        gfx::SetDrawBatching(false);
        SetUpRacePanels();
        fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
        fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
        // The HUD's kept state is global, so it is cleared before the first frame as well as in
        // TearDown. A text left by an earlier test could otherwise pass for one drawn here.
        ResetRaceInfoState();
        hudLabels = {"Position: ", "Lap: ", "Lap Time:", "Best Lap:", "Last Lap:", "Record:", true};
        ResetRaceHooks();
        // Car code and panels read the same clock, so setting links.gameClock moves both. The
        // lambda reads the field at each call, which lets a test change the time between frames.
        GetCarHooks().gameClock = [this] { return links.gameClock; };
        // Must come after ResetRaceHooks, which would drop the counter again.
        GetRaceHooks().updateRaceInfoTable = [this] { ++refreshes; };
        img_RecordStar = drawtest::Picture(16, 16);
        track->totallaps = 10;
        track->timelimit = 60000;
        track->racestarttime = 0;
        // With the start at 0 and a limit of 60000 ms, a clock of 100000 puts qualifying 40
        // seconds past its end unless a test moves the start.
        links.gameClock = 100000;
        links.panelAlpha = 0.8f;
        // Matches the holder id 1 in the star test; the star depends on this id, not on the car's
        // race position.
        links.myDriverId = 1;
        player = &Car(1, 0, 0, 0, 0);
        player->position = 3;
    }
    void TearDown() override {
        // Batching, labels, hooks, fonts and pictures are shared by the whole test program, so
        // they are put back here before the base fixture takes down its own part.
        gfx::SetDrawBatching(true);
        ResetRaceInfoState();
        hudLabels = RaceInfoLabels{};
        ResetRaceHooks();
        zel_ResetToolkit();
        fnt_Small.reset();
        fnt_Medium.reset();
        img_RecordStar.reset();
        for (gfx::ImageRef &slice : imgRacePanel)
            slice.reset();
        DrawTest::TearDown();
    }
    // Call it before Frame: the expected panel positions are measured from the right and bottom
    // edges and from the middle of this size.
    void Size(int w, int h) {
        screenW = w;
        screenH = h;
    }
    // One frame of the panels; the calls it made.
    std::vector<RecordedCall> Frame() {
        ClearCalls();
        DrawCarInfo(*player, links);
        // Returned as a copy, so a test can keep one frame's calls while later ClearCalls and
        // draws refill the recorder.
        return Calls();
    }
    RaceInfoLinks links;
    TCar *player = nullptr;
    int refreshes = 0;
};

// The lap counter shows lapscomplete + 1 held between 0 and the 10 laps: 2 gives 3/10, -1 (before
// the line) gives 0/10, and 12 would give 13 but stays at 10/10. Practice has no position, so its
// single line stands at y 46, midway between the usual 34 and 58. On the grid the top panel is
// absent, while lap times and forecast remain.
TEST_F(RaceInfo, EachSessionStateShowsItsTopPanelAndTexts) {
    struct Case {
        int status;
        int lapscomplete;
        bool topPanel;
        const char *top1;
        const char *top2;
        float y1, y2;
    };
    // Qualifying: started at 0, one minute long, the clock at 100000: the time has run out.
    const Case cases[] = {
        {CRACE_RUNNING, 2, true, "Position: 3rd", "Lap: 3/10", 34, 58},
        {CRACE_RUNNING, -1, true, "Position: 3rd", "Lap: 0/10", 34, 58},
        {CRACE_RUNNING, 12, true, "Position: 3rd", "Lap: 10/10", 34, 58},
        {CRACE_PRACTICE, 0, true, "Lap: 1/10", "", 46, 0},
        {CRACE_QUALIFYING, 1, true, "Position: 3rd", "00:00:000", 34, 58},
        {CRACE_GRID, -1, false, "", "", 0, 0},
    };
    for (const auto &[w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        Size(w, h);
        const float cx = static_cast<float>(w / 2);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(w) + " state " + std::to_string(c.status) + " laps " +
                         std::to_string(c.lapscomplete));
            // Without this the grid case, which expects empty top texts, could still hold those of
            // the qualifying case before it.
            ResetRaceInfoState();
            track->racestatus = c.status;
            player->lapscomplete = c.lapscomplete;
            const std::vector<RecordedCall> frame = Frame();
            const auto panels = Panels(frame);
            // The top panel is centred: 85 is half of its width of 170. The other two keep 15
            // pixels from the right edge, as 235 - 220 and 75 - 60 both leave 15.
            const std::array<float, 4> top = {cx - 85, 15, 170, 60};
            const std::array<float, 4> times = {static_cast<float>(w - 235), 15, 220, 104};
            const std::array<float, 4> forecast = {static_cast<float>(w - 75), static_cast<float>(h - 75), 60, 60};
            using Panel = std::array<float, 4>;
            const std::vector<Panel> want =
                c.topPanel ? std::vector<Panel>{top, times, forecast} : std::vector<Panel>{times, forecast};
            // Compares the whole list, so an extra panel or a changed drawing order fails as well
            // as a wrong position.
            EXPECT_EQ(panels, want);
            // hudTexts holds what the panel meant to show, and HasText below checks that the
            // glyphs were really drawn at the anchor. HasText's last argument is the alignment: 0
            // starts at x, 1 centres on it, 2 ends there.
            EXPECT_EQ(hudTexts.top1, c.top1);
            EXPECT_EQ(hudTexts.top2, c.top2);
            if (c.status == CRACE_PRACTICE) {
                EXPECT_TRUE(HasText(frame, *fnt_Medium, c.top1, cx, c.y1, 1));
            } else if (c.topPanel) {
                EXPECT_TRUE(HasText(frame, *fnt_Medium, c.top1, cx, c.y1, 1));
                // The time left starts left of the middle; the lap counter is centred.
                const bool timeLeft = c.status == CRACE_QUALIFYING;
                EXPECT_TRUE(HasText(frame, *fnt_Medium, c.top2, timeLeft ? cx - 45 : cx, c.y2, timeLeft ? 0 : 1));
            }
            // Labels end at W - 132, values start at W - 134.
            const float right = static_cast<float>(w - 132);
            EXPECT_TRUE(HasText(frame, *fnt_Small, "Lap Time:", right, 30, 2));
            EXPECT_TRUE(HasText(frame, *fnt_Small, "Best Lap:", right, 54, 2));
            EXPECT_TRUE(HasText(frame, *fnt_Small, "Last Lap:", right, 78, 2));
            EXPECT_TRUE(HasText(frame, *fnt_Small, "Record:", right, 102, 2));
            EXPECT_TRUE(HasText(frame, *fnt_Medium, "00:00:000", right - 2, 102, 0)) << "no record yet";
        }
    }
}

// White and yellow labels get a dark rim of 24, green and red ones a light rim of 235. The rim is
// the same text drawn one pixel to the left, right and below.
TEST_F(RaceInfo, EachLapTimeTextHasARimThatStandsOutFromItsOwnColour) {
    Size(800, 600);
    track->racestatus = CRACE_RUNNING;
    const std::vector<RecordedCall> frame = Frame();
    // The colour the frame draws the text in at an anchor: the first glyph found there.
    const auto colourAt = [&](const std::string &text, float x, float y) {
        // This wipes the recorder, which is why the frame was copied beforehand. The text is then
        // drawn alone to learn where its first glyph lands, and the frame is searched for a glyph
        // with the same corner.
        ClearCalls();
        fnt_Small->Draw(text, x, y, 2, 1, 1.0f);
        const std::vector<RecordedCall> want = Calls();
        // Stays at -1 when no glyph lies there. No expected colour has that value, so a missing
        // text or rim fails the comparison.
        std::array<int, 3> colour{-1, -1, -1};
        for (const RecordedCall &call : frame)
            if (!want.empty() && call.kind == want[0].kind && call.quad[0].x == want[0].quad[0].x &&
                call.quad[0].y == want[0].quad[0].y) {
                colour = {call.state.r, call.state.g, call.state.b};
                break;
            }
        return colour;
    };
    struct Case {
        const char *label;
        float y;
        std::array<int, 3> text, rim;
    };
    const Case cases[] = {
        {"Lap Time:", 30, {255, 255, 255}, {24, 24, 24}},
        {"Best Lap:", 54, {0, 150, 0}, {235, 235, 235}},
        {"Last Lap:", 78, {205, 0, 0}, {235, 235, 235}},
        {"Record:", 102, {255, 255, 0}, {24, 24, 24}},
    };
    const float right = 800 - 132;
    for (const Case &c : cases) {
        EXPECT_EQ(colourAt(c.label, right, c.y), c.text) << c.label << ": its own colour kept";
        for (const auto &[dx, dy] : {std::pair{-1.0f, 0.0f}, std::pair{1.0f, 0.0f}, std::pair{0.0f, 1.0f}})
            EXPECT_EQ(colourAt(c.label, right + dx, c.y + dy), c.rim) << c.label << " rim at " << dx << "," << dy;
    }
}

// The running lap is the clock minus lapstarttime: 100000 - 90000 gives 00:10:000, and at 105000
// it gives 00:15:000.
TEST_F(RaceInfo, LapTimesKeepTheirTextsAndTheRunningLapStopsWhenPausedOffline) {
    track->racestatus = CRACE_RUNNING;
    player->lapscomplete = 3;
    player->lapstarttime = 90000;
    player->lastlaptime = 83456;
    player->bestlaptime = 81000;
    Frame();
    EXPECT_EQ(hudTexts.lapTime, "00:10:000");
    EXPECT_EQ(hudTexts.lastLap, "01:23:456");
    EXPECT_EQ(hudTexts.bestLap, "01:21:000");

    struct Case {
        int mode, netstatus;
        const char *lapTime;
    };
    // The frozen cases come first because the text keeps its last value. Once a case has moved it
    // to 15 seconds, a paused frame could no longer show 10.
    const Case cases[] = {
        {CMODE_PAUSED, 0, "00:10:000"}, // offline the lap stands still
        {CMODE_PITSTOP, 0, "00:10:000"},
        {CMODE_PAUSED, 5, "00:15:000"}, // online it runs on
        {CMODE_DRIVING, 0, "00:15:000"},
    };
    links.gameClock = 105000;
    for (const Case &c : cases) {
        track->mode = c.mode;
        links.netstatus = c.netstatus;
        player->lastlaptime = 0; // no value leaves the text as it was
        Frame();
        EXPECT_EQ(hudTexts.lapTime, c.lapTime) << c.mode << " " << c.netstatus;
        EXPECT_EQ(hudTexts.lastLap, "01:23:456");
    }
    // A new session's car, before the line, empties all three.
    player->lapscomplete = -1;
    // lapscomplete is -1 here, which is what separates a new car from the zero lap time above that
    // kept the old text.
    player->lapstarttime = 0;
    player->bestlaptime = 0;
    Frame();
    EXPECT_EQ(hudTexts.lapTime, "");
    EXPECT_EQ(hudTexts.lastLap, "");
    EXPECT_EQ(hudTexts.bestLap, "");
}

// Time left is start + limit - clock: 50000 + 60000 - 100000 leaves 10 seconds. A pause freezes
// only the text, not the clock, so on driving again it jumps to 6 seconds at 104000.
TEST_F(RaceInfo, QualifyingTimeLeftFreezesOutsideDriving) {
    track->racestatus = CRACE_QUALIFYING;
    track->racestarttime = 50000;
    Frame();
    EXPECT_EQ(hudTexts.top2, "00:10:000");
    track->mode = CMODE_PAUSED;
    links.gameClock = 104000;
    Frame();
    EXPECT_EQ(hudTexts.top2, "00:10:000");
    track->mode = CMODE_DRIVING;
    Frame();
    EXPECT_EQ(hudTexts.top2, "00:06:000");
}

// The star needs the holder to be the player's own id. A record of exactly 60000 ms shows no star
// even then, though its time is still written, and no record reads as zeros.
TEST_F(RaceInfo, TheStarShowsOnlyBesideTheRecordThePlayerHolds) {
    struct Case {
        int record, holder;
        bool star;
        const char *text;
    };
    const Case cases[] = {
        {61234, 1, true, "01:01:234"},
        {61234, 7, false, "01:01:234"},
        {60000, 1, false, "01:00:000"},
        {0, 0, false, "00:00:000"},
    };
    for (const auto &[w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        Size(w, h);
        for (const Case &c : cases) {
            track->laprecord = c.record;
            track->lapholder = c.holder;
            const std::vector<RecordedCall> frame = Frame();
            std::vector<RecordedCall> stars;
            for (const RecordedCall &call : frame)
                if (call.kind == RecordedCall::Kind::Image && call.image == img_RecordStar.get())
                    stars.push_back(call);
            ASSERT_EQ(stars.size(), c.star ? 1u : 0u) << c.record << " held by " << c.holder;
            if (c.star) {
                // Five pixels inside the lap-time panel, whose left edge is at w - 235.
                EXPECT_EQ(stars[0].x, static_cast<float>(w - 230));
                EXPECT_EQ(stars[0].y, 97.0f);
                EXPECT_FLOAT_EQ(stars[0].state.alpha, 0.8f) << "the panel's alpha";
            }
            EXPECT_TRUE(HasText(frame, *fnt_Medium, c.text, static_cast<float>(w - 134), 102, 0));
        }
    }
}

// In a race the player must be done, by laps or by damage of 100, and some car must have all 10
// laps. The player's own finish counts as that car, while a wrecked player waits for another.
// Practice needs only the player's laps.
TEST_F(RaceInfo, TheResultsScreenFollowsThePlayersFinishOnceACarHasFinished) {
    zel_CreateScreen("screen_race", "race");
    zel_CreateScreen("screen_raceinfo", "race");
    struct Case {
        const char *what;
        int status;
        int controller;
        int playerLaps;
        float damage;
        int otherLaps;
        bool results;
    };
    const Case cases[] = {
        {"the player finished the race", CRACE_RUNNING, 1, 10, 0, 5, true},
        {"the player still races", CRACE_RUNNING, 1, 9, 0, 10, false},
        {"wrecked, nobody finished yet", CRACE_RUNNING, 1, 4, 100, 9, false},
        {"wrecked, the leader finished", CRACE_RUNNING, 1, 4, 100, 10, true},
        {"a computer car is no player", CRACE_RUNNING, 0, 10, 0, 10, false},
        {"practice done", CRACE_PRACTICE, 1, 10, 0, 0, true},
    };
    TCar &other = Car(0, 0, 0, 0, 0);
    for (const Case &c : cases) {
        // Goes back to the race screen for each case, or the results screen opened by one case
        // would still be showing in the next.
        zel_SetScreen(std::string("screen_race"), 0);
        track->racestatus = c.status;
        player->controller = c.controller;
        player->lapscomplete = c.playerLaps;
        player->damage = c.damage;
        other.lapscomplete = c.otherLaps;
        refreshes = 0;
        // The clock stays at 100000 throughout, so the refresh time kept from an earlier case
        // could hold back the one expected here.
        ResetRaceInfoState();
        Frame();
        EXPECT_EQ(zel_ScreenName() == "screen_raceinfo", c.results) << c.what;
        // Practice has no table to refresh.
        EXPECT_EQ(refreshes, c.results && c.status == CRACE_RUNNING ? 1 : 0) << c.what;
    }
}

// The wait must exceed 500 ms since the last refresh: 100500 is exactly 500 after 100000 and does
// nothing, while 100501 refreshes. The count then starts from 100501, so 101001 is again too early
// and 101002 is not.
TEST_F(RaceInfo, TheResultsTableIsRefreshedAtMostEveryHalfSecond) {
    zel_CreateScreen("screen_raceinfo", "race");
    track->racestatus = CRACE_QUALIFYING; // over whether or not any car has all its laps
    track->racestarttime = 0;
    player->lapscomplete = 1;
    player->lastqualifyinglap = 0;
    const std::pair<int, int> frames[] = {{100000, 1}, {100400, 1}, {100500, 1}, {100501, 2}, {101001, 2}, {101002, 3}};
    for (const auto &[at, want] : frames) {
        links.gameClock = at;
        Frame();
        EXPECT_EQ(refreshes, want) << at;
    }
}

// The player has all 10 laps from the start, so only renderText = 0 in debug mode keeps the race
// screen. The first frame with the text back on hands over.
TEST_F(RaceInfo, TheDebugSwitchHidesThePanelsAndHoldsBackTheResults) {
    zel_CreateScreen("screen_race", "race");
    zel_CreateScreen("screen_raceinfo", "race");
    zel_SetScreen(std::string("screen_race"), 0);
    track->racestatus = CRACE_RUNNING;
    player->lapscomplete = 10;
    links.debugMode = 1;
    links.renderText = 0;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(zel_ScreenName(), "screen_race");
    links.renderText = 1;
    EXPECT_FALSE(Frame().empty());
    EXPECT_EQ(zel_ScreenName(), "screen_raceinfo");
}

TEST_F(RaceInfo, HoldingInfoShowsEveryCarsLabel) {
    // One car starts below the new value and the player's above it, so the call must set the value
    // outright, not just raise or lower it.
    Car(0, 0, 0, 0, 0).infoalpha = 0.3f;
    player->infoalpha = 5.0f;
    EXPECT_EQ(ResetMiniInfoAlphaAll(2.0f), 0);
    for (const TCarRef &car : *TCar::list)
        EXPECT_EQ(car->infoalpha, 2.0f);
    // An empty car list is valid input and returns 0 as well.
    TCar::list->clear();
    EXPECT_EQ(ResetMiniInfoAlphaAll(2.0f), 0);
}

// The code steps at 50 and 100 and takes the values 0, 1 and 3. The marker positions fit cloud *
// 40 / 150 cut to a whole number, with cloud held to 0..150: 4 gives 1.07, so 1, and 149 gives
// 39.7, so 39.
TEST_F(RaceInfo, ForecastCodesAndGaugeMarkersByCloudLevel) {
    struct Case {
        int cloud, code, marker;
    };
    const Case cases[] = {{-50, 0, 0}, {3, 0, 0},    {4, 0, 1},    {49, 0, 13},  {50, 1, 13},
                          {99, 1, 26}, {100, 3, 26}, {149, 3, 39}, {150, 3, 40}, {200, 3, 40}};
    for (const Case &c : cases) {
        links.cloud = c.cloud;
        ClearCalls();
        DrawForecast(*player, links);
        EXPECT_EQ(player->forecast, c.code) << c.cloud;
        EXPECT_EQ(ForecastMarker(c.cloud), c.marker) << c.cloud;
        // The marker's black box on the gauge at 800 x 600: X = 730, Y = 530.
        bool marker = false;
        for (const RecordedCall &call : Calls())
            marker |= call.kind == RecordedCall::Kind::Rect && call.x == 733.0f + static_cast<float>(c.marker) &&
                      call.y == 569.0f && call.w == 3.0f && call.h == 8.0f;
        EXPECT_TRUE(marker) << c.cloud;
    }
}

// Only a direct change between codes 1 and 3 warns, in either direction. Going from 70 to 0, from
// 0 to 120 or from 120 to 10 passes through code 0 and stays silent.
TEST_F(RaceInfo, ASwingBetweenCloudAndRainWarnsOnceAndBlinksForFiveSeconds) {
    int warnings = 0;
    links.playWarning = [&warnings] { ++warnings; };
    track->racestarttime = 0;
    struct Frame {
        int at, cloud, warningsSoFar;
        bool red;
    };
    // The blink follows the clock's seconds: red in the first half of each second.
    const Frame frames[] = {
        {100000, 60, 0, false},  {100100, 120, 1, true}, {100600, 120, 1, false}, {101200, 120, 1, true},
        {103000, 70, 2, true},   {107400, 70, 2, true},  {108100, 70, 2, false},  {109000, 0, 2, false},
        {109100, 120, 2, false}, {109200, 10, 2, false},
    };
    for (const Frame &f : frames) {
        // The frames build on each other, as each compares its cloud with the one before. The
        // swing at 103000 starts a new five seconds, so 107400 (4.4 s later) still blinks, but
        // 108100 (5.1 s later) is white although it lies in the first half of its second.
        links.gameClock = f.at;
        links.cloud = f.cloud;
        ClearCalls();
        DrawForecast(*player, links);
        EXPECT_EQ(warnings, f.warningsSoFar) << f.at;
        const auto panel = DrawsOf(imgRacePanel[0]);
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_EQ(panel[0].state.r, 255);
        EXPECT_EQ(panel[0].state.g, f.red ? 0 : 255) << f.at;
        EXPECT_EQ(panel[0].state.b, f.red ? 0 : 255) << f.at;
    }
    // In the first five seconds after the start a swing still sounds, but the panel stays white.
    track->racestarttime = 110000;
    links.gameClock = 110100;
    // The last frame left code 0, so this draw first sets code 1 in silence; the 120 that follows
    // is then a true swing and the third warning.
    links.cloud = 60;
    DrawForecast(*player, links);
    links.cloud = 120;
    ClearCalls();
    DrawForecast(*player, links);
    EXPECT_EQ(warnings, 3);
    // 200 ms into its second and 2.1 s after the warning, this would be a red moment, but it is
    // only 2.2 s after the start.
    links.gameClock = 112200;
    ClearCalls();
    DrawForecast(*player, links);
    EXPECT_EQ(DrawsOf(imgRacePanel[0]).at(0).state.g, 255);
}

// The arrow is three black lines stepping away from the marker's centre. At cloud 50 the marker is
// 13, so the centre is 730 + 4 + 13 = 747 and the lines run 748 to 750 or 746 to 744. There is no
// arrow when the cloud stands still, at 150 going up, or at 1 and below going down.
TEST_F(RaceInfo, TheDriftArrowPointsTheWayTheCloudsMove) {
    struct Case {
        int cloud, cloudinc;
        std::vector<float> blackLines; // x of the black arrow lines, after the marker's centre
    };
    // X = 730; the marker's centre line is at X + 4 + m.
    const Case cases[] = {
        {50, 1, {748, 749, 750}},
        {50, -1, {746, 745, 744}},
        {50, 0, {}},
        {150, 1, {}},
        {149, 1, {774, 775, 776}},
        {1, -1, {}},
        {-20, -1, {}},
        {2, -1, {733, 732, 731}},
    };
    for (const Case &c : cases) {
        links.cloud = c.cloud;
        links.cloudinc = c.cloudinc;
        ClearCalls();
        DrawForecast(*player, links);
        std::vector<float> black;
        int lines = 0;
        for (const RecordedCall &call : Calls()) {
            if (call.kind != RecordedCall::Kind::Line)
                continue;
            ++lines;
            if (call.state.r == 0)
                black.push_back(call.x);
        }
        // Compared in drawing order, so the lines must run outward from the centre.
        EXPECT_EQ(black, c.blackLines) << c.cloud << " " << c.cloudinc;
        // One line that is not black is always there; an arrow adds five more, three of them
        // black.
        EXPECT_EQ(lines, c.blackLines.empty() ? 1 : 6) << c.cloud << " " << c.cloudinc;
    }
}

} // namespace
