// The start screen's quick-race button, as a new player meets it: the quick-race database made
// from the template, a full grid on the first season track in the car set-up menu, and back to
// the start screen when the session ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/database.h"
#include "career/database_values.h"
#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"

namespace {

class QuickRaceStart : public kvtest::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        gfx::SetBackend(std::make_unique<gfx::RecordingBackend>());
    }
    void TearDown() override {
        gfx::SetBackend(nullptr);
        StartupTest::TearDown();
    }
};

TEST_F(QuickRaceStart, TheStartScreensButtonRacesTheFirstSeasonTrackAndReturnsToTheStartScreen) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });
    ASSERT_EQ(RunStartupBody(), 0);
    GetSessionHooks().setUpStartScreen();

    struct Seen {
        size_t cars = 0;
        int humans = 0;
        int mode = -1, racestatus = -1, trackId = -1, laps = -1;
        std::string database;
        int me = 0;
    } seen;
    GetStarterHooks().raceEngine = [&seen] {
        seen.cars = TCar::list->size();
        for (const TCarRef &car : *TCar::list)
            seen.humans += car->controller == 1 ? 1 : 0;
        seen.mode = track->mode;
        seen.racestatus = track->racestatus;
        seen.trackId = track->id;
        seen.laps = track->totallaps;
        seen.database = db.Path();
        seen.me = gMyDriverId;
        track->laprecord = 71234; // a record set during the race
        return QuitSession();
    };

    ASSERT_NE(btn_QuickRace, nullptr);
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_QuickRace, 0, 0, 0);
    EXPECT_FALSE(GetSessionHooks().frontEndEvents());

    EXPECT_EQ(seen.cars, 24u) << "one car per seated driver of the template";
    EXPECT_EQ(seen.humans, 1);
    EXPECT_EQ(seen.mode, CMODE_PITSTOP) << "the race starts in the car set-up menu";
    EXPECT_EQ(seen.racestatus, CRACE_GRID);
    EXPECT_EQ(seen.trackId, 1) << "the first season track keeps its week as its id";
    EXPECT_GT(seen.laps, 0);
    EXPECT_EQ(seen.database, UserFolder() + "Save/QuickRace.db");
    EXPECT_EQ(seen.me, 1) << "the quick-race database's first driver";

    // The session is over: cars released, the database closed, the start screen shown.
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_FALSE(db.IsOpen());
    ASSERT_NE(zel_GUI::gCurrentScreen, nullptr);
    EXPECT_EQ(zel_GUI::gCurrentScreen->GetName(), "screen_start");
    EXPECT_EQ(gQuickRace, 1);
    // The quick-race database keeps the track record of its stock track.
    ASSERT_EQ(db.Open(UserFolder() + "Save/QuickRace.db"), SQLITE_OK);
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 1), 71234);
    db.Close();
}

} // namespace
