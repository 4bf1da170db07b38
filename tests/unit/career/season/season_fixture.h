#pragma once
// A career between its races on the shipped skin: a save made from the real template database
// the way career creation makes one (the player in a seat of the team the test names), opened
// as a loaded career is, the random draws scripted, and every message box the season asks
// answered and noted.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../../frontend/skin_fixture.h"
#include "../career_fixture.h"
#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/calendar.h"
#include "career/season/relationships.h"
#include "career/season/season_state.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/race_options.h"
#include "platform/random_script.h"
#include "race/hud/screen_message.h"

namespace seasontest {

class SeasonTest : public careertest::CareerTestOn<kvtest::ShippedSkinTest> {
protected:
    void SetUp() override {
        CareerTestOn::SetUp();
        dir_.MakeDir("user/Database");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Database/KRVN.db"));
        ResetScreenMessages();
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view item, std::string_view,
                                            std::string_view, std::string_view amount, int) {
            boxes.push_back({std::string(key), std::string(item), std::string(amount)});
            // A box waits for the player as long as he likes: the game must hold no lock on the
            // save meanwhile, or every other program is kept out of it.
            if (db.IsOpen() && sqlite3_txn_state(db.Handle(), nullptr) != SQLITE_TXN_NONE) {
                boxesWhileLocked.push_back(std::string(key));
            }
            if (whileShown) {
                whileShown(boxes.back());
            }
            return answerYes ? 1 : 0;
        };
        sys::SetRandScript([this](int lo, int hi) {
            draws.push_back({lo, hi});
            std::deque<int> &next = script[{lo, hi}];
            if (next.empty()) {
                return lo;
            }
            const int value = next.front();
            next.pop_front();
            return value;
        });
        // What a press given up puts back, as start-up wires it.
        GetCareerHooks().keepSeasonState = [] { return KeepSeasonState(); };
        gNoofWeeks = 20;
        gNoofSeasons = 10;
        OpDifficulty = 2;
    }
    void TearDown() override {
        EXPECT_EQ(boxesWhileLocked, std::vector<std::string>{}) << "boxes shown while the game held the save";
        sys::SetRandScript(nullptr);
        db.Close();
        ResetCareerCalendar();
        ResetCalendarState();
        ResetScreenMessages();
        ResetGameMode();
        CareerTestOn::TearDown();
    }

    // A new career with the player in `seat` (1 lead, 2 second) of team `team`, open in db with
    // its rows loaded, the calendar at its start and every relationship at 50.
    void NewCareerIn(int team, int seat) {
        db.Open(dir_.Path("user/Database/KRVN.db"));
        TNation::SelectAll();
        TDriver::SelectAll();
        db.Close();
        NewCareer career;
        career.name = "Ada Player";
        career.saveName = "Season";
        career.nationality = TNation::list->front()->nationality;
        career.dob = PlayerBirthday(0, 0);
        career.team = team;
        career.seat = seat;
        ASSERT_TRUE(CreateCareerSave(career, OptionRow()));
        ASSERT_EQ(db.Open(SavePath("Season"), DbOpen::kExisting), SQLITE_OK);
        // As the first load of a career adds them.
        AddColumnsALoadAdds();
        Reload();
        gQuickRace = 0;
        gMyDriverId = kPlayerDriverId;
        gDay = gWeek = gYear = 1;
        gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 50;
        SaveGame();
    }
    static void Reload() {
        TTeam::SelectAll();
        TDriver::SelectAll();
    }
    static void Sql(const std::string &statement) { ASSERT_EQ(db.Execute(statement), SQLITE_OK) << statement; }
    static int Int(const std::string &query) {
        const std::vector<std::string> rows = Column(query);
        return rows.empty() ? -1 : std::stoi(rows.front());
    }
    static int Cash() { return Int("SELECT cash FROM gamedata WHERE id = 1"); }
    // The team a driver's seat is in, by the stored rows (0 for none).
    static int TeamOf(int driver) {
        const std::string id = std::to_string(driver);
        return std::max(0, Int("SELECT coalesce(max(id), 0) FROM team WHERE driver1 = " + id + " OR driver2 = " + id));
    }
    std::vector<std::string> BoxKeys() const {
        std::vector<std::string> keys;
        for (const auto &box : boxes) {
            keys.push_back(box.key);
        }
        return keys;
    }

    struct Box {
        std::string key, item, amount;
    };
    struct Draw {
        int lo, hi;
    };
    std::vector<Box> boxes;
    std::vector<std::string> boxesWhileLocked;
    bool answerYes = true;
    // Runs while a box is up, as another program may do meanwhile.
    std::function<void(const Box &)> whileShown;
    // The next draws of each range; a range without any answers its lowest.
    std::map<std::pair<int, int>, std::deque<int>> script;
    std::vector<Draw> draws;
    int Drawn(int lo, int hi) const {
        int count = 0;
        for (const Draw &draw : draws) {
            count += draw.lo == lo && draw.hi == hi ? 1 : 0;
        }
        return count;
    }
};

} // namespace seasontest
