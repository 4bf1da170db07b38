// The sessions outside a race weekend: the track editor on the template's cars, and the drive in
// an owned sports car, alone or against the friends' cars of the same model.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/driver.h"
#include "career/finances_gadgets.h"
#include "career/game_mode.h"
#include "career/save_schema.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "platform/recording_backend.h"
#include "race/session/editor_starters.h"
#include "race/session/weather.h"
#include "session_fixture.h"
#include "track/editor_gadgets.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using sessiontest::SessionTest;

// One car as the race loop found it.
struct SeenCar {
    int driverId = 0;
    // Tells the player's car (1) from the computer-driven ones (0) in the checks below; -1 would
    // mean the value was not read.
    int controller = -1;
    int position = 0;
    std::string model;
    std::string driverName;
    // Kept for its address, which tells one friend's record from another's. It is not read
    // through, because the cars are cleared before the checks run.
    const TDriver *record = nullptr;
    bool placed = true;
};

// The race loop is stood in for by duringSession: it copies what the starter set up into the
// members below, then clears the cars, the mode and the open database as a finished session would.
// Once a session has run, a test has to look at the copies, since TCar::list and track->mode no
// longer hold what the starter chose.
class EditorStarters : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        gfx::SetBackend(std::make_unique<gfx::RecordingBackend>());
        zel_ResetToolkit();
        TTrack::weather = TWeather::Create();
        // A question is logged as key:yes/no, so a test sees both which box opened and which label
        // sits on which button. The reply is whatever answer holds: 1 picks the first label, 0 the
        // second.
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view, std::string_view yes,
                                            std::string_view no, std::string_view, int) {
            messages.push_back(std::string(key) + ":" + std::string(yes) + "/" + std::string(no));
            return answer;
        };
        duringSession = [this] {
            for (const TCarRef &car : *TCar::list)
                cars.push_back({car->mydriver->id, car->controller, car->position, car->sportsname, car->mydriver->name,
                                car->mydriver.get(), car->placed});
            mode = track->mode;
            racestatus = track->racestatus;
            trackId = track->id;
            laps = track->totallaps;
            editing = track->editing;
            scale = track->scale;
            databaseOpen = db.IsOpen();
            screen = zel_ScreenName();
            ++sessions;
            // What the session's end leaves.
            TCar::ClearAll();
            track->mode = CMODE_NONE;
            db.Close();
        };
    }
    void TearDown() override {
        TTrack::weather.reset();
        FINANCES_SCREEN_GADGETS(ZEL_NULL_GADGET)
        EDITOR_MENU_GADGETS(ZEL_NULL_GADGET)
        zel_ResetToolkit();
        // The order mirrors SetUp: the gadget globals are nulled, the toolkit is reset, and the
        // backend goes after that, so the reset still runs with a backend in place.
        gfx::SetBackend(nullptr);
        SessionTest::TearDown();
    }

    // The editor menu as far as the starter uses it: its screen and the track-name field.
    static void MakeEditorScreen() {
        zel_TScreen *screen = zel_CreateScreen("screen_editor", "");
        zel_TPanel *panel = zel_CreatePanel("pan_editorsavetrack", 0, 0, 300, 100, nullptr);
        screen->AddPanel(panel);
        // The field starts with a text other than the one the editor sets, so the later check for
        // "NewTrack" shows that the starter wrote it.
        txt_Editor_TrackName = zel_CreateTextField("txt_name", "Old", 0, 0, 100, 20, 0, panel);
    }

    // A career save whose shop sells two car models; the player owns `owned` copies and the
    // friends `friendsOwn` of the selected one, the first in price order.
    void OpenCareerWithShop(int owned, int friendsOwn) {
        OpenCareer();
        // The shop rows must be inserted before SelectShopItems loads them, and the table gadget
        // must exist before RefreshTable fills it. Afterwards row 0 is the Roadster at 500 and row
        // 1 the Coupe at 900, which is never owned.
        db.Execute(kCreateShopItemsTable);
        db.Execute("INSERT INTO shopitems (id, name, itemtype, value, owned, friendowned) VALUES "
                   "(1, 'Shop_Roadster', 1, 500, " +
                   std::to_string(owned) + ", " + std::to_string(friendsOwn) + "), (2, 'Shop_Coupe', 1, 900, 0, 0);");
        TShopItem::SelectShopItems();
        TTeam::SelectAll();
        TDriver::SelectAll();
        zel_TPanel *panel = zel_CreatePanel("pan_financescars", 0, 0, 400, 300, nullptr);
        tbl_Finances_Cars = zel_CreateTable("tbl_shopitems", 10, 140, 120, "", 100, nullptr, 0, 20, 1, panel);
        tbl_Finances_Cars->AddColumn(60, "");
        btn_Finances_CarsDrive = zel_CreateButton("btn_cardrive", "", 100, 270, 80, 20, panel);
        TShopItem::RefreshTable(TShopItem::kCar);
    }

    std::vector<SeenCar> cars;
    // The -1 defaults cannot be mistaken for a result: track id 0, for example, is a value the
    // drives are expected to give, so a default of 0 would hide a session that did not run.
    int mode = -1, racestatus = -1, trackId = -1, laps = -1, editing = -1;
    float scale = -1.0f;
    bool databaseOpen = false;
    std::string screen;
    int sessions = 0;
    int answer = 1;
};

// The track, the driver id and the weather are first filled with leftovers of a quick race, so
// each check for an empty or reset value proves that the starter cleared it. The level in
// editlevel is the exception: it has to survive.
TEST_F(EditorStarters, TheEditorRunsOnTheTemplatesCarsOnANewTrackAndClosesTheDatabase) {
    dir_.MakeDir("user/Database");
    io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", gSaveloc + "Database/KRVN.db");
    MakeEditorScreen();
    gMyDriverId = 7; // the driver of the last quick race
    track->LoadTrack("Track_3", 99);
    // Guards the emptiness checks further down: if Track_3 had no racing line to begin with, an
    // empty l_waypoints after the editor starts would prove nothing.
    ASSERT_FALSE(track->l_waypoints.empty()) << "the raced track has a racing line";
    track->scale = 0.4f;
    track->editlevel = 5;
    TTrack::weather->wetness = 0.9f;
    TTrack::weather->alphaRain = 1.0f;

    EXPECT_EQ(TrackEditor(), 0);
    ASSERT_EQ(sessions, 1);
    EXPECT_TRUE(databaseOpen);
    ASSERT_EQ(cars.size(), 24u) << "every seated driver of the template";
    std::vector<std::string> drivers;
    for (const SeenCar &car : cars) {
        drivers.push_back(std::to_string(car.driverId));
        // The template's driver 1 gets the player's controller, although gMyDriverId was 7 before
        // the call; the starter also has to set gMyDriverId to 1.
        EXPECT_EQ(car.controller, car.driverId == 1 ? 1 : 0) << "driver " << car.driverId;
        EXPECT_EQ(car.model, "") << "team cars";
        EXPECT_FALSE(car.placed) << "driver " << car.driverId << ": a new track has no grid";
    }
    // The session's end closed the database, so it is opened again to ask for the seated drivers
    // directly. The comparison includes the order, so the cars must be created in the order in
    // which the query returns the rows.
    db.Open(gSaveloc + "Database/KRVN.db");
    EXPECT_EQ(drivers, Column("SELECT id FROM driver WHERE id IN (SELECT driver1 FROM team) OR id IN "
                              "(SELECT driver2 FROM team);"))
        << "the seated drivers, in the rows' order";
    db.Close();
    EXPECT_EQ(gMyDriverId, 1);
    EXPECT_EQ(mode, CMODE_EDITORMENU);
    EXPECT_EQ(racestatus, CRACE_RUNNING) << "test drives run without start lights";
    EXPECT_EQ(editing, 1);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(laps, 1000);
    EXPECT_EQ(screen, "screen_editor");
    EXPECT_EQ(txt_Editor_TrackName->GetText(), "NewTrack");
    // Nothing of the track raced last shows through the new one or is saved with it.
    EXPECT_EQ(track->name, "NewTrack");
    // A cell without a tile has id -1, so this counts what is left on any level of the map; a
    // single forgotten tile makes it non-zero.
    int cells = 0;
    for (const auto &level : track->tile_level)
        for (const auto &column : level)
            for (const TTileData &cell : column)
                cells += cell.id != -1 ? 1 : 0;
    EXPECT_EQ(cells, 0) << "tiles of the raced track";
    EXPECT_TRUE(track->l_objects.empty() && track->l_waylines.empty() && track->l_waypoints.empty() &&
                track->l_pitwaypoints.empty() && track->l_wallpoints.empty())
        << "objects, checkpoints or points of the raced track";
    EXPECT_EQ(track->img, nullptr) << "the raced track's map picture";
    EXPECT_EQ(track->editlevel, 5) << "the level used last";
    EXPECT_EQ(TTrack::weather->wetness, 0.0f);
    EXPECT_EQ(TTrack::weather->alphaRain, 0.0f);
    EXPECT_EQ(audio::ChannelVolume(chn_Music), 0.0f);
    EXPECT_FALSE(db.IsOpen());
    // Unlike the drives in the owned car, which leave spent at 1, the editor costs no practice
    // time.
    EXPECT_EQ(spent, 0);
}

TEST_F(EditorStarters, WithoutItsDatabaseTheEditorDoesNotStart) {
    MakeEditorScreen();
    // The return value is 0 here as well as after a successful start, so it cannot tell the two
    // apart. The session count, the car list and the mode show that the starter backed out before
    // changing anything.
    EXPECT_EQ(TrackEditor(), 0);
    EXPECT_EQ(sessions, 0);
    EXPECT_TRUE(!TCar::list || TCar::list->empty());
    EXPECT_EQ(track->mode, CMODE_NONE);
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(EditorStarters, ATestDriveIsThePlayerAloneInTheSelectedModelOnTheTestTrack) {
    OpenCareerWithShop(1, 0);
    // Row 1 is the Coupe, of which the player owns none. FreeDrive takes the selected model
    // without asking about ownership; that check sits in ButtonFinancesDrive, so other callers
    // must make it themselves.
    tbl_Finances_Cars->SelectItem(1);
    EXPECT_EQ(FreeDrive(0), 0);
    ASSERT_EQ(sessions, 1);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0].driverId, 21);
    EXPECT_EQ(cars[0].controller, 1);
    EXPECT_EQ(cars[0].model, "Shop_Coupe") << "the selected row's model";
    EXPECT_EQ(TDriver::GetDriverById(21)->team, 1);
    EXPECT_EQ(mode, CMODE_DRIVING);
    EXPECT_EQ(racestatus, CRACE_PRACTICE) << "from the pit bay";
    EXPECT_EQ(trackId, 0);
    EXPECT_EQ(laps, 5);
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(audio::ChannelVolume(chn_Music), 0.0f);
}

TEST_F(EditorStarters, FriendsRaceFromTheGridEachOnADriverOfTheirOwn) {
    OpenCareerWithShop(1, 3);
    // Taken before the drive for two checks: no friend may carry one of these ids, and the driver
    // list must have the same size afterwards.
    std::set<int> realIds;
    for (const TDriverRef &driver : *TDriver::list)
        realIds.insert(driver->id);
    // The argument is the number of friends, so 3 gives four cars. No row is selected by the test,
    // which leaves the table on its first row, the Roadster.
    EXPECT_EQ(FreeDrive(3), 0);
    ASSERT_EQ(cars.size(), 4u);
    EXPECT_EQ(cars[0].driverId, 21);
    EXPECT_EQ(cars[0].position, 1) << "the player first on the grid";
    std::set<int> friendIds;
    std::set<const TDriver *> records;
    for (size_t i = 1; i < cars.size(); ++i) {
        EXPECT_EQ(cars[i].controller, 0);
        EXPECT_EQ(cars[i].model, "Shop_Roadster");
        EXPECT_EQ(cars[i].driverName, GetLocaleText("Friend"));
        EXPECT_EQ(realIds.count(cars[i].driverId), 0u) << "id " << cars[i].driverId << " is a real driver's";
        friendIds.insert(cars[i].driverId);
        records.insert(cars[i].record);
    }
    EXPECT_EQ(friendIds.size(), 3u) << "no two friends share an id";
    EXPECT_EQ(records.size(), 3u) << "nor a record, so each result is the friend's own";
    EXPECT_EQ(racestatus, CRACE_GRID);
    EXPECT_EQ(trackId, 0);
    EXPECT_EQ(laps, 5);
    EXPECT_EQ(TDriver::list->size(), realIds.size()) << "friends join no list";
}

TEST_F(EditorStarters, TheDriveButtonChecksOwnershipThenTimeThenAsksAboutFriends) {
    struct Case {
        const char *name;
        int owned, friendsOwn;
        bool timeLeft;
        int answer;
        std::vector<std::string> messages;
        size_t cars; // 0: no drive
        size_t relationshipChanges;
    };
    const std::string ask = "CMESSAGE_DRIVEORRACE:" + GetLocaleText("Practice") + "/" + GetLocaleText("Race");
    // The first row fails both checks and expects the ownership message alone, which fixes their
    // order. In the third row the answer is 0, yet no question appears because no friend owns the
    // car, so the drive is for one. Choosing the race gives 3 cars, the player and the two
    // friends' copies, and raises the friends' relationship by 0.5.
    const Case cases[] = {
        {"not owned, no time", 0, 2, false, 1, {"CMESSAGE_CARNOTOWNED"}, 0, 0},
        {"owned, no time", 1, 2, false, 1, {"CMESSAGE_NOTIME"}, 0, 0},
        {"no friend owns one", 1, 0, true, 0, {}, 1, 0},
        {"practice chosen", 1, 2, true, 1, {ask}, 1, 0},
        {"race chosen", 1, 2, true, 0, {ask}, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        zel_ResetToolkit();
        OpenCareerWithShop(c.owned, c.friendsOwn);
        practiceAvailable = c.timeLeft;
        answer = c.answer;
        // The session callback appends to cars and counts sessions up, so without this a row would
        // also see the cars of the rows before it.
        cars.clear();
        sessions = 0;
        EXPECT_EQ(ButtonFinancesDrive(), 0);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(cars.size(), c.cars);
        EXPECT_EQ(spent, c.cars > 0 ? 1 : 0);
        // This must be an ASSERT: the lines below index the first entry, which does not exist if
        // the change was not made.
        ASSERT_EQ(relationships.size(), c.relationshipChanges);
        if (c.relationshipChanges > 0) {
            EXPECT_EQ(relationships[0].id, 4) << "the friends";
            EXPECT_EQ(relationships[0].change, 0.5f);
            EXPECT_EQ(relationships[0].save, 1);
        }
        // When no drive started, duringSession did not run and the database is still open; it has
        // to be closed before the next row opens a new career.
        db.Close();
    }
}

} // namespace
