// A career's qualifying and race as the game runs them, from a new save to the race news: the
// save made from the template the way career creation makes one, qualifying (day 6) and the race
// (day 7) started through their starters, the player's car steered with the arrow keys for a few
// seconds and then left to the computer driver, the real race loop running each session to its
// end. The save, opened again, holds the grid, the race's history with its points, the drivers'
// and teams' figures, the lap record and the calendar with the boss's verdict. A window closed
// during the race stores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/nation.h"
#include "career/save_schema.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/race_options.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/quick_race.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "race/hud/race_panels.h"
#include "race/session/game_clock.h"
#include "race/session/results.h"
#include "race/session/starter_hooks.h"
#include "race/session/starters.h"
#include "race/session_over.h"
#include "race_fixture.h"
#include "race_hands.h"
#include "race_menus.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"

namespace {

using kvtest::Hold;

constexpr int kPlayer = 21;
// The lowest-rated team, whose lead seat the new player takes.
constexpr int kPlayerTeam = 12;
// The fewest laps the options offer.
constexpr int kRaceLaps = 3;
// Fuel enough for a qualifying's laps or a short race.
constexpr float kFuel = 80.0f;
constexpr int kStepsOnKeys = 160; // four seconds of game time
// Some 1,000 seconds of game time in one session.
constexpr int kFrameCap = 10000;
constexpr int kDifficulty = 2;
// A slow machine's frame: four steps a pass, so lap times come in tenths of a second.
constexpr int kFrameMs = 100;

int Int(const TStatement &row, const char *column) {
    return DbTextToInt(row.ColumnText(column));
}

struct DriverRow {
    std::string name;
    int careerraces, careerpts, careerwins, careerpoles, careerpodiums;
    int seasonraces, seasonpts, seasonwins, seasonpoles, seasonpodiums;
    int qualifyingtime, lastracetime;
};

struct TeamRow {
    std::string name;
    int driver1, driver2;
    int careerwins, careerpoles, seasonpts, seasonwins, seasonpoles, seasonpodiums;
};

struct HistoryRow {
    int year, week;
    std::string driver, team;
    int position, time, points, iwaslapped;
};

struct SavedCareer {
    std::map<int, DriverRow> drivers;
    std::vector<int> driverOrder; // ids in the order of the table's rows
    std::map<int, TeamRow> teams;
    std::vector<HistoryRow> history;
    std::array<int, 7> gamedata{}; // day, week, year, boss, pit crew, fans, friends
    int laprecord = 0, lapholder = 0;
    std::string trackName;
};

// The save as a fresh connection finds it; the game's connection is left closed.
SavedCareer ReadSave(const std::string &path) {
    db.Close();
    SavedCareer out;
    if (db.Open(path) != SQLITE_OK)
        return out;
    for (TStatement s = db.Prepare("SELECT * FROM driver;"); s.Step() == SQLITE_ROW;) {
        const int id = Int(s, "id");
        out.driverOrder.push_back(id);
        out.drivers[id] = {s.ColumnText("name"),  Int(s, "careerraces"),   Int(s, "careerpts"),
                           Int(s, "careerwins"),  Int(s, "careerpoles"),   Int(s, "careerpodiums"),
                           Int(s, "seasonraces"), Int(s, "seasonpts"),     Int(s, "seasonwins"),
                           Int(s, "seasonpoles"), Int(s, "seasonpodiums"), Int(s, "qualifyingtime"),
                           Int(s, "lastracetime")};
    }
    for (TStatement s = db.Prepare("SELECT * FROM team;"); s.Step() == SQLITE_ROW;)
        out.teams[Int(s, "id")] = {s.ColumnText("name"), Int(s, "driver1"),     Int(s, "driver2"),
                                   Int(s, "careerwins"), Int(s, "careerpoles"), Int(s, "seasonpts"),
                                   Int(s, "seasonwins"), Int(s, "seasonpoles"), Int(s, "seasonpodiums")};
    for (TStatement s = db.Prepare("SELECT * FROM history ORDER BY id;"); s.Step() == SQLITE_ROW;)
        out.history.push_back({Int(s, "year"), Int(s, "track"), s.ColumnText("driver"), s.ColumnText("team"),
                               Int(s, "position"), Int(s, "time"), Int(s, "points"), Int(s, "iwaslapped")});
    if (TStatement s = db.Prepare("SELECT * FROM gamedata WHERE id = 1;"); s.Step() == SQLITE_ROW) {
        int i = 0;
        for (const char *column : {"day", "week", "year", "relboss", "relpitcrew", "relfans", "relfriends"})
            out.gamedata[static_cast<size_t>(i++)] = Int(s, column);
    }
    if (TStatement s = db.Prepare("SELECT * FROM track WHERE id = 1;"); s.Step() == SQLITE_ROW) {
        out.laprecord = Int(s, "laprecord");
        out.lapholder = Int(s, "lapholder");
        out.trackName = s.ColumnText("name");
    }
    db.Close();
    return out;
}

// The team whose seat the driver holds, 0 for none.
int SeatOf(const SavedCareer &save, int driver) {
    for (const auto &[id, team] : save.teams)
        if (team.driver1 == driver || team.driver2 == driver)
            return id;
    return 0;
}

// What the new-career screen writes into a new save, done here with the game's own database
// calls: the template copied, the player's driver row 21 in the lead seat of the lowest-rated
// team, the calendar at its start with every relationship at 50, the history table; then opened
// as a saved career is loaded.
std::string MakeCareerSave() {
    const std::string path = gSaveloc + "Save/Career.db";
    if (!io::CopyFile(gSaveloc + "Database/KRVN.db", path) || db.Open(path) != SQLITE_OK)
        return "";
    db.Begin();
    TStatement player = db.Prepare("INSERT INTO driver VALUES (21, ?1, ?2, ?3, ?4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                   "0, 0, 0, 1, 0);");
    player.BindText(1, "Ada Player");
    player.BindInt(2, 1);
    player.BindInt(3, 2444240);
    player.BindText(4, "Somewhere");
    db.Run(player);
    db.Execute("UPDATE team SET driver1 = 21 WHERE id = " + std::to_string(kPlayerTeam) + ";");
    db.Execute(std::string(kCreateGameDataTable) + ";");
    db.Execute("INSERT INTO gamedata VALUES (1, 1, 1, 1, 1000, 0, 0, 0, 50, 50, 50, 50);");
    db.Commit();
    db.Execute(std::string(kCreateHistoryTable) + ";");
    // A loaded save gains the laps-down columns and the season's end mark.
    AddColumnsALoadAdds();
    TNation::SelectAll();
    TTeam::SelectAll();
    TDriver::SelectAll();
    gQuickRace = 0;
    gMyDriverId = kPlayer;
    return path;
}

struct News {
    std::string winner, trackName;
    int position = -1;
    std::vector<ResultCells> rows;
};

// The career calendar and relationships as far as the sessions use them, kept by the test in
// place of the hub: SaveGame writes the day, week, year and the four relationships into row 1 of gamedata,
// a relationship change asked to save does so at once, and the screens that follow a session
// are noted.
struct Calendar {
    int day = 6, week = 1, year = 1;
    std::array<int, 4> relationships = {50, 50, 50, 50}; // boss, pit crew, fans, friends
    struct Change {
        int id;
        float change;
    };
    std::vector<Change> savedChanges;
    // The cars in the order the session end judged the player's qualifying by.
    std::vector<std::pair<int, int>> judgedOrder; // driver id, best lap
    int daysSpent = 0;
    int homeShown = 0;
    std::optional<News> news;

    void Install() {
        StarterHooks &s = GetStarterHooks();
        s.day = [this] { return day; };
        s.week = [this] { return week; };
        s.year = [this] { return year; };
        s.setWeek = [this](int w) { week = w; };
        s.spendTime = [this] { ++daysSpent; };
        s.saveGame = [this] { Save(); };
        s.showHome = [this] { ++homeShown; };
        s.showNews = [this](const std::string &winner, const std::string &name, int position,
                            const std::vector<ResultCells> &rows) {
            news = News{winner, name, position, rows};
        };
        GetCareerHooks().updateRelationship = [this](int id, float change, int save) {
            if (id < 1 || id > 4)
                return 0;
            int &value = relationships[static_cast<size_t>(id - 1)];
            value = std::clamp(value + static_cast<int>(change), 0, 100);
            if (save == 0)
                return 0;
            savedChanges.push_back({id, change});
            if (judgedOrder.empty())
                for (const TCarRef &car : *TCar::list)
                    judgedOrder.emplace_back(car->mydriver ? car->mydriver->id : 0, car->bestlaptime);
            Save();
            return 0;
        };
    }
    void Save() const {
        TStatement update = db.Prepare("UPDATE gamedata SET day = ?1, week = ?2, year = ?3, relboss = ?4, "
                                       "relpitcrew = ?5, relfans = ?6, relfriends = ?7 WHERE id = 1;");
        int i = 1;
        for (int value : {day, week, year, relationships[0], relationships[1], relationships[2], relationships[3]})
            update.BindInt(i++, value);
        db.Run(update);
    }
};

// The player's hands: the set-up menu or pit menu left through its last row once a frame, the
// car steered with the arrow keys at every step for a few seconds once it may move, then handed
// to the computer driver. A qualifying is left from its results once the player's last lap is in.
class Player {
public:
    void Frame() {
        if (!track || track->mode == CMODE_NONE)
            return;
        if (++frames > kFrameCap) {
            input::TestFeed().Close(); // stuck: the window close ends the loop
            return;
        }
        if (onEachFrame)
            onEachFrame();
        if (track->mode == CMODE_PITSTOP) {
            sawMenu = true;
            kvtest::WorkSetUpMenu(kFuel);
            return;
        }
        if (sawMenu && stepsOnKeys == 0)
            Hold(VKEY_RIGHT, false);
        const TCarRef car = SelectByDriverId(kPlayer);
        if (!car || track->mode != CMODE_DRIVING)
            return;
        kvtest::LeaveQualifyingWhenOver(*car, leftQualifying);
    }

    // Where the game asks for the player's controls, once a step while the player holds the car.
    void Step() {
        if (sawMenu && stepsOnKeys == 0)
            Hold(VKEY_RIGHT, false);
        const TCarRef car = SelectByDriverId(kPlayer);
        if (!car || track->mode != CMODE_DRIVING)
            return;
        const bool mayMove =
            track->racestatus == CRACE_RUNNING || (track->racestatus == CRACE_QUALIFYING && car->pitstop == 0);
        if (car->controller == 1 && mayMove) {
            if (stepsOnKeys == 0) {
                startX = car->x;
                startY = car->y;
            }
            if (++stepsOnKeys <= kStepsOnKeys) {
                keys.Steer(*car);
            } else {
                keys.LetGo();
                movedOnKeys = std::hypot(car->x - startX, car->y - startY);
                car->controller = 0;
            }
        }
    }

    int frames = 0;
    int stepsOnKeys = 0;
    float movedOnKeys = 0.0f;
    bool sawMenu = false;
    bool leftQualifying = false;
    std::function<void()> onEachFrame;

private:
    kvtest::ArrowKeys keys;
    float startX = 0.0f, startY = 0.0f;
};

// The boss's verdict on the player's qualifying place for a team ranked `rank` by its car.
int BossChange(int place, int rank, int difficulty) {
    if (place == 1)
        return 5;
    if (place <= rank + 5 - difficulty)
        return 3;
    return place < 2 * rank ? 0 : -3;
}

class CareerWeek : public kvtest::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        auto backend = std::make_unique<kvtest::FixedFrameBackend>(frameClock_, kFrameMs);
        // The first qualifying and the first race of a career open with a word on what they
        // are; the player reads it and answers with Enter.
        backend->onFrame = [this] {
            if (bMessageBoxIsUp != 0) {
                if (!boxUp_)
                    ++boxesAnswered_;
                kvtest::Press(VKEY_RETURN);
            }
            boxUp_ = bMessageBoxIsUp != 0;
            player_.Frame();
        };
        UseBackend(std::move(backend));
        ASSERT_NO_FATAL_FAILURE(ToStartScreen());
        OpLaps = kRaceLaps;
        OpDifficulty = kDifficulty;
        calendar_.Install();
        // The player's hands act on the keys just before the game reads them for the step.
        CarHooks &cars = GetCarHooks();
        keysAndJoystick_ = cars.playerControls;
        cars.playerControls = [this] {
            player_.Step();
            return keysAndJoystick_();
        };
        path_ = MakeCareerSave();
        ASSERT_FALSE(path_.empty());
        sys::SetClockSource([this] { return frameClock_; });
    }
    void TearDown() override {
        GetCarHooks().playerControls = keysAndJoystick_;
        RaceTest::TearDown();
    }
    // The frames' own time, not a manual clock's: the backend moves it at each flip.
    int frameClock_ = 0;
    sys::Hook<CarControls()> keysAndJoystick_{"CarHooks.playerControls", [] { return CarControls{}; }};
    bool boxUp_ = false;
    int boxesAnswered_ = 0;
    std::string path_;
    Calendar calendar_;
    Player player_;
};

TEST_F(CareerWeek, QualifyingAndTheRaceRunToTheNewsAndTheSaveHoldsTheirResults) {
    const SavedCareer fresh = ReadSave(path_);
    ASSERT_EQ(db.Open(path_), SQLITE_OK);
    TTeam::UpdateStatOrderAll();
    const int teamRank = TTeam::GetTeamByDriverId(kPlayer)->statorder;

    // Day 6: qualifying.
    Qualify();
    ASSERT_LT(player_.frames, kFrameCap) << "qualifying came to its end";
    EXPECT_GE(player_.stepsOnKeys, kStepsOnKeys);
    EXPECT_GT(player_.movedOnKeys, 100.0f) << "the arrow keys drove the car";
    EXPECT_TRUE(player_.leftQualifying);
    EXPECT_EQ(boxesAnswered_, 1) << "the first qualifying is explained";
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(calendar_.homeShown, 1) << "the home screen follows qualifying";
    EXPECT_FALSE(calendar_.news);
    EXPECT_EQ(calendar_.daysSpent, 0) << "qualifying spends no free activity";
    EXPECT_TRUE(db.IsOpen()) << "a career keeps its save open";

    const SavedCareer qualified = ReadSave(path_);
    EXPECT_TRUE(qualified.history.empty());
    // The order the session end judged: the cars with a lap by their best lap, then the others.
    const std::vector<std::pair<int, int>> &order = calendar_.judgedOrder;
    ASSERT_EQ(order.size(), 24u) << "every seated driver had a car";
    int withLap = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i].second > 0) {
            ++withLap;
            EXPECT_EQ(i, static_cast<size_t>(withLap - 1)) << "cars with a lap come first";
            if (i > 0) {
                EXPECT_LE(order[i - 1].second, order[i].second);
            }
        }
    }
    EXPECT_GE(withLap, 1) << "the cars let out of the pits set laps";
    // Laps are whole steps long, so two cars may share the best; the first to set it holds it.
    const int bestLap = order.front().second;
    EXPECT_EQ(qualified.laprecord, bestLap) << "the session's best lap is the track's record";
    EXPECT_TRUE(std::any_of(order.begin(), order.end(),
                            [&](const auto &car) { return car.first == qualified.lapholder && car.second == bestLap; }))
        << "held by " << qualified.lapholder;
    const int base = bestLap > 0 ? bestLap : 60000;
    for (const auto &[driver, lap] : order) {
        SCOPED_TRACE("driver " + std::to_string(driver));
        const int time = qualified.drivers.at(driver).qualifyingtime;
        if (lap > 0) {
            EXPECT_EQ(time, lap) << "a driven lap is the grid time";
        } else if (driver == kPlayer) {
            EXPECT_EQ(time, 0) << "the player gets no simulated time";
        } else {
            // A structured binding is not a variable clang 14's lambdas can capture.
            const int seat = SeatOf(qualified, driver);
            const int rank = [&] {
                for (const TTeamRef &team : *TTeam::list)
                    if (team->id == seat)
                        return team->statorder;
                return 0;
            }();
            EXPECT_GE(time, base + 500 + rank * 100) << "a simulated lap behind the record, by the car's rank";
            EXPECT_LE(time, base + 750 + rank * 250);
        }
    }
    // The pole goes to the first of that order, driver and team, and is stored.
    const int poleDriver = order.front().first;
    for (const auto &[id, before] : fresh.drivers) {
        SCOPED_TRACE("driver " + std::to_string(id));
        const DriverRow &after = qualified.drivers.at(id);
        EXPECT_EQ(after.careerpoles, before.careerpoles + (id == poleDriver ? 1 : 0));
        EXPECT_EQ(after.seasonpoles, before.seasonpoles + (id == poleDriver ? 1 : 0));
        EXPECT_EQ(after.careerraces, before.careerraces);
    }
    for (const auto &[id, before] : fresh.teams) {
        const int poles = id == SeatOf(fresh, poleDriver) ? 1 : 0;
        EXPECT_EQ(qualified.teams.at(id).seasonpoles, before.seasonpoles + poles) << "team " << id;
        EXPECT_EQ(qualified.teams.at(id).careerpoles, before.careerpoles + poles) << "team " << id;
    }
    // The boss judges the player's place against the team's car, and the game is saved at once.
    const auto mine = std::find_if(order.begin(), order.end(), [](const auto &car) { return car.first == kPlayer; });
    ASSERT_NE(mine, order.end());
    const int place = static_cast<int>(mine - order.begin()) + 1;
    const int verdict = BossChange(place, teamRank, kDifficulty);
    ASSERT_FALSE(calendar_.savedChanges.empty());
    EXPECT_EQ(calendar_.savedChanges.front().id, 1);
    EXPECT_EQ(calendar_.savedChanges.front().change, static_cast<float>(verdict)) << "place " << place;
    EXPECT_EQ(calendar_.savedChanges.size(), place == 1 ? 2u : 1u) << "the fans cheer only a pole";
    EXPECT_EQ(qualified.gamedata[3], 50 + verdict) << "the boss's verdict is in the save";
    EXPECT_EQ(qualified.gamedata[5], place == 1 ? 55 : 50);

    // Day 7: the race, its grid the qualifying order.
    calendar_.day = 7;
    ASSERT_EQ(db.Open(path_), SQLITE_OK);
    std::vector<int> grid;
    player_ = Player();
    player_.onEachFrame = [&grid] {
        // Made in grid order, each car's place its slot.
        if (grid.empty() && track->racestatus == CRACE_GRID) {
            grid.resize(TCar::list->size());
            for (const TCarRef &car : *TCar::list)
                if (car->position >= 1 && car->position <= static_cast<int>(grid.size()))
                    grid[static_cast<size_t>(car->position - 1)] = car->mydriver->id;
        }
    };
    Race("");
    ASSERT_LT(player_.frames, kFrameCap) << "the race came to its end";
    EXPECT_TRUE(player_.sawMenu) << "the race starts in the car set-up menu";
    EXPECT_EQ(boxesAnswered_, 2) << "the first race is announced";
    EXPECT_GT(player_.movedOnKeys, 100.0f) << "the arrow keys drove the car";
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_EQ(calendar_.daysSpent, 1) << "the race spends the day";
    EXPECT_EQ(calendar_.homeShown, 1);

    std::vector<int> expectedGrid;
    for (int id : qualified.driverOrder)
        if (SeatOf(qualified, id) != 0)
            expectedGrid.push_back(id);
    std::stable_sort(expectedGrid.begin(), expectedGrid.end(), [&](int a, int b) {
        const int ta = qualified.drivers.at(a).qualifyingtime, tb = qualified.drivers.at(b).qualifyingtime;
        return tb <= 0 ? ta > 0 : ta > 0 && ta < tb;
    });
    EXPECT_EQ(grid, expectedGrid) << "the grid is the stored qualifying order";

    const SavedCareer raced = ReadSave(path_);
    ASSERT_EQ(raced.history.size(), 24u) << "one history row per car";
    std::map<std::string, int> idByName;
    for (const auto &[id, row] : raced.drivers)
        idByName[row.name] = id;
    std::map<int, int> pointsOf, placeOf;
    for (size_t i = 0; i < raced.history.size(); ++i) {
        const HistoryRow &row = raced.history[i];
        SCOPED_TRACE(row.driver);
        const int p = static_cast<int>(i) + 1;
        EXPECT_EQ(row.position, p) << "inserted in result order";
        EXPECT_EQ(row.year, 1);
        EXPECT_EQ(row.week, 1);
        EXPECT_EQ(row.points, GetPositionPoints(p));
        ASSERT_EQ(idByName.count(row.driver), 1u);
        const int id = idByName[row.driver];
        EXPECT_EQ(placeOf.count(id), 0u) << "each driver once";
        placeOf[id] = p;
        pointsOf[id] = row.points;
        EXPECT_EQ(row.team, raced.teams.at(SeatOf(raced, id)).name);
        EXPECT_EQ(row.time, raced.drivers.at(id).lastracetime);
        // A car wrecked or run dry keeps no time; every other one finished or got a simulated one.
        const HistoryRow *ahead = i > 0 ? &raced.history[i - 1] : nullptr;
        if (ahead && ahead->time > 0 && row.time > 0 && ahead->iwaslapped == row.iwaslapped) {
            EXPECT_LE(ahead->time, row.time) << "the quicker race first";
        }
    }
    EXPECT_GT(raced.history.front().time, 0) << "the winner has a time";
    EXPECT_GT(GetPositionPoints(1), 0);

    // The drivers' and teams' figures grow by the race.
    for (const auto &[id, before] : qualified.drivers) {
        SCOPED_TRACE("driver " + std::to_string(id));
        const DriverRow &after = raced.drivers.at(id);
        const bool raced_ = placeOf.count(id) != 0;
        EXPECT_EQ(raced_, SeatOf(qualified, id) != 0) << "every seated driver raced";
        const int p = raced_ ? placeOf[id] : 0;
        const int points = raced_ ? pointsOf[id] : 0;
        EXPECT_EQ(after.careerraces, before.careerraces + (raced_ ? 1 : 0));
        EXPECT_EQ(after.seasonraces, before.seasonraces + (raced_ ? 1 : 0));
        EXPECT_EQ(after.careerpts, before.careerpts + points);
        EXPECT_EQ(after.seasonpts, before.seasonpts + points);
        EXPECT_EQ(after.careerwins, before.careerwins + (p == 1 ? 1 : 0));
        EXPECT_EQ(after.seasonwins, before.seasonwins + (p == 1 ? 1 : 0));
        EXPECT_EQ(after.careerpodiums, before.careerpodiums + (raced_ && p <= 3 ? 1 : 0));
        EXPECT_EQ(after.seasonpodiums, before.seasonpodiums + (raced_ && p <= 3 ? 1 : 0));
        EXPECT_EQ(after.careerpoles, before.careerpoles) << "no pole in a race";
    }
    for (const auto &[id, before] : qualified.teams) {
        SCOPED_TRACE("team " + std::to_string(id));
        int points = 0, wins = 0, podiums = 0;
        for (int driver : {before.driver1, before.driver2}) {
            if (placeOf.count(driver) == 0)
                continue;
            points += pointsOf[driver];
            wins += placeOf[driver] == 1 ? 1 : 0;
            podiums += placeOf[driver] <= 3 ? 1 : 0;
        }
        const TeamRow &after = raced.teams.at(id);
        EXPECT_EQ(after.seasonpts, before.seasonpts + points);
        EXPECT_EQ(after.seasonwins, before.seasonwins + wins);
        EXPECT_EQ(after.careerwins, before.careerwins + wins);
        EXPECT_EQ(after.seasonpodiums, before.seasonpodiums + podiums);
    }
    EXPECT_EQ(raced.gamedata[0], 7) << "the calendar was saved with the session";
    EXPECT_EQ(raced.gamedata[3], qualified.gamedata[3]) << "the race's verdicts are the news screen's";

    // The race news: the winner, the track and the player's place, with the history's rows.
    ASSERT_TRUE(calendar_.news);
    const News &news = *calendar_.news;
    EXPECT_EQ(news.winner, raced.history.front().driver);
    EXPECT_EQ(news.trackName, raced.trackName);
    EXPECT_FALSE(news.trackName.empty());
    EXPECT_EQ(news.position, placeOf[kPlayer]);
    ASSERT_EQ(news.rows.size(), raced.history.size());
    for (size_t i = 0; i < news.rows.size(); ++i) {
        const HistoryRow &row = raced.history[i];
        EXPECT_EQ(news.rows[i],
                  (ResultCells{std::to_string(row.position), row.driver, row.team, std::to_string(row.points), ""}));
    }
}

TEST_F(CareerWeek, AWindowClosedDuringTheRaceStoresNothing) {
    calendar_.day = 7;
    const std::string before = ReadUserFile("Save/Career.db");
    ASSERT_FALSE(before.empty());
    int lightsOutAt = -1;
    player_.onEachFrame = [&lightsOutAt] {
        if (track->racestatus == CRACE_RUNNING && lightsOutAt < 0)
            lightsOutAt = gMillisecs;
        if (lightsOutAt >= 0 && gMillisecs > lightsOutAt + 3000)
            input::TestFeed().Close();
    };
    Race("");
    ASSERT_GE(lightsOutAt, 0) << "the race was running";
    EXPECT_TRUE(input::AppTerminate()) << "left pending for the front-end loop, which ends the program";
    EXPECT_EQ(track->mode, CMODE_DRIVING) << "the session was left, not ended";
    EXPECT_EQ(calendar_.daysSpent, 0) << "the day is not spent";
    EXPECT_FALSE(calendar_.news);
    EXPECT_EQ(calendar_.homeShown, 0);
    db.Close();
    EXPECT_EQ(ReadUserFile("Save/Career.db"), before) << "the save is as it was";
}

} // namespace
