// The start-up body installs every hook: after a start none still answers with its stand-in, and
// the installed calls reach their owners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_sounds_out.h"
#include "car/surroundings/car_sound_player.h"
#include "career/career_hooks.h"
#include "career/season/hub_gadgets.h"
#include "career/season/profile_drawing.h"
#include "casino/casino_hooks.h"
#include "casino/casino_screens.h"
#include "config/config_hooks.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "online/online.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/recording_backend.h"
#include "race/race_hooks.h"
#include "race/race_sound_player.h"
#include "race/race_sounds_out.h"
#include "race/session/game_clock.h"
#include "race/session/session_hooks.h"
#include "race/session/weather.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "startup/wiring.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

class Wiring : public kvtest::RecordingStartupTest {
protected:
    void TearDown() override {
        gDebugMode = 0;
        RecordingStartupTest::TearDown();
    }
};

TEST_F(Wiring, AStartInstallsEveryHook) {
    ResetHooks();
    // The debug switch turns the log on, so a stand-in called during the start would show.
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\ndebug=1\r\n");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_EQ(HooksOnStandIns(), std::vector<std::string>{});
    ASSERT_TRUE(sys::LoggingOn());
    EXPECT_EQ(sys::LogCapture().find("not wired"), std::string::npos) << "every call of the start is installed first";
    // The installed calls reach their owners.
    ASSERT_TRUE(imgCash);
    EXPECT_EQ(GetCareerHooks().cashImage(), imgCash);
    ASSERT_TRUE(TTrack::weather) << "the track made at start-up carries the session weather";
    TTrack::weather->cloud = 150;
    GetTrackHooks().setUpWeather(*TTrack::weather, 3);
    EXPECT_EQ(TTrack::weather->cloud, 1) << "a sunny climate clears the sky";
    TTrack::weather->wetness = 0.5f;
    EXPECT_EQ(GetCarHooks().wetness(), 0.5f);
    EXPECT_EQ(GetCarHooks().raining(), 0);
    TOnline::netstatus = 1;
    EXPECT_EQ(GetTrackHooks().netstatus(), 1);
    EXPECT_EQ(GetCarHooks().netstatus(), 1);
    TOnline::netstatus = 0;
    // One game clock for all: what the loops set is what the cars, the track and the credits read.
    gMillisecs = 123456;
    EXPECT_EQ(GetCarHooks().gameClock(), 123456);
    EXPECT_EQ(GetTrackHooks().gameClock(), 123456);
    EXPECT_EQ(GetConfigHooks().gameClock(), 123456);
    // The cars feel the surface under them: the installed call carries it into the last step's.
    TCar probe;
    probe.oldterrain = -1;
    GetCarHooks().updateTerrain(probe);
    EXPECT_EQ(probe.oldterrain, probe.terrain);
    // The cars and the race rules are heard through the media layer's players, not the silent
    // stand-ins a headless race keeps.
    EXPECT_EQ(&GetCarSoundsOut(), static_cast<CarSoundsOut *>(&TheCarSoundPlayer()));
    EXPECT_EQ(&GetRaceSoundsOut(), static_cast<RaceSoundsOut *>(&TheRaceSoundPlayer()));
    // The player's service runs at the speed of his pit crew's relationship.
    gRelPitCrew = 64;
    EXPECT_EQ(GetRaceHooks().pitCrew(), 64.0f);
    // Free spending in debug mode follows the left Control key.
    input::TestFeed().KeyPress(VKEY_LCONTROL);
    input::PollSystem();
    EXPECT_TRUE(GetCareerHooks().freeSpendingKeyHeld());
    input::TestFeed().KeyRelease(VKEY_LCONTROL);
    input::PollSystem();
    EXPECT_FALSE(GetCareerHooks().freeSpendingKeyHeld());
    // The front-end loop draws each screen over its own background and hands the front end its
    // events: the exit button asks to leave at once, anything else is drained.
    const struct {
        const char *screen;
        const gfx::ImageRef &picture;
    } backgrounds[] = {
        {"screen_home", img_Bg_Home},
        {"screen_finances", img_Bg_Finances},
        {"screen_leaderboards", img_Bg_Tracks},
        {"screen_team", img_Bg_Teams},
        {"screen_casino", imgBg_Casino},
        {"screen_roulette", imgBg_Felt},
        {"screen_blackjack", imgBg_FeltBlue},
        {"screen_news", img_Bg},
        {"screen_options", img_Bg},
    };
    for (const auto &b : backgrounds) {
        SCOPED_TRACE(b.screen);
        ASSERT_TRUE(b.picture) << "loaded at start-up";
        EXPECT_EQ(FrontEndBackgroundFor(b.screen), b.picture);
    }
    EXPECT_NE(img_Bg_Home, img_Bg);
    // The casino's day follows the navigation bar's casino button; its table waits on the box.
    ASSERT_NE(btn_NavBar_Casino, nullptr);
    EXPECT_TRUE(GetCasinoHooks().freeTimeAvailable());
    btn_NavBar_Casino->gAlpha = 0.5f;
    EXPECT_FALSE(GetCasinoHooks().freeTimeAvailable());
    btn_NavBar_Casino->gAlpha = 1.0f;
    bMessageBoxIsUp = 1;
    EXPECT_TRUE(GetCasinoHooks().messageBoxUp());
    bMessageBoxIsUp = 0;
    ASSERT_NE(btn_ExitGame, nullptr);
    // In debug mode the online button only says that online play is off.
    gDebugMode = 1;
    std::vector<std::string> told;
    TOnline::tell = [&told](const std::string &key, const std::string &) { told.push_back(key); };
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_Online, 0, 0, 0);
    EXPECT_FALSE(GetSessionHooks().frontEndEvents());
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_Online, 0, 0, 0);
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_ExitGame, 0, 0, 0);
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_Options, 0, 0, 0);
    EXPECT_TRUE(GetSessionHooks().frontEndEvents());
    EXPECT_EQ(zel_EventQueueSize(), 1) << "the events behind the exit button are never handled";
    EXPECT_EQ(told, std::vector<std::string>(2, "CMESSAGE_ONLINEDEBUGMODE"));
    RestoreOnlinePrompts();
    zel_ResetEvents();
    // The front-end loop opens on the front end's start screen.
    zel_SetScreen(std::string("screen_settings"), 1);
    GetSessionHooks().setUpStartScreen();
    ASSERT_NE(zel_GUI::gCurrentScreen, nullptr);
    EXPECT_EQ(zel_GUI::gCurrentScreen->GetName(), "screen_start");
}

} // namespace
