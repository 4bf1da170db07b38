// The career hub as a player meets it, on the real GL display and driven with fed clicks, keys
// and typing: a career made, its home screen, the finances, the history of a track through the
// seasons, home again on the Monday after a race with its result, and the career left for the
// start screen. Each screen is saved with the game's own screenshot key; with KORVANE_SHOTS set,
// the pictures are copied there under the screen's name, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "career/cash.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/finances_gadgets.h"
#include "career/season/history_panel.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_panels.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "leaderboard/leaderboard_table.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

namespace fs = std::filesystem;
using kvtest::Press;

using kvtest::ClickOn;
using kvtest::Hands;
using kvtest::Note;
using kvtest::WaitFor;

std::string Rows(const zel_TTable *table) {
    std::string rows;
    for (int row = 0; row < table->CountItems(); ++row) {
        for (const std::string &cell : table->GetAllText(row)) {
            rows += cell + "|";
        }
        rows += "\n";
    }
    return rows;
}

class CareerHubJourney : public kvtest::JourneyTest {
protected:
};

TEST_F(CareerHubJourney, ACareerMadeItsHomeFinancesAndHistoryVisitedThenLeft) {
    WriteSettings(kvtest::kWindowedSettings);
    std::string monday;
    std::string history;
    const std::vector<std::string> seen = Play({
        [](Hands &h) { return zel_ScreenName() == "screen_start" && h.Click(btn_NewGame); },
        [](Hands &h) { return zel_ScreenName() == "screen_newplayer" && h.TypeInto(txt_NewPlayer_Name, "Ola Nowak"); },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Hub"); },
        ClickOn(btn_NewPlayer_Proceed),
        kvtest::ReachHome,
        ClickOn(btn_NavBar_Home),
        WaitFor("screen_home"),
        Note([] {
            return lbl_Date_Week->GetText() + " " + lbl_Date_Day->GetText() + ", " + prg_Title->gText + ", " +
                   lbl_TrackProfile_Name->GetText() + " " + lbl_TrackProfile_Nation->GetText() + ", " +
                   (pan_Relationships->gHidden == 0 ? "relationships" : "results") + ", " +
                   std::to_string(tbl_Championship_Drivers->CountItems()) + " drivers " +
                   std::to_string(tbl_Championship_Teams->CountItems()) + " teams, player row " +
                   std::to_string(tbl_Championship_Drivers->SelectedItem());
        }),
        Shot("home"),
        ClickOn(btn_NavBar_Finances),
        WaitFor("screen_finances"),
        Note([] { return Rows(tbl_Finances_Balance); }),
        Shot("finances"),
        // Two seasons on, with track 1 raced in the first two; the history sits beside the
        // track profile on the leaderboards screen, which shows them as its building will.
        [](Hands &) {
            gYear = 3;
            // The player twelfth in season 1 and fourth in season 2; the last is out, the two
            // before him lapped once and twice.
            for (int year = 1; year <= 2; ++year) {
                std::vector<int> order = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25};
                order.insert(order.begin() + (year == 1 ? 11 : 3), 21);
                for (int position = 1; position <= 24; ++position) {
                    TStatement row = db.Prepare("INSERT INTO history (year, track, position, driver, team, time, "
                                                "iwaslapped, points) SELECT ?1, 1, ?2, name, 'Pannonia', ?3, ?4, ?5 "
                                                "FROM driver WHERE id = ?6");
                    row.BindInt(1, year);
                    row.BindInt(2, position);
                    row.BindInt(3, position == 24 ? 0 : 5400000 + position * 1700);
                    row.BindInt(4, position >= 22 ? position - 21 : 0);
                    row.BindInt(5, position <= 10 ? 11 - position : 0);
                    row.BindInt(6, order[static_cast<size_t>(position - 1)]);
                    db.Run(row);
                }
            }
            // This journey is about the history: the browsing asks no leaderboard server.
            gConnectToLeaderboards = 0;
            zel_SetScreen("screen_leaderboards", 1);
            gViewHistory = gYear;
            btn_Track_Back->Show();
            btn_Track_Fwd->Show();
            gViewTrack = 1;
            SetUpPanel_TrackProfile();
            return true;
        },
        WaitFor("screen_leaderboards"),
        ClickOn(btn_History_Back),
        ClickOn(btn_History_Back),
        WaitFor("screen_leaderboards"),
        [&history](Hands &) {
            history = lbl_History->GetText() + "\n" + Rows(tbl_History);
            return true;
        },
        Note([] {
            return lbl_History->GetText() + " of " + lbl_TrackProfile_Name->GetText() + ", player row " +
                   std::to_string(tbl_History->SelectedItem());
        }),
        Shot("history"),
        ClickOn(btn_History_Back),
        ClickOn(btn_History_Fwd),
        WaitFor("screen_leaderboards"),
        Note([] { return lbl_History->GetText() + ", player row " + std::to_string(tbl_History->SelectedItem()); }),
        ClickOn(btn_Track_Back),
        WaitFor("screen_leaderboards"),
        Note([] { return lbl_TrackProfile_Name->GetText() + " " + lbl_TrackProfile_Nation->GetText(); }),
        // The Monday after the race of week 4, the player twelfth: home shows the result.
        [](Hands &) {
            gDay = 1;
            gWeek = 5;
            // Eleven seated drivers ahead of the player, the last of them lapped twice.
            TDriver::SelectAll();
            int rank = 0;
            for (const TDriverRef &driver : *TDriver::list) {
                if (driver->team == 0 || driver->id == 21)
                    continue;
                ++rank;
                driver->lastracetime = 5400000 + rank * 1300 + (rank > 11 ? 1300 : 0);
                driver->iwaslapped = rank == 23 ? 2 : 0;
                driver->seasonpts = 40 - rank;
                if (rank == 11)
                    TDriver::GetDriverById(21)->lastracetime = driver->lastracetime + 650;
            }
            TDriver::UpdateDbAll();
            return true;
        },
        ClickOn(btn_NavBar_Home),
        WaitFor("screen_home"),
        [&monday](Hands &) {
            monday = lbl_Results_Title->GetText() + "\n" + Rows(tbl_Results);
            return true;
        },
        Note([] {
            return lbl_Date_Week->GetText() + " " + lbl_Date_Day->GetText() + ", " +
                   lbl_TrackProfile_Nation->GetText() + ", " + lbl_Results_Title->GetText() + ", player row " +
                   std::to_string(tbl_Results->SelectedItem());
        }),
        Shot("home_monday"),
        ClickOn(btn_Header_Quit),
        [](Hands &h) {
            if (bMessageBoxIsUp == 0)
                return false;
            h.seen.push_back("asked: " + lbl_MessageBox_Description->GetText());
            Press(VKEY_RETURN);
            return true;
        },
        WaitFor("screen_start"),
        Note([] { return std::string(db.IsOpen() ? "career open" : "career closed"); }),
        [](Hands &) {
            input::TestFeed().Close();
            return true;
        },
    });
    ASSERT_GE(seen.size(), 12u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen[0], "Week 1 Monday, €1,000, Bahrain Week 1, relationships, 24 drivers 12 teams, player row 23");
    EXPECT_EQ(seen[1], "shot home");
    EXPECT_EQ(seen[2], "Prize money|€0|\nGambling|€0|\nCars|€0|\nProperty|€0|\nSponsorship|€0|\n");
    EXPECT_EQ(seen[3], "shot finances");
    EXPECT_EQ(seen[4], "Season 1 of Bahrain, player row 11");
    EXPECT_EQ(seen[5], "shot history");
    EXPECT_EQ(seen[6], "Season 2, player row 3");
    EXPECT_EQ(seen[7], "India Week 20");
    EXPECT_EQ(seen[8], "Week 5 Monday, Week 4, China Result, player row 11");
    EXPECT_EQ(seen[9], "shot home_monday");
    EXPECT_EQ(seen[10], "asked: Save and leave this career?");
    EXPECT_EQ(seen[11], "career closed");
    EXPECT_NE(history.find("+2 Laps"), std::string::npos) << history;
    EXPECT_NE(history.find("DNF"), std::string::npos) << history;
    EXPECT_NE(monday.find("+2 Laps"), std::string::npos) << monday;
}

} // namespace
