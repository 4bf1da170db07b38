// The leaderboards screen as a player meets it, on the real GL display with fed clicks and keys,
// against korvane-server started on this machine with a database of its own: a new career with
// personal bests on two tracks, the first track's list with the player's row selected, the
// tracks browsed past both ends of the season, a better personal best uploaded and listed, and
// the list switched off once the server is gone.
// With KORVANE_SHOTS set, the screenshots are copied there to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_views.h"
#include "career/team.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "leaderboard/leaderboard_requests.h"
#include "leaderboard/leaderboard_table.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/session/lap_records.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace leaderboard_journey_test {

namespace fs = std::filesystem;
using kvtest::Press;

const std::string kSalt = "qwertyuiop";

using kvtest::ClickOn;
using kvtest::Hands;
using kvtest::Note;
using kvtest::Told;
using kvtest::WaitFor;

// The viewed track, the personal best, whether Upload is lit, the list and its selected row.
std::string Board() {
    std::string board = std::to_string(gViewTrack) + " " + lbl_LeaderBoard_TrackName->GetText() + " " +
                        lbl_LeaderBoard_PersonalBest->GetText() +
                        (btn_Leaderboard_Upload->gAlpha == 1.0f ? " upload" : " dimmed") + "\n";
    for (int row = 0; row < tbl_Leaderboard->CountItems(); ++row) {
        for (const std::string &cell : tbl_Leaderboard->GetAllText(row))
            board += cell + "|";
        board += row == tbl_Leaderboard->SelectedItem() ? " <\n" : "\n";
    }
    return board;
}

class LeaderboardJourney : public kvtest::JourneyTest {
protected:
    // Records on the server as other players' games would have sent them.
    static void Submit(const kvtest::ServerProcess &server, const LapSubmission &lap) {
        const io::HttpResult result =
            io::HttpGet(server.Url(std::string(kLeaderboardSubmitPath) + SubmissionQuery(lap, kSalt)));
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(result.body, "Time submitted!") << lap.name;
    }

    kvtest::TempFolder serverDir_;
};

// The player's best laps, stored as a race would store them: 1:23.456 on track 1, 1:31.234 on 2.
bool StorePersonalBests(Hands &) {
    const TDriverRef me = TDriver::GetDriverById(gMyDriverId);
    const TTeamRef team = TTeam::GetTeamByDriverId(gMyDriverId);
    for (const auto &[track, lap] : {std::pair{1, 83456}, std::pair{2, 91234}}) {
        TStatement row = db.Prepare("UPDATE track SET playerlaprecord = ?1 WHERE id = ?2");
        row.BindText(1, EncodePlayerLapRecord(lap, track, me->dob, team.get()));
        row.BindInt(2, track);
        db.Run(row);
    }
    return true;
}

TEST_F(LeaderboardJourney, TheListShowsThePlayerBrowsesBothWaysAndAnUploadIsListed) {
    WriteSettings(kvtest::kWindowedSettings);
    kvtest::ServerProcess server(serverDir_.Path("leaderboard.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    // Track 1 holds the player's own 1:23.456 sent earlier; track 2 only an older, slower lap.
    Submit(server, {"Ada Kowal", 1, 82010, "Poland", "Vistula", "4.1", "3.9", "4.4"});
    Submit(server, {"Ola Nowak", 1, 83456, "Poland", "Pannonia", "3.0", "3.1", "3.2"});
    Submit(server, {"Ben Ortiz", 1, 84100, "Spain", "Meseta", "2.5", "4.0", "3.5"});
    Submit(server, {"Ben Ortiz", 2, 90000, "Spain", "Meseta", "2.5", "4.0", "3.5"});
    Submit(server, {"Ola Nowak", 2, 93000, "Poland", "Pannonia", "3.0", "3.1", "3.2"});
    Submit(server, {"Ada Kowal", 20, 99000, "Poland", "Vistula", "4.1", "3.9", "4.4"});
    fs::create_directories(UserFolder() + "Settings");
    std::ofstream(UserFolder() + "Settings/Network.ini")
        << "leaderboardserver=" << server.BaseUrl() << "\r\nleaderboardsalt=" << kSalt
        << "\r\nownaddress=127.0.0.1\r\n";

    const std::vector<std::string> seen = Play({
        [](Hands &h) { return zel_ScreenName() == "screen_start" && h.Click(btn_NewGame); },
        [](Hands &) {
            if (zel_ScreenName() != "screen_newplayer")
                return false;
            txt_NewPlayer_Name->SetText("Ola Nowak");
            txt_NewPlayer_SaveName->SetText("Board");
            return true;
        },
        ClickOn(btn_NewPlayer_Proceed),
        kvtest::ReachHome,
        StorePersonalBests,
        ClickOn(btn_NavBar_Leaderboards),
        WaitFor("screen_leaderboards"),
        Note(Board),
        Shot("leaderboards"),
        ClickOn(btn_Track_Back),
        WaitFor("screen_leaderboards"),
        Note(Board),
        ClickOn(btn_Track_Fwd),
        WaitFor("screen_leaderboards"),
        ClickOn(btn_Track_Fwd),
        WaitFor("screen_leaderboards"),
        Note(Board),
        ClickOn(btn_Leaderboard_Upload),
        Told(),
        WaitFor("screen_leaderboards"),
        Note(Board),
        Shot("leaderboards_uploaded"),
        // The server gone: Refresh asks, Yes switches the list off; browsing then asks nothing,
        // and a click on the dimmed Upload sends nothing but switches the list on again.
        [&server](Hands &) {
            server.Stop();
            return true;
        },
        ClickOn(btn_Leaderboard_Refresh),
        Told(),
        Told(),
        WaitFor("screen_leaderboards"),
        Note(Board),
        ClickOn(btn_Track_Fwd),
        WaitFor("screen_leaderboards"),
        [](Hands &h) {
            h.seen.push_back(Board() + "switched " + std::to_string(gConnectToLeaderboards));
            return true;
        },
        ClickOn(btn_Leaderboard_Upload),
        WaitFor("screen_leaderboards"),
        [](Hands &h) {
            h.seen.push_back("switched " + std::to_string(gConnectToLeaderboards));
            return true;
        },
        [](Hands &) {
            input::TestFeed().Close();
            return true;
        },
    });
    ASSERT_EQ(seen.size(), 12u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen[0], "1 Bahrain 01:23:456 upload\n"
                       "1|Ada Kowal (Vistula)|Poland|4.1|3.9|4.4|01:22:010|\n"
                       "2|Ola Nowak (Pannonia)|Poland|3.0|3.1|3.2|01:23:456| <\n"
                       "3|Ben Ortiz (Meseta)|Spain|2.5|4.0|3.5|01:24:100|\n");
    EXPECT_EQ(seen[1], "shot leaderboards");
    // Back from the first track wraps to the season's last: no personal best there.
    EXPECT_EQ(seen[2], "20 India 00:00:000 dimmed\n1|Ada Kowal (Vistula)|Poland|4.1|3.9|4.4|01:39:000|\n");
    // On past track 1 again to track 2, whose list holds only the player's older lap.
    EXPECT_EQ(seen[3].rfind("2 ", 0), 0u) << seen[3];
    EXPECT_NE(seen[3].find(" 01:31:234 upload\n"), std::string::npos) << seen[3];
    EXPECT_NE(seen[3].find("2|Ola Nowak (Pannonia)|Poland|3.0|3.1|3.2|01:33:000|\n"), std::string::npos) << seen[3];
    EXPECT_EQ(seen[4], "told: Your time has been sent to the online leaderboard.");
    EXPECT_NE(seen[5].find("|01:31:234| <\n"), std::string::npos) << seen[5];
    EXPECT_EQ(seen[6], "shot leaderboards_uploaded");
    EXPECT_EQ(seen[7].rfind("told: The online leaderboard cannot be reached.", 0), 0u) << seen[7];
    EXPECT_EQ(seen[8], "told: The online leaderboard is switched off. Press Refresh to switch it on again.");
    EXPECT_EQ(seen[9].substr(seen[9].find('\n')), "\n|Cannot connect.||||||\n");
    // The message takes as many rows of the driver column as it needs.
    EXPECT_EQ(seen[10].substr(seen[10].find('\n')),
              "\n|The online||||||\n|leaderboard is||||||\n|switched off.||||||\nswitched 0");
    EXPECT_EQ(seen[10].rfind("3 ", 0), 0u) << seen[10];
    EXPECT_NE(seen[10].find(" 00:00:000 dimmed\n"), std::string::npos) << seen[10];
    EXPECT_EQ(seen[11], "switched 1");
    // The server heard the lists of tracks 1, 20, 1 and 2, the upload and the list after it.
    const std::string log = server.Log();
    EXPECT_NE(log.find("track 2 91234 ms: Time submitted!"), std::string::npos) << log;
    EXPECT_EQ(log.find(kSalt), std::string::npos) << log;
}

} // namespace leaderboard_journey_test
