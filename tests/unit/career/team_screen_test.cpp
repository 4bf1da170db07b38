// The team screen over a career made from the shipped template, on the shipped skin: every
// team and driver fills its panel, browsing wraps round both ways (and over missing ids), the
// lap records are recounted as one transaction on every opening, and names are edited through
// the message box's text field: stored as typed, refused when another row has them, never for
// the player's own seat or an empty one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/save_schema.h"
#include "career/season/driver_profile.h"
#include "career/season/hub_gadgets.h"
#include "career/season/name_editing.h"
#include "career/season/profile_drawing.h"
#include "career/season/team_drawing.h"
#include "career/season/team_profile.h"
#include "career/season/team_screen.h"
#include "career_fixture.h"
#include "unit/frontend/skin_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

namespace {

// The literals 21 and 12 in the SQL of SetUp repeat these two ids, so changing one means changing
// both places.
constexpr int kPlayer = 21;
constexpr int kPlayerTeam = 12;

// Raw SQL in a test changes the tables alone. The lists in memory follow at the next SelectAll, so
// a test that deletes teams and then uses a lookup or BrowsedTeamId has to select again first.
class TeamScreen : public careertest::CareerTestOn<kvtest::ShippedSkinTest> {
protected:
    // The order matters: gAppLoc is set before any row loads its picture, the template copy is
    // open before the statements run, and the lists are selected last so that they hold the player
    // and his seat.
    void SetUp() override {
        CareerTestOn::SetUp();
        // The flags and team pictures are the shipped ones.
        gAppLoc = KV_SOURCE_DIR "/data/";
        OpenTemplateCopy();
        db.Execute(kAddDriverLappedColumn);
        // As a new career makes it: the player takes the last team's lead seat, and the driver
        // who held it is left without one.
        db.Execute("INSERT INTO driver (id, name, nationality, dob, pob, careerraces, careerpts, championships, "
                   "careerwins, careerpoles, careerpodiums, careerlaps, seasonraces, seasonpts, seasonwins, "
                   "seasonpoles, seasonpodiums, qualifyingtime, lastracetime, kers, skill) VALUES (21, 'Ola Nowak', "
                   "146, 2447528, 'Gdansk', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5)");
        db.Execute("UPDATE team SET driver1 = 21 WHERE id = 12");
        // The edit buttons and EditName tell the player's own seat by this id; the tests expect
        // his name to be locked.
        gMyDriverId = kPlayer;
        TTeam::SelectAll();
        TDriver::SelectAll();
    }
    void TearDown() override {
        ResetCareerSeasonState();
        ResetGameMode();
        CareerTestOn::TearDown();
    }

    static std::vector<std::string> Row(const zel_TTable *table, int row) { return table->GetAllText(row); }
    static std::string Text(const zel_TLabel *label) { return label->GetText(); }

    // The message box as a player answers it: the text field's text replaced by `typed` and the
    // button pressed; every question is noted.
    void Answer(int button, std::string typed) {
        // The three hooks share field_: the code under test puts the old name in, doMessage swaps
        // it for the typed one, and messageBoxText hands that back. They capture this and a copy
        // of the arguments because they run later, when EditName is called.
        CareerHooks &hooks = GetCareerHooks();
        hooks.setMessageBoxText = [this](std::string_view text) { field_ = std::string(text); };
        hooks.messageBoxText = [this] { return field_; };
        hooks.doMessage = [this, button, typed](std::string_view key, int, std::string_view item, std::string_view,
                                                std::string_view, std::string_view, int textField) {
            // The question is noted before the text is replaced, so the brackets show what the
            // field was prefilled with, as in "CMESSAGE_EDITNAME driver [Pierre Vaudrelle]". A
            // question without a text field gets no brackets, which is how a refusal looks.
            asked_.push_back(std::string(key) + " " + std::string(item) + (textField ? " [" + field_ + "]" : ""));
            if (textField) {
                field_ = typed;
            }
            // The tests use 1 for accepting and 0 for cancelling. Every question until the next
            // Answer gets this same button, the refusal message included.
            return button;
        };
    }

    std::string field_;
    // Answer does not empty this, so a test that counts questions over several edits clears it
    // before each one.
    std::vector<std::string> asked_;
};

TEST_F(TeamScreen, EveryTeamAndDriverOfTheTemplateFillsItsPanels) {
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE("team " + std::to_string(id));
        // Filling the team panel fills both driver panels and sets both edit buttons too, which is
        // why the driver labels can be checked below with no further call.
        SetUpPanel_TeamProfile(id);
        const TTeamRef team = TTeam::GetById(id);
        ASSERT_TRUE(team);
        EXPECT_EQ(Text(lbl_TeamProfile_Name), team->name);
        EXPECT_EQ(Text(lbl_TeamProfile_Principal), team->principal);
        EXPECT_EQ(Text(lbl_TeamProfile_Driver1A), "Driver 1");
        EXPECT_EQ(Text(lbl_TeamProfile_Driver2A), "Driver 2");
        EXPECT_EQ(Text(lbl_TeamProfile_Driver1B), GetDatabaseString("name", "driver", team->driver1));
        EXPECT_EQ(Text(lbl_TeamProfile_Driver2B), GetDatabaseString("name", "driver", team->driver2));
        EXPECT_FALSE(Text(lbl_TeamProfile_Driver2B).empty());
        // Reads the column as text, so a cell is compared with the number just as the database
        // prints it.
        const auto stored = [id](const char *column) { return GetDatabaseString(column, "team", id); };
        EXPECT_EQ(Text(lbl_TeamProfile_Champs), "Championships: " + stored("championships"));
        ASSERT_EQ(tbl_TeamProfile->CountItems(), 5);
        EXPECT_EQ(Row(tbl_TeamProfile, 0),
                  (std::vector<std::string>{"Wins", stored("seasonwins"), stored("careerwins")}));
        EXPECT_EQ(Row(tbl_TeamProfile, 1),
                  (std::vector<std::string>{"Poles", stored("seasonpoles"), stored("careerpoles")}));
        // A dash marks a column with no figure to show: points and podiums have no career value
        // for a team, and lap records have no season value.
        EXPECT_EQ(Row(tbl_TeamProfile, 2), (std::vector<std::string>{"Points", stored("seasonpts"), "-"}));
        EXPECT_EQ(Row(tbl_TeamProfile, 3), (std::vector<std::string>{"Podiums", stored("seasonpodiums"), "-"}));
        EXPECT_EQ(Row(tbl_TeamProfile, 4), (std::vector<std::string>{"Lap records", "-", "0"}));
        // Row 2 is Points. The driver table has Points in row 1, and that is the row selected
        // there.
        EXPECT_EQ(tbl_TeamProfile->SelectedItem(), 2);
        EXPECT_EQ(imgTeamProfile, team->img);
        EXPECT_TRUE(imgTeamProfile) << "team picture";
        EXPECT_TRUE(imgTeamProfileNat) << "team flag";
        EXPECT_EQ(NewPlayerTeamRating1, team->handling);
        EXPECT_EQ(NewPlayerTeamRating3, team->topspeed);
        EXPECT_EQ(Text(lbl_DriverProfile1_Name), Text(lbl_TeamProfile_Driver1B));
        EXPECT_EQ(Text(lbl_DriverProfile2_Name), Text(lbl_TeamProfile_Driver2B));
        // An alpha of 0.2 is a dimmed button, 1.0 a usable one. Only team 12 has the player in its
        // first seat, so only there is the first button dim.
        EXPECT_EQ(btn_TeamProfile_EditDriver1->gAlpha, id == kPlayerTeam ? 0.2f : 1.0f) << "the player's seat";
        EXPECT_EQ(btn_TeamProfile_EditDriver2->gAlpha, 1.0f);
    }
    // Every driver, seated or not, the player included.
    for (int id : {1, 2, 10, 20, 21, 22, 23, 24, 25}) {
        SCOPED_TRACE("driver " + std::to_string(id));
        // The panel takes a driver id, not a seat, so drivers without a team can be shown. It also
        // sets the second edit button: id 21 dims it although the player sits in a first seat.
        SetUpPanel_DriverProfile2(id);
        EXPECT_EQ(Text(lbl_DriverProfile2_Name), GetDatabaseString("name", "driver", id));
        EXPECT_EQ(Text(lbl_DriverProfile2_POB), GetDatabaseString("pob", "driver", id));
        EXPECT_FALSE(Text(lbl_DriverProfile2_DOB).empty());
        EXPECT_TRUE(imgDriverProfileFlag2) << "flag of nation " << GetDatabaseInt("nationality", "driver", id);
        ASSERT_EQ(tbl_DriverProfile2->CountItems(), 7);
        const auto stored = [id](const char *column) { return GetDatabaseString(column, "driver", id); };
        EXPECT_EQ(Row(tbl_DriverProfile2, 0),
                  (std::vector<std::string>{"Races", stored("seasonraces"), stored("careerraces")}));
        EXPECT_EQ(Row(tbl_DriverProfile2, 1),
                  (std::vector<std::string>{"Points", stored("seasonpts"), stored("careerpts")}));
        EXPECT_EQ(Row(tbl_DriverProfile2, 4),
                  (std::vector<std::string>{"Podiums", stored("seasonpodiums"), stored("careerpodiums")}));
        EXPECT_EQ(Row(tbl_DriverProfile2, 5),
                  (std::vector<std::string>{"Championships", "-", stored("championships")}));
        EXPECT_EQ(Row(tbl_DriverProfile2, 6), (std::vector<std::string>{"Lap records", "-", "0"}));
        EXPECT_EQ(tbl_DriverProfile2->SelectedItem(), 1);
        EXPECT_EQ(btn_TeamProfile_EditDriver2->gAlpha, id == kPlayer ? 0.2f : 1.0f);
    }
    // Every driver of the template: a name, a birth date and a flag that the game ships.
    for (const TDriverRef &driver : *TDriver::list) {
        SCOPED_TRACE(driver->name);
        SetUpPanel_DriverProfile1(driver->id);
        EXPECT_EQ(Text(lbl_DriverProfile1_Name), driver->name);
        // Birth dates are stored as day numbers and shown with the year written out. The player's
        // 2447528 lies 4017 days before 1 January 2000, which makes it 1 January 1989.
        EXPECT_NE(Text(lbl_DriverProfile1_DOB).find("19"), std::string::npos) << Text(lbl_DriverProfile1_DOB);
        EXPECT_TRUE(imgDriverProfileFlag1);
    }
}

TEST_F(TeamScreen, TheHomeNationsFlyTheFlagOfNationZeroAndABirthDateReadsAsADate) {
    // Marcus Thorne (England), Hamish Dunlevie (Scotland) and the team of Rhys Penhallow's nation.
    db.Execute("UPDATE team SET nationality = 203 WHERE id = 4");
    // Throws away what was logged so far, so the searches below see only the pictures these three
    // panels asked for.
    TakeLog();
    SetUpPanel_DriverProfile1(1);
    SetUpPanel_DriverProfile2(25);
    SetUpPanel_TeamProfile(4);
    const std::string log = TakeLog();
    EXPECT_EQ(log.find("NationIm_61"), std::string::npos);
    EXPECT_EQ(log.find("NationIm_159"), std::string::npos);
    EXPECT_EQ(log.find("NationIm_203"), std::string::npos);
    // Nations 61, 159 and 203 all have to end up at picture 0. Finding that name, and none of
    // their own, shows the id was swapped before the load and not after a failed one.
    EXPECT_NE(log.find("NationIm_0.png"), std::string::npos);
    EXPECT_TRUE(imgDriverProfileFlag1 && imgDriverProfileFlag2 && imgTeamProfileNat);
    // 2451545 is the Julian day number of 1 January 2000. The panel has to show it although the
    // test does not select the drivers again after the update.
    db.Execute("UPDATE driver SET dob = 2451545 WHERE id = 3");
    SetUpPanel_DriverProfile1(3);
    EXPECT_EQ(Text(lbl_DriverProfile1_DOB), "1 January 2000");
}

TEST_F(TeamScreen, ASeatNamingNoDriverAndATeamWithoutARowShowEmptyPanels) {
    // Two kinds of empty seat: 0 names nobody, and 77 is an id that has no driver row. Both must
    // give a blank panel, not the driver shown before.
    db.Execute("UPDATE team SET driver2 = 0 WHERE id = 3");
    db.Execute("UPDATE team SET driver1 = 77 WHERE id = 4");
    SetUpPanel_TeamProfile(3);
    EXPECT_EQ(Text(lbl_TeamProfile_Driver2B), "");
    EXPECT_EQ(Text(lbl_DriverProfile2_Name), "");
    EXPECT_EQ(Text(lbl_DriverProfile2_DOB), "");
    // With no driver row the count is an empty text, while a driver who holds no records shows
    // "0".
    EXPECT_EQ(Row(tbl_DriverProfile2, 6), (std::vector<std::string>{"Lap records", "-", ""}));
    EXPECT_EQ(btn_TeamProfile_EditDriver2->gAlpha, 0.2f) << "nobody to rename";
    SetUpPanel_TeamProfile(4);
    EXPECT_EQ(Text(lbl_DriverProfile1_Name), "");
    // The seats are filled independently: a first seat that leads nowhere does not blank the
    // second.
    EXPECT_EQ(Text(lbl_DriverProfile2_Name), "Diego Arrandel");

    // No team has id 40. Labels, picture and ratings must be cleared so that nothing of team 4
    // stays on show, while the table keeps its five rows.
    SetUpPanel_TeamProfile(40);
    EXPECT_EQ(Text(lbl_TeamProfile_Name), "");
    EXPECT_FALSE(imgTeamProfile);
    EXPECT_EQ(NewPlayerTeamRating1, 0.0f);
    EXPECT_EQ(tbl_TeamProfile->CountItems(), 5);
}

TEST_F(TeamScreen, BrowsingWrapsRoundBothWaysAndPassesOverMissingIds) {
    // An id of 0 stands for the player's team; any other id in these tests opens that team.
    SetUpScreen_Team(0);
    EXPECT_EQ(gViewTeam, kPlayerTeam) << "the navigation bar opens on the player's team";
    EXPECT_EQ(zel_ScreenName(), "screen_team");
    std::vector<int> forward;
    for (int i = 0; i < 12; ++i) {
        TeamProfileFwd();
        forward.push_back(gViewTeam);
        EXPECT_EQ(Text(lbl_TeamProfile_Name), TTeam::GetById(gViewTeam)->name);
    }
    // The start is team 12, so the first step forward already wraps to 1 and the twelfth comes
    // back to 12. Going back from there, the wrap comes last, from 1 to 12.
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    std::vector<int> back;
    for (int i = 0; i < 12; ++i) {
        TeamProfileBack();
        back.push_back(gViewTeam);
    }
    EXPECT_EQ(back, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 12}));
    SetUpScreen_Team(0);
    EXPECT_EQ(gViewTeam, kPlayerTeam) << "even after other teams were browsed";

    db.Execute("DELETE FROM team WHERE id IN (1, 5)");
    TTeam::SelectAll();
    struct Case {
        int from, step, to;
    };
    // With 1 and 5 gone, 4 steps over 5 to 6, and 12 wraps past the missing 1 to 2. The start need
    // not exist either: from 1, 0 or 99 a step still lands on a real team, 2 going forward and 12
    // going back.
    for (const Case &c : {Case{4, 1, 6}, Case{6, -1, 4}, Case{12, 1, 2}, Case{2, -1, 12}, Case{1, 1, 2},
                          Case{0, -1, 12}, Case{99, 1, 2}, Case{99, -1, 12}}) {
        EXPECT_EQ(BrowsedTeamId(c.from, c.step), c.to) << c.from << " by " << c.step;
    }
    db.Execute("DELETE FROM team");
    TTeam::SelectAll();
    // The search must end even when no id can match, and then it gives back the id it started
    // from.
    EXPECT_EQ(BrowsedTeamId(3, 1), 3) << "no teams: nowhere to go";
}

TEST_F(TeamScreen, EveryOpeningRecountsTheLapRecordsAndBrowsingDoesNot) {
    // Every count starts out wrong, so the recount must also write zero for those who hold
    // nothing, not just raise the holders.
    db.Execute("UPDATE driver SET careerlaps = 9");
    db.Execute("UPDATE team SET careerlaps = 9");
    // Held by: nobody, the player (twice), the seatless driver, both drivers of team 3, an id
    // that no driver has.
    db.Execute("UPDATE track SET lapholder = CASE id WHEN 2 THEN 21 WHEN 3 THEN 21 WHEN 4 THEN 24 WHEN 5 THEN 5 "
               "WHEN 6 THEN 6 WHEN 7 THEN 6 WHEN 8 THEN 999 ELSE 0 END");
    SetUpScreen_Team(3);
    EXPECT_EQ(gViewTeam, 3);
    EXPECT_EQ(Column("SELECT id || ':' || careerlaps FROM driver WHERE careerlaps > 0 ORDER BY id"),
              (std::vector<std::string>{"5:1", "6:2", "21:2", "24:1"}));
    // Team 3 adds up its two drivers, 1 for driver 5 and 2 for driver 6, and team 12 gets the
    // player's 2. Driver 24 has no seat, so his record counts for him but for no team, and holder
    // 999 counts for nobody.
    EXPECT_EQ(Column("SELECT id || ':' || careerlaps FROM team WHERE careerlaps > 0 ORDER BY id"),
              (std::vector<std::string>{"3:3", "12:2"}));
    EXPECT_EQ(Row(tbl_TeamProfile, 4), (std::vector<std::string>{"Lap records", "-", "3"}));
    EXPECT_EQ(Row(tbl_DriverProfile2, 6), (std::vector<std::string>{"Lap records", "-", "2"}));

    // The holders are wiped behind the screen's back. The stored 3 has to survive browsing away
    // and back, and falls to 0 at the next opening.
    db.Execute("UPDATE track SET lapholder = 0");
    TeamProfileFwd();
    TeamProfileBack();
    EXPECT_EQ(GetDatabaseInt("careerlaps", "team", 3), 3) << "browsing counts nothing";
    SetUpScreen_Team(0);
    EXPECT_EQ(Column("SELECT SUM(careerlaps) FROM team"), std::vector<std::string>{"0"});
    EXPECT_EQ(Column("SELECT SUM(careerlaps) FROM driver"), std::vector<std::string>{"0"});
}

TEST_F(TeamScreen, TheRecountIsStoredWholeOrNotAtAll) {
    db.Execute("UPDATE team SET careerlaps = 9");
    db.Execute("UPDATE track SET lapholder = 3 WHERE id = 1");
    // The drivers' write-back fails after the teams' has gone through.
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON driver WHEN NEW.id = 20 BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_NE(RecountLapRecords(), SQLITE_OK);
    // A single distinct value of 9 shows that the team counts already written were rolled back.
    // The depth of 0 below shows that the failed recount left no transaction open.
    EXPECT_EQ(Column("SELECT DISTINCT careerlaps FROM team"), std::vector<std::string>{"9"});
    EXPECT_EQ(db.TransactionDepth(), 0);
    db.Execute("DROP TRIGGER refuse");
    EXPECT_EQ(RecountLapRecords(), SQLITE_OK);
    // Track 1 is held by driver 3, who drives for team 2, so each of them gets exactly one.
    EXPECT_EQ(GetDatabaseInt("careerlaps", "team", 2), 1);
    EXPECT_EQ(GetDatabaseInt("careerlaps", "driver", 3), 1);
}

TEST_F(TeamScreen, ARenamedDriverKeepsHisApostropheEverywhere) {
    SetUpScreen_Team(2);
    Answer(1, "D'Arvelle");
    // EditName works on the team in gViewTeam. Its argument picks the name: 1 the team, 2 the
    // principal, 3 the first driver, 4 the second.
    EditName(4);
    EXPECT_EQ(asked_, std::vector<std::string>{"CMESSAGE_EDITNAME driver [Pierre Vaudrelle]"});
    EXPECT_EQ(GetDatabaseString("name", "driver", 4), "D'Arvelle");
    EXPECT_EQ(gViewTeam, 2) << "the same team on show";
    EXPECT_EQ(zel_ScreenName(), "screen_team");
    EXPECT_EQ(Text(lbl_TeamProfile_Driver2B), "D'Arvelle");
    EXPECT_EQ(Text(lbl_DriverProfile2_Name), "D'Arvelle");
    // The rows in memory, from which the standings, the grid and the race history take names.
    EXPECT_EQ(TDriver::GetDriverById(4)->name, "D'Arvelle");
    EXPECT_TRUE(TDriver::GetDriverByName("D'Arvelle"));
    TDriver::SelectAll();
    EXPECT_EQ(TDriver::GetDriverById(4)->name, "D'Arvelle");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM driver WHERE name = 'D''Arvelle'"), std::vector<std::string>{"1"});

    // The team and its principal, the principal with quotes and a semicolon stored as typed.
    Answer(1, "Scuderia O'Rourke");
    EditName(1);
    // The typed text contains SQL, so it comes through unchanged only if it is handled as a value
    // and not pasted into the statement. The count of 12 teams at the end confirms that the table
    // is still whole.
    Answer(1, "Ottavio \"Tavo\"'; DROP TABLE team; --");
    EditName(2);
    EXPECT_EQ(GetDatabaseString("name", "team", 2), "Scuderia O'Rourke");
    EXPECT_EQ(TTeam::GetById(2)->name, "Scuderia O'Rourke");
    EXPECT_EQ(GetDatabaseString("principal", "team", 2), "Ottavio \"Tavo\"'; DROP TABLE team; --");
    EXPECT_EQ(Text(lbl_TeamProfile_Principal), "Ottavio \"Tavo\"'; DROP TABLE team; --");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM team"), std::vector<std::string>{"12"});
}

TEST_F(TeamScreen, ANameAnotherTeamOrDriverHasIsRefused) {
    struct Case {
        int team, which;
        const char *typed;
        const char *refusedAs; // nullptr: stored
    };
    // The cases share one database, so a stored name stands for the cases after it. Names are
    // compared without the blanks around them but with case: "  Veloran GP " is refused, "veloran
    // gp" is stored. What is stored keeps its blanks, so three spaces count as a name.
    const Case cases[] = {
        {2, 1, "Veloran GP", "team"},
        {2, 1, "  Veloran GP ", "team"},
        {2, 3, "Marcus Thorne", "driver"},
        {2, 3, "Ola Nowak", "driver"},
        {2, 4, "Hamish Dunlevie ", "driver"},
        {2, 1, "veloran gp", nullptr},
        {2, 1, "Corvetti Corse", nullptr},
        {2, 3, "Enzo Castiglio", nullptr},
        {2, 2, "Aldous Brenwick", nullptr},
        {2, 3, "Marcus Thorne II", nullptr},
        {2, 1, "   ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        SetUpScreen_Team(c.team);
        const char *column = c.which == 2 ? "principal" : "name";
        const char *table = c.which >= 3 ? "driver" : "team";
        // For a driver's name the row to watch is the driver in that seat of the team, so it is
        // looked up before the edit; for the others it is the team itself.
        const int row = c.which >= 3 ? GetDatabaseInt(c.which == 3 ? "driver1" : "driver2", "team", c.team) : c.team;
        const std::string before = GetDatabaseString(column, table, row);
        asked_.clear();
        Answer(1, c.typed);
        EditName(c.which);
        if (c.refusedAs != nullptr) {
            EXPECT_EQ(GetDatabaseString(column, table, row), before);
            // Exactly two questions: the name and then the refusal. The box does not open again
            // for another try.
            ASSERT_EQ(asked_.size(), 2u);
            EXPECT_EQ(asked_[1], std::string("CMESSAGE_NAMETAKEN ") + c.refusedAs);
        } else {
            EXPECT_EQ(GetDatabaseString(column, table, row), c.typed);
            EXPECT_EQ(asked_.size(), 1u);
        }
    }
}

TEST_F(TeamScreen, NothingIsWrittenOnCancelOrForAnEmptyNameThePlayerOrAnEmptySeat) {
    db.Execute("UPDATE team SET driver2 = 0 WHERE id = 5");
    TTeam::SelectAll();
    struct Case {
        int team, which, button;
        const char *typed;
        bool asked;
    };
    // When asked is true the box opens but nothing is stored, either because button 0 cancels or
    // because the accepted text is empty. When it is false EditName stops before asking: the
    // player's seat, an empty seat, a team with no row, or a number outside 1 to 4.
    const Case cases[] = {
        {3, 1, 0, "Cancelled", true},     {3, 3, 0, "Cancelled", true}, {3, 2, 1, "", true},
        {kPlayerTeam, 3, 1, "Me", false}, {5, 4, 1, "Nobody", false},   {40, 1, 1, "Ghosts", false},
        {40, 3, 1, "Ghost", false},       {3, 7, 1, "Other", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("team " + std::to_string(c.team) + " button " + std::to_string(c.which));
        // Whole columns are compared, not just the row being edited, so a write that lands on the
        // wrong team or driver is noticed too.
        const std::vector<std::string> teams = Column("SELECT name || principal FROM team ORDER BY id");
        const std::vector<std::string> drivers = Column("SELECT name FROM driver ORDER BY id");
        // Set directly instead of through SetUpScreen_Team, so that EditName meets the missing
        // team 40 just as given.
        gViewTeam = c.team;
        asked_.clear();
        Answer(c.button, c.typed);
        EditName(c.which);
        EXPECT_EQ(!asked_.empty(), c.asked);
        EXPECT_EQ(Column("SELECT name || principal FROM team ORDER BY id"), teams);
        EXPECT_EQ(Column("SELECT name FROM driver ORDER BY id"), drivers);
    }
}

} // namespace
