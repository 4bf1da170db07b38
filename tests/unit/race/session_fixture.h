#pragma once
// A session sandbox: a career save (the template database with the player's driver 21 seated
// in the last-but-one team and the save's own tables) or the template itself for quick races;
// the track object, the calendar, the race loop and the screens replaced by recorders; a seeded
// random source.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/save_schema.h"
#include "career/season/calendar.h"
#include "career/season/race_news.h"
#include "career/season/relationships.h"
#include "career/season/season_state.h"
#include "config/config_hooks.h"
#include "config/control_codes.h"
#include "config/interface_sounds.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "race/race_hooks.h"
#include "race/session/pit_menu.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "support/test_race_options.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "unit/career/career_fixture.h"

namespace sessiontest {

// The race rules' orders as far as the session code relies on them: 3 result, 4 race (the
// places the test gives), 5 qualifying.
inline int OrderKey(const TCar &car, int sortby, int &second, int &third) {
    const int unset = 999999999 + car.position;
    second = third = 0;
    if (sortby == 3) {
        second = car.mydriver->iwaslapped;
        third = car.mydriver->lastracetime > 0 ? car.mydriver->lastracetime : unset;
        return -car.lapscomplete;
    }
    if (sortby == 5)
        return car.bestlaptime > 0 ? car.bestlaptime : unset;
    return car.position;
}

inline int CompareCars(const TCar &a, const TCar &b) {
    int a2, a3, b2, b3;
    const int a1 = OrderKey(a, TCar::sortby, a2, a3), b1 = OrderKey(b, TCar::sortby, b2, b3);
    if (a1 != b1)
        return a1 < b1 ? -1 : 1;
    if (a2 != b2)
        return a2 < b2 ? -1 : 1;
    if (a3 != b3)
        return a3 < b3 ? -1 : 1;
    return 0;
}

// The session of week `trackWeek`'s track under way, three laps long, with no record yet and no
// car on the track.
inline void SessionUnderWay(int status, int trackWeek) {
    track->id = trackWeek;
    track->mode = CMODE_DRIVING;
    track->racestatus = status;
    track->totallaps = 3;
    track->laprecord = 0;
    TCar::list.emplace();
}

// A bare car for the driver's own row of the open save, placed in race order behind the cars
// before it.
inline TCar &AddCar(int driverId, int raceTime = 0, int laps = 0) {
    auto car = std::make_shared<TCar>();
    car->mydriver = TDriver::GetDriverById(driverId);
    car->controller = driverId == gMyDriverId ? 1 : 0;
    car->fuel = 50.0f;
    car->lapscomplete = laps;
    car->position = static_cast<int>(TCar::list->size()) + 1;
    car->mydriver->lastracetime = raceTime;
    car->mydriver->qualifyingtime = 0;
    car->mydriver->iwaslapped = 0;
    TCar::list->push_back(car);
    return *car;
}

struct News {
    std::string winner;
    std::string trackName;
    int position = -1;
    std::vector<ResultCells> rows;
};

class SessionTest : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        // The menu music on a silent device, which keeps the volumes it is given.
        audio::InitSilentForTests();
        chn_Music = audio::AllocChannel();
        // The shipped tuning file's points, as start-up reads them.
        pointsaward = {0, 25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
        ResetCarState();
        ResetCarHooks();
        ResetTrackHooks();
        ResetStarterHooks();
        ResetSessionHooks();
        gQuickRace = 1;
        ResetConfigHooks();
        ResetPitMenuState();
        ResetRaceHooks();
        sys::SeedRnd(11);
        track = TTrack::CreateWithTileSet(nullptr);
        ForgetRecords();

        TrackHooks &t = GetTrackHooks();
        t.gameClock = [this] { return clock; };
        t.netstatus = [this] { return netstatus; };
        t.doMessage = [this](const std::string &key, int, const std::string &) {
            messages.push_back(key);
            return 1;
        };
        CarHooks &c = GetCarHooks();
        c.compare = CompareCars;
        GetCareerHooks().updateRelationship = [this](int id, float change, int save) {
            relationships.push_back({id, change, save});
            return 0;
        };
        GetConfigHooks().screenMessage = [this](int, int, const std::string &text, int, int, int) {
            screenTexts.push_back(text);
        };
        GetSessionHooks().setUpStartScreen = [this] {
            screens.push_back("start");
            return 0;
        };
        StarterHooks &s = GetStarterHooks();
        s.day = [this] { return day; };
        s.week = [this] { return week; };
        s.year = [this] { return year; };
        s.setWeek = [this](int w) { week = w; };
        s.practiceAvailable = [this] { return practiceAvailable; };
        s.spendTime = [this] { ++spent; };
        s.saveGame = [this] { db.Execute("UPDATE gamedata SET day = " + std::to_string(day) + " WHERE id = 1;"); };
        s.showHome = [this] { screens.push_back("home"); };
        s.showHeldHome = [this] { screens.push_back("held home"); };
        s.showNews = [this](const std::string &winner, const std::string &name, int position,
                            const std::vector<ResultCells> &rows) {
            screens.push_back("news");
            news = {winner, name, position, rows};
        };
        // The real race loop runs each session. Every reading of the clock is a step later, so
        // the loop steps at once; the step hands the GUI's events to the front end, where the test
        // looks at the session and ends it as the results screen's Continue would.
        sys::SetClockSource([this] { return wallClock += 25; });
        GetSessionHooks().frontEndEvents = [this] {
            if (duringSession)
                duringSession();
            return true;
        };
    }
    void TearDown() override {
        track.reset();
        ResetCarState();
        ResetCarHooks();
        ResetTrackHooks();
        ResetStarterHooks();
        ResetSessionHooks();
        gQuickRace = 1;
        ResetConfigHooks();
        ResetPitMenuState();
        ResetRaceHooks();
        ResetRaceOptions();
        ResetSessionEndState();
        chn_Music.reset();
        sys::SetClockSource(nullptr);
        careertest::CareerTest::TearDown();
    }

    // A career save: the template's rows, driver 21 in Albatross's first seat, the save's tables.
    std::string OpenCareer() {
        const std::string path = OpenTemplateCopy("career.db");
        db.Execute("UPDATE driver SET id = 21, name = 'Player One' WHERE id = 24;");
        db.Execute("UPDATE team SET driver1 = 21 WHERE id = 12;");
        db.Execute(std::string(kCreateGameDataTable) + ";");
        db.Execute(std::string(kCreateHistoryTable) + ";");
        AddColumnsALoadAdds();
        db.Execute("INSERT INTO gamedata (id, day, week, year) VALUES (1, 1, 1, 1);");
        gMyDriverId = 21;
        gQuickRace = 0;
        return path;
    }

    // Every recorder and setting back to its start, for tests that run a table of sessions.
    void ForgetRecords() {
        gMyDriverId = 1;
        gQuickRace = 1;
        netstatus = 0;
        kvtest::SetTestRaceOptions();
        spent = 0;
        messages.clear();
        screenTexts.clear();
        screens.clear();
        audio::SetChannelVolume(chn_Music, 1.0f);
        relationships.clear();
        news = {};
    }

    // The season's own calls, as start-up wires them.
    static void SeasonsOwnCalls() {
        StarterHooks &s = GetStarterHooks();
        s.day = [] { return gDay; };
        s.week = [] { return gWeek; };
        s.year = [] { return gYear; };
        s.judgeRace = [](int place) { JudgeRace(place); };
        s.moveDay = [] { MoveDayAfterSession(); };
        s.saveGame = [] { SaveGame(); };
        GetCareerHooks().keepSeasonState = [] { return KeepSeasonState(); };
    }

    // The cars in list order, as their drivers' ids.
    static std::vector<int> CarDrivers() {
        std::vector<int> ids;
        for (const TCarRef &car : *TCar::list)
            ids.push_back(car->mydriver->id);
        return ids;
    }

    int clock = 50000;
    int wallClock = 0;
    int netstatus = 0;
    int day = 3;
    int week = 1;
    int year = 1;
    bool practiceAvailable = true;
    int spent = 0;
    std::vector<std::string> messages;
    std::vector<std::string> screenTexts;
    std::vector<std::string> screens;
    struct Relationship {
        int id;
        float change;
        int save;
    };
    std::vector<Relationship> relationships;
    News news;
    // Runs where the race loop would: the session as the starter left it.
    std::function<void()> duringSession;
};

} // namespace sessiontest
