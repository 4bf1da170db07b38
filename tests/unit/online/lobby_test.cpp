// The lobby's texts and the host's grid: the settings text a game is published with, the status
// texts, the cars handed to the players with the grid ordered by recorded times, and a leaver's
// car retired.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/career_state.h"
#include "career/driver.h"
#include "config/race_options.h"
#include "online/online.h"
#include "platform/random.h"
#include "race/race_order.h"
#include "track/track.h"
#include "zel/gadgets/check_box.h"

namespace online_lobby_test {

// Sets the race options and the three check boxes, then compares the whole text, so letters, order
// and commas are all pinned. Difficulty 0 leaves out the level part, as in "5_Laps,FD".
TEST(OnlineLobby, TheSettingsTextNamesTheOptionsInTheirOrder) {
    zel_TCheckBox bots;
    zel_TCheckBox collisions;
    zel_TCheckBox quali;
    // The boxes are locals of this test, so these pointers are good only until it returns.
    TOnline::chk_Online_Bots = &bots;
    TOnline::chk_Online_Collisions = &collisions;
    TOnline::chk_Online_Quali = &quali;
    // One value serves all three boxes, so C, Q and X come and go together here. The comma before
    // the letters comes with fuel: the second case has none and reads "Lvl2DT", the fourth has it
    // and reads ",FD".
    const struct {
        int laps, difficulty, fuel, damage, tyres, kers, boxes;
        const char *text;
    } cases[] = {
        {5, 3, 1, 1, 1, 1, 1, "5_Laps,Lvl3,FDTKCQX"},
        {5, 2, 0, 1, 1, 0, 0, "5_Laps,Lvl2DT"},
        {10, 1, 0, 0, 0, 0, 0, "10_Laps,Lvl1"},
        {5, 0, 1, 1, 0, 0, 0, "5_Laps,FD"},
    };
    for (const auto &c : cases) {
        OpLaps = c.laps;
        OpDifficulty = c.difficulty;
        OpFuel = c.fuel;
        OpDamage = c.damage;
        OpTyres = c.tyres;
        OpKers = c.kers;
        for (zel_TCheckBox *box : {&bots, &collisions, &quali}) {
            box->SetState(c.boxes);
        }
        EXPECT_EQ(TOnline::GetStringSettings(), c.text);
    }
    ResetOnlineState();
    const std::vector<std::string> texts = {"Offline", "Lobby", "Loading", "Race Setup", "Grid", "Racing", ""};
    // Status 6 lies one past the last named status and gives an empty text.
    for (int status = 0; status <= 6; ++status) {
        EXPECT_EQ(TOnline::GetStringNetStatus(status), texts[static_cast<size_t>(status)]);
    }
}

// The online name as typed: what the master server cannot list goes, and the cut and the
// three-character rule count characters, not bytes.
TEST(OnlineLobby, TheTypedNameLosesWhatCannotBeListedAndIsCountedInCharacters) {
    // Counts pieces, not bytes: twenty of the two-byte letter make 40 bytes but 20 characters.
    const auto Repeat = [](const std::string &piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        const char *what;
        std::string typed;
        std::string name;
    } cases[] = {
        {"a plain name", "Kenji", "Kenji"},
        {"a bar, which the server's lists use between fields", "Ann|Lee", "AnnLee"},
        {"colons", "a:b:c", "abc"},
        {"control characters", "Zo\te\x7f", "Zoe"},
        {"three accented letters", "\u00c9l\u00e9", "\u00c9l\u00e9"},
        {"two accented letters are too few, whatever their bytes", "\u00c9\u00e9", ""},
        {"twenty two-byte letters cut to sixteen whole ones", Repeat("\u00e9", 20), Repeat("\u00e9", 16)},
        {"only bars", "|||", ""},
    };
    // What is left after the removal decides: "|||" loses everything, and two accented letters
    // (four bytes) fall under the three-character rule. Both give an empty name.
    for (const auto &c : cases) {
        EXPECT_EQ(CleanOnlineName(c.typed), c.name) << c.what;
    }
}

// A host with two clients, Ann and Ben, and eight cars with numbered drivers, built without a real
// connection. Three players in eight cars leave five for the computer, the number the tests count
// on.
class HostGrid : public testing::Test {
protected:
    void SetUp() override {
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        // The cars are compared through a hook, so the fixture installs the race's own comparison
        // before a test sorts them.
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
        // A fixed seed makes the random grid keys the same in each run.
        sys::SeedRnd(11);
        TOnline::myhost = THost::Create("127.0.0.1", 0, 2);
        ASSERT_TRUE(TOnline::myhost);
        TOnline::hosting = 1;
        TOnline::username = "Hoster";
        for (const char *name : {"Ann", "Ben"}) {
            // Peers are put straight into the host's list, Ann first. PeerRecord must leave
            // userdata set, because Record() dereferences it without a check.
            auto peer = std::make_shared<TPeer>();
            PeerRecord(*peer).name = name;
            TOnline::myhost->peers.push_back(peer);
        }
        // The car list is empty of any value until emplace makes one; the cars can be added only
        // after that.
        TCar::list.emplace();
        for (int id = 1; id <= 8; ++id) {
            auto car = std::make_shared<TCar>();
            car->mydriver = std::make_shared<TDriver>();
            car->mydriver->id = id;
            car->mydriver->name = "Driver " + std::to_string(id);
            TCar::list->push_back(car);
        }
    }
    // One test calls this itself for each case and the framework calls it once more at the end, so
    // each step has to work on state that is already reset.
    void TearDown() override {
        TOnline::myhost.reset();
        ResetOnlineState();
        ResetCarState();
        ResetCareerState();
        ResetCarHooks();
    }
    static TPeerObject &Record(int i) { return *TOnline::myhost->peers[static_cast<size_t>(i)]->userdata; }
    // Driver names in list order, which after SortCars is the order of the grid, first place
    // first.
    static std::vector<std::string> Grid() {
        std::vector<std::string> names;
        for (const TCarRef &car : *TCar::list) {
            names.push_back(car->mydriver->name);
        }
        return names;
    }
};

TEST_F(HostGrid, PlayersGetCarsAndTheQualifyingTimesOrderTheGrid) {
    // Ann's 93500 beats the host's 95000. Ben has no time, so he must start behind both, among the
    // computer cars.
    TOnline::mylaptime = 95000;
    Record(0).qlaptime = 93500;
    TOnline::SetUpCars();
    SortCars(9);
    const std::vector<std::string> grid = Grid();
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_EQ(grid[0], "Ann") << "the fastest recorded time starts first";
    EXPECT_EQ(grid[1], "Hoster");
    EXPECT_EQ(std::count(grid.begin(), grid.end(), "COM"), 5);
    EXPECT_EQ(std::count(grid.begin(), grid.end(), "Ben"), 1);
    // Controller 1 is the host's own player, 2 a player on another machine, 0 the computer. Cars
    // without a time carry a random key from a band of 9999 values, -10009998 to -10000000.
    for (const TCarRef &car : *TCar::list) {
        const std::string &name = car->mydriver->name;
        EXPECT_EQ(car->controller, name == "Hoster" ? 1 : (name == "COM" ? 0 : 2)) << name;
        if (name != "Ann" && name != "Hoster") {
            EXPECT_GE(car->randno, -10009998);
            EXPECT_LE(car->randno, -10000000);
        }
    }
    EXPECT_EQ(TOnline::mylaptime, 0) << "a time orders one grid only";
    EXPECT_EQ(Record(0).qlaptime, 0);

    // A player who leaves mid-race: the car stays in the list, retired as a computer car.
    TOnline::ResetDriverToCPU("Ben");
    // A name no driver has changes nothing: the computer cars go from five to six, through Ben
    // alone.
    TOnline::ResetDriverToCPU("Nobody");
    const std::vector<std::string> after = Grid();
    EXPECT_EQ(std::count(after.begin(), after.end(), "COM"), 6);
    for (const TCarRef &car : *TCar::list) {
        EXPECT_NE(car->mydriver->name, "Ben");
        if (car->controller == 0) {
            EXPECT_EQ(car->mydriver->shortname, "COM");
        }
    }
}

TEST_F(HostGrid, PlayNeedsAClientAndEveryClientReady) {
    std::vector<std::string> told;
    // The lambda holds a reference to the local list, so it may be called only while this test
    // runs.
    TOnline::tell = [&told](const std::string &key, const std::string &) { told.push_back(key); };
    // Ann is ready and Ben is not, so one client is enough to stop the start.
    Record(0).readyornot = 1;
    TOnline::Play();
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_CLIENTNOTREADY"}) << "one message for Ben";
    EXPECT_EQ(TOnline::netstatus, 0) << "nothing changed";
    TOnline::myhost->peers.clear();
    TOnline::Play();
    EXPECT_EQ(told.back(), "CMESSAGE_NEEDCLIENTS");
}

TEST_F(HostGrid, TheComputerCarsStayOnlyInARaceWithThemTicked) {
    struct Case {
        int bots;
        int quali;
        size_t computers;
    };
    // Qualifying overrides the bots box: with both ticked the computer cars still go, and only
    // bots without qualifying keeps the five.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{1, 0, 5}, Case{0, 1, 0}}) {
        // OnlineRace can take cars out of the list, so each case builds the fixture anew.
        SetUp();
        zel_TCheckBox bots;
        zel_TCheckBox quali;
        bots.SetState(c.bots);
        quali.SetState(c.quali);
        TOnline::chk_Online_Bots = &bots;
        TOnline::chk_Online_Quali = &quali;
        TOnline::SetUpCars();
        SortCars(9);
        // No track is loaded, so the race stops once its cars are ready.
        ASSERT_FALSE(track);
        TOnline::OnlineRace("");
        const std::vector<std::string> grid = Grid();
        EXPECT_EQ(static_cast<size_t>(std::count(grid.begin(), grid.end(), "COM")), c.computers)
            << "bots " << c.bots << ", qualifying " << c.quali;
        // The three players' cars stay in each case, so the list holds 3 or 8.
        EXPECT_EQ(grid.size(), 3 + c.computers);
        int position = 1;
        for (const TCarRef &car : *TCar::list) {
            EXPECT_EQ(car->position, position++) << "places follow the list without gaps";
        }
        // Cleared before the two boxes go out of scope at the end of this pass.
        TOnline::chk_Online_Bots = nullptr;
        TOnline::chk_Online_Quali = nullptr;
        TearDown();
    }
}

} // namespace online_lobby_test
