// The team screen as a player meets it, on the real GL display and driven only with fed mouse
// clicks, keys and typing: a career made on the new-career screen, the team screen opened from
// the navigation bar on the player's own team, all twelve teams browsed forward and back, then
// a team and a driver renamed through the message box's text field and a second driver refused
// the same name. With KV_PICTURE_DIR set, the screens are saved there as PNGs to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/team_screen.h"
#include "career/team.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

using kvtest::Press;

// The screenshot key the front-end frame reads before its swap.
constexpr int kKeyF8 = 119;

using kvtest::ClickOn;
using kvtest::Note;
using Player = kvtest::Hands;

// The field's text replaced by typing: End, every character taken back, the new text typed.
Player::Stage TypeInto(zel_TTextField *const &field, std::string text) {
    return [&field, text, started = false](Player &p) mutable {
        if (!started) {
            if (!field || (field->gHidden != 0 && bMessageBoxIsUp == 0)) {
                return false;
            }
            started = true;
            p.Key(VKEY_END);
            return false;
        }
        if (!field->GetText().empty()) {
            p.Key(VKEY_BACK);
            return false;
        }
        input::TestFeed().TypeUtf8(text);
        return true;
    };
}

// Waits for the message box (one that no longer asks `previous`), notes its question and
// answers it with the key.
Player::Stage Answer(int key, std::string previous = "") {
    return [key, previous](Player &p) {
        if (bMessageBoxIsUp == 0 || lbl_MessageBox_Description->GetText() == previous) {
            return false;
        }
        p.seen.push_back("asked: " + lbl_MessageBox_Description->GetText());
        p.Key(key);
        return true;
    };
}

Player::Stage WaitForBox() {
    return [](Player &) { return bMessageBoxIsUp != 0; };
}

Player::Stage WaitForBoxToClose() {
    return [](Player &) { return bMessageBoxIsUp == 0; };
}

// Enter while typing ends the typing; the box takes the next one.
bool EndTyping(Player &p) {
    p.Key(VKEY_RETURN);
    return true;
}

// The screenshot key, whose picture the test's own hook keeps under this name.
Player::Stage Picture(std::string as) {
    return [as](Player &p) {
        p.shotName = as;
        p.Key(kKeyF8);
        return true;
    };
}

std::string ShownTeam() {
    return std::to_string(gViewTeam) + " " + lbl_TeamProfile_Name->GetText();
}

// The edit button of the player's team-mate's seat.
zel_TButton *const &TeamMateEditButton() {
    return GetDatabaseInt("driver1", "team", gViewTeam) == gMyDriverId ? btn_TeamProfile_EditDriver2
                                                                       : btn_TeamProfile_EditDriver1;
}

// "yes" when a row of the table shows the text in that column.
std::string TableHolds(const zel_TTable *table, int column, const std::string &text) {
    for (int row = 0; table && row < table->CountItems(); ++row) {
        if (table->GetText(row, column) == text) {
            return "yes";
        }
    }
    return "no";
}

class TeamScreenJourney : public kvtest::JourneyTest {};

TEST_F(TeamScreenJourney, OwnTeamAllTwelveBrowsedBothWaysATeamAndADriverRenamed) {
    WriteSettings(kvtest::kWindowedSettings);
    std::vector<Player::Stage> steps = {
        [](Player &p) { return zel_ScreenName() == "screen_start" && p.Click(btn_NewGame); },
        [](Player &p) { return zel_ScreenName() == "screen_newplayer" && p.Click(txt_NewPlayer_Name); },
        TypeInto(txt_NewPlayer_Name, "Ola Nowak"),
        [](Player &p) { return p.Click(txt_NewPlayer_SaveName); },
        TypeInto(txt_NewPlayer_SaveName, "Druzyna"),
        [](Player &p) {
            p.Key(VKEY_RETURN);
            return true;
        },
        ClickOn(btn_NewPlayer_Proceed),
        kvtest::ReachHome,
        ClickOn(btn_NavBar_Team),
        [](Player &p) {
            if (zel_ScreenName() != "screen_team") {
                return false;
            }
            const TTeamRef own = TTeam::GetTeamByDriverId(gMyDriverId);
            p.seen.push_back(own && own->id == gViewTeam ? "own team" : "team " + std::to_string(gViewTeam));
            return true;
        },
        Picture("team_screen_own_team"),
    };
    // Twelve steps forward and twelve back, each team's name noted as shown.
    for (zel_TButton *const *button : {&btn_TeamProfile_Fwd, &btn_TeamProfile_Back}) {
        for (int i = 0; i < 12; ++i) {
            steps.push_back(ClickOn(*button));
            steps.push_back(Note(ShownTeam));
        }
    }
    const std::vector<Player::Stage> renames = {
        Picture("team_screen_browsed"),
        // The team on show renamed, over the name the field starts with.
        ClickOn(btn_TeamProfile_EditTeam),
        WaitForBox(),
        Note([] { return "field: " + txt_MessageBox_Txt->GetText(); }),
        Picture("team_screen_rename_box"),
        TypeInto(txt_MessageBox_Txt, "Scuderia O'Rourke"),
        EndTyping,
        Answer(VKEY_RETURN),
        WaitForBoxToClose(),
        Note(ShownTeam),
        // The team-mate renamed.
        [](Player &p) { return p.Click(TeamMateEditButton()); },
        WaitForBox(),
        TypeInto(txt_MessageBox_Txt, "D'Arvelle"),
        EndTyping,
        Answer(VKEY_RETURN),
        WaitForBoxToClose(),
        Note([] { return lbl_TeamProfile_Driver1B->GetText() + " / " + lbl_TeamProfile_Driver2B->GetText(); }),
        Picture("team_screen_renamed"),
        // The next team's lead driver may not take the same name.
        ClickOn(btn_TeamProfile_Fwd),
        ClickOn(btn_TeamProfile_EditDriver1),
        WaitForBox(),
        TypeInto(txt_MessageBox_Txt, "D'Arvelle"),
        EndTyping,
        Answer(VKEY_RETURN),
        [](Player &) {
            return bMessageBoxIsUp != 0 && lbl_MessageBox_Description->GetText() != "Enter a new name for the driver:";
        },
        Picture("team_screen_name_taken"),
        Answer(VKEY_RETURN, "Enter a new name for the driver:"),
        WaitForBoxToClose(),
        Note([] { return lbl_DriverProfile1_Name->GetText(); }),
        // The home screen's standings carry both new names.
        ClickOn(btn_NavBar_Home),
        [](Player &p) {
            if (zel_ScreenName() != "screen_home") {
                return false;
            }
            p.seen.push_back(TableHolds(tbl_Championship_Drivers, 1, "D'Arvelle") + " " +
                             TableHolds(tbl_Championship_Teams, 1, "Scuderia O'Rourke"));
            return true;
        },
        Picture("home_after_renames"),
        [](Player &) {
            input::TestFeed().Close();
            return true;
        },
    };
    steps.insert(steps.end(), renames.begin(), renames.end());

    keepPictures = true;
    const std::vector<std::string> seen = Play(std::move(steps));
    ASSERT_EQ(seen.size(), 34u);
    EXPECT_EQ(seen[0], "own team");
    const int own = DbTextToInt(seen[24]);
    std::vector<int> forward, back, expectForward, expectBack;
    for (int i = 1; i <= 12; ++i) {
        forward.push_back(DbTextToInt(seen[i]));
        back.push_back(DbTextToInt(seen[12 + i]));
        expectForward.push_back((own + i - 1) % 12 + 1);
        expectBack.push_back((own - i - 1 + 24) % 12 + 1);
    }
    EXPECT_EQ(forward, expectForward) << "from the own team round to it again";
    EXPECT_EQ(back, expectBack) << "and back round the other way";
    const std::string ownName = seen[24].substr(seen[24].find(' ') + 1);

    EXPECT_EQ(seen[25], "field: " + ownName) << "the field starts with the current name";
    EXPECT_EQ(seen[26], "asked: Enter a new name for the team:");
    EXPECT_EQ(seen[27], std::to_string(own) + " Scuderia O'Rourke");
    EXPECT_EQ(seen[28], "asked: Enter a new name for the driver:");
    EXPECT_NE(seen[29].find("D'Arvelle"), std::string::npos) << seen[29];
    EXPECT_EQ(seen[30], "asked: Enter a new name for the driver:");
    EXPECT_EQ(seen[31], "asked: Another driver already has that name. Please choose a different one.");
    EXPECT_NE(seen[32], "D'Arvelle");
    EXPECT_FALSE(seen[32].empty());
    EXPECT_EQ(seen[33], "yes yes") << "the driver's and the team's new names in the standings";
    EXPECT_GE(pictures.size(), 4u);

    // What the save holds, read afresh from its file.
    db.Close();
    ASSERT_EQ(db.Open(UserFolder() + "Save/Druzyna.db", DbOpen::kExisting), SQLITE_OK);
    EXPECT_EQ(GetDatabaseString("name", "team", own), "Scuderia O'Rourke");
    TStatement named = db.Prepare("SELECT COUNT(*) AS n FROM driver WHERE name = ?1");
    named.BindText(1, "D'Arvelle");
    ASSERT_EQ(named.Step(), SQLITE_ROW);
    EXPECT_EQ(named.ColumnText("n"), "1");
    db.Close();
}

} // namespace
