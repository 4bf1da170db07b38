// A new career's save: every row and table the creation writes, the seat taken, the names no
// player may take, and a failure or a refusal that leaves an older save byte for byte.
#include <gtest/gtest.h>

#include "career/career_creation.h"
#include "career/saves.h"
#include "career_fixture.h"
#include "config/run_values.h"

namespace {

// Checks career creation from the entries to the rows on disk, and what is left behind when it is
// refused. Setup puts a copy of the template database and a shop list into the sandbox and loads
// nations and drivers into memory. The tests then alter the standard entries, create a save, and
// either read it back through the shared `db` or compare the file's bytes. Creation has to leave
// `db` closed, because the tests open that same handle next.
class CareerCreation : public careertest::CareerTest {
protected:
    void SetUp() override {
        // The base setup goes first: it makes the media and save folders and resets the career
        // state, which would wipe the rows loaded below.
        careertest::CareerTest::SetUp();
        dir_.MakeDir("user/Database");
        dir_.Write("app/Media/Spend/ShopItems.ini", "Roadster,1,20000\r\nFlat,2,90000\r\n");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", dir_.Path("user/Database/KRVN.db"));
        // The new-career screen leaves the template's rows in memory.
        db.Open(dir_.Path("user/Database/KRVN.db"));
        TNation::SelectAll();
        TDriver::SelectAll();
        db.Close();
    }
    // The birthplace is left unset, so the first test sees it filled from the nationality:
    // "English" gives "England" and nation 61.
    static NewCareer Entries() {
        NewCareer career;
        career.name = "Jan Kowalski";
        career.saveName = "Kariera";
        career.nationality = "English";
        career.dob = PlayerBirthday(0, 0);
        career.team = 2;
        career.seat = 1;
        return career;
    }
    void OpenSave(const std::string &name = "Kariera") { db.Open(SavePath(name), DbOpen::kExisting); }
};

TEST_F(CareerCreation, TheSaveHoldsThePlayerHisSeatTheCalendarOptionsTestTrackAndShop) {
    EXPECT_EQ(PlayerBirthday(0, 0), 2447528) << "1 January 1989";
    EXPECT_EQ(PlayerBirthday(30, 1), 2447589) << "31 February 1989 counts on to 3 March";

    OptionRow options;
    options.laps = 7;
    options.difficulty = 4;
    ASSERT_TRUE(CreateCareerSave(Entries(), options));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(dir_.Read("user/Save/Kariera.db.tmp"));
    OpenSave();
    // Joining with || yields NULL if any field is NULL, and Column turns that into an empty
    // string, so one missing value fails the whole comparison. An extra row would fail it too.
    EXPECT_EQ(Column("SELECT id || '|' || name || '|' || nationality || '|' || dob || '|' || pob || '|' || kers || "
                     "'|' || skill || '|' || careerraces || '|' || lastracetime FROM driver WHERE id = 21"),
              std::vector<std::string>{"21|Jan Kowalski|61|2447528|England|1|0.0|0|0"});
    // Player 21 takes seat 1 of team 2 from driver 3, while driver 4 keeps seat 2.
    EXPECT_EQ(Column("SELECT driver1 || '|' || driver2 FROM team WHERE id = 2"), std::vector<std::string>{"21|4"});
    EXPECT_EQ(Column("SELECT count(*) FROM driver WHERE id = 3"), std::vector<std::string>{"1"})
        << "the replaced driver keeps his row";
    EXPECT_EQ(Column("SELECT id || ',' || day || ',' || week || ',' || year || ',' || cash || ',' || prizemoney || "
                     "',' || gamblingmoney || ',' || sponsormoney || ',' || relboss || ',' || relpitcrew || ',' || "
                     "relfans || ',' || relfriends FROM gamedata"),
              std::vector<std::string>{"1,1,1,1,1000,0,0,0,50,50,50,50"});
    EXPECT_EQ(Column("SELECT difficulty || '|' || laps || '|' || version FROM options"),
              std::vector<std::string>{"2|7|" + gVersion})
        << "the options in memory, the difficulty always normal";
    EXPECT_EQ(Column("SELECT name || '|' || nation || '|' || length || '|' || climate FROM track WHERE id = 0"),
              std::vector<std::string>{"Test Track|61|4.0|1"});
    EXPECT_EQ(Column("SELECT count(*) FROM history"), std::vector<std::string>{"0"});
    EXPECT_EQ(Column("SELECT name FROM shopitems ORDER BY id"), (std::vector<std::string>{"Roadster", "Flat"}));
    db.Close();
}

TEST_F(CareerCreation, TheSeatFollowsTheDriverEntryAndAnEmptyBirthplaceTakesTheNation) {
    NewCareer second = Entries();
    second.seat = 2;
    second.team = 3;
    // An apostrophe ends a plain SQL text literal, so this birthplace comes back whole only if it
    // was escaped or bound.
    second.pob = "O'Hara's Cove";
    ASSERT_TRUE(CreateCareerSave(second, OptionRow()));
    OpenSave();
    EXPECT_EQ(Column("SELECT driver1 || '|' || driver2 FROM team WHERE id = 3"), std::vector<std::string>{"5|21"});
    EXPECT_EQ(Column("SELECT pob FROM driver WHERE id = 21"), std::vector<std::string>{"O'Hara's Cove"});
    db.Close();
}

TEST_F(CareerCreation, AFailureMidwayLeavesTheOldSaveByteForByte) {
    ASSERT_TRUE(CreateCareerSave(Entries(), OptionRow()));
    const std::optional<std::string> old = dir_.Read("user/Save/Kariera.db");
    ASSERT_TRUE(old);

    struct Case {
        const char *what;
        // Spoils either the entries or the template on disk, so a failure can come from the input
        // or from the database.
        std::function<void(NewCareer &)> spoil;
    };
    // The trigger from the first row stays in the template copy for the later rows, which must
    // still log their own reason.
    const Case cases[] = {
        {"the test track",
         [this](NewCareer &) {
             db.Open(dir_.Path("user/Database/KRVN.db"));
             db.Execute("CREATE TRIGGER no_test_track BEFORE INSERT ON track BEGIN SELECT RAISE(ABORT, 'refused'); "
                        "END");
             db.Close();
         }},
        {"the player's seat", [](NewCareer &career) { career.team = 99; }},
        {"no nation of the nationality", [](NewCareer &career) { career.nationality = "Martian"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NewCareer career = Entries();
        // A name unlike the old save's, so an overwrite would change the bytes.
        career.name = "Someone Else";
        c.spoil(career);
        // Empties the log, so the search below finds only this attempt's lines.
        TakeLog();
        EXPECT_FALSE(CreateCareerSave(career, OptionRow()));
        EXPECT_NE(TakeLog().find(c.what), std::string::npos);
        // Both sides are optionals: a deleted save reads as empty and fails here just like a
        // changed one.
        EXPECT_TRUE(dir_.Read("user/Save/Kariera.db") == old);
        EXPECT_FALSE(dir_.Read("user/Save/Kariera.db.tmp"));
        EXPECT_FALSE(db.IsOpen());
    }
}

TEST_F(CareerCreation, TemplateDriversAndReservedNamesAreTakenAfterCleaning) {
    struct Case {
        const char *typed;
        const char *stored;
        bool taken;
    };
    // Cleaning drops commas and apostrophes but keeps a leading space, and an empty entry becomes
    // "Player". The match is on the whole name and case-sensitive, so a lower-case spelling or an
    // added "Jr" is free.
    const Case cases[] = {
        {"", "Player", false},
        {"Marcus Thorne", "Marcus Thorne", true},
        {"Marcus, Thorne", "Marcus Thorne", true},
        {"marcus thorne", "marcus thorne", false},
        {" Marcus Thorne", " Marcus Thorne", false},
        {"Marcus Thorne Jr", "Marcus Thorne Jr", false},
        {"Hallam Pryce", "Hallam Pryce", true},
        {"H Pryce", "H Pryce", true},
        {"Ismael Ordonez", "Ismael Ordonez", true},
        {"O'Brien, Sean", "OBrien Sean", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CleanDriverName(c.typed), c.stored) << c.typed;
        EXPECT_EQ(DriverNameTaken(CleanDriverName(c.typed)), c.taken) << c.typed;
    }
    // Pins the table's length, so adding or removing a reserved name means changing this number as
    // well.
    EXPECT_EQ(kReservedDriverNames.size(), 21u);
}

} // namespace
