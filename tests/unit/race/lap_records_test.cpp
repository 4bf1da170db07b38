// The track record, its holder and the career player's own encoded best lap, stored in the
// track's row at the end of a session.
#include <gtest/gtest.h>

#include <string>

#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/team.h"
#include "race/session/lap_records.h"
#include "session_fixture.h"

namespace {

using sessiontest::SessionTest;

TEST(PlayerLapRecord, EncodesTheLapWithTrackAndBirthdayAndCutsTheRatings) {
    // The first number is lap time * (track id + 1) + birthday: 83456 * 2 + 2450000 = 2616912 on
    // track 1, and 83456 * 20 + 2450000 = 4119120 on track 19. Handling, acceleration and top
    // speed follow in that order. They are cut, not rounded, to one decimal: 3.75 has to give 3.7,
    // where rounding would give 3.8.
    TTeam team;
    team.handling = 3.75f;
    team.acceleration = 4.0f;
    team.topspeed = 2.25f;
    EXPECT_EQ(EncodePlayerLapRecord(83456, 1, 2450000, &team), "2616912:3.7:4.0:2.2");
    EXPECT_EQ(EncodePlayerLapRecord(83456, 19, 2450000, &team), "4119120:3.7:4.0:2.2")
        << "the same lap reads differently on another track";
    EXPECT_EQ(EncodePlayerLapRecord(83456, 1, 2450000, nullptr), "") << "no team, no record";
}

class LapRecords : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        OpenCareer();
        TTeam::SelectAll();
        TDriver::SelectAll();
        // The values in memory differ from those in the track's row, so a test can tell whether
        // UpdateLapRecords wrote them. Driver 21 is the career player, and his birthday goes into
        // the encoded lap.
        track->id = 6;
        track->laprecord = 71000;
        track->lapholder = 9;
        TCar::list.emplace();
        auto car = std::make_shared<TCar>();
        car->mydriver = TDriver::GetDriverById(21);
        car->mydriver->dob = 2451000;
        TCar::list->push_back(car);
    }
    static std::string StoredPlayerRecord() { return GetDatabaseString("playerlaprecord", "track", 6); }
};

TEST_F(LapRecords, ThePlayersBestLapIsStoredOnlyWhenItBeatsTheStoredOne) {
    struct Case {
        const char *what;
        int loaded;  // the player's record as the track loaded it, 0 for none
        int bestLap; // of this session, 0 for none
        int driver;  // gMyDriverId
        bool replaced;
    };
    // A loaded time of 0 counts as no record, not as an unbeatable one, and an equal time does not
    // replace the old. The best lap is compared with track->playerlaprecord; the text in the row
    // is not decoded for it.
    const Case cases[] = {
        {"first record", 0, 75000, 21, true}, {"faster", 76000, 75000, 21, true},
        {"slower", 74000, 75000, 21, false},  {"as fast", 75000, 75000, 21, false},
        {"no timed lap", 0, 0, 21, false},    {"a quick race's driver", 0, 75000, 5, false},
    };
    for (const Case &c : cases) {
        // Puts a marker in the row before each case, so that a record left alone reads "kept" even
        // if the previous case replaced it.
        UpdateDatabaseString("track", "playerlaprecord", "kept", 6);
        gMyDriverId = c.driver;
        TCar::list->front()->mydriver->id = 21;
        TCar::list->front()->bestlaptime = c.bestLap;
        track->playerlaprecord = c.loaded;
        UpdateLapRecords();
        // On track 6 the factor is 7, so a lap of 75000 gives 75000 * 7 + 2451000 = 2976000,
        // followed by the team's ratings.
        const std::string expected =
            c.replaced ? std::to_string(c.bestLap * 7 + 2451000) + ":1.0:2.0:1.0" : std::string("kept");
        EXPECT_EQ(StoredPlayerRecord(), expected) << c.what;
        EXPECT_EQ(GetDatabaseInt("laprecord", "track", 6), 71000) << c.what << ": the record is always written";
        EXPECT_EQ(GetDatabaseInt("lapholder", "track", 6), 9) << c.what;
    }
}

TEST_F(LapRecords, OnlineNothingIsStored) {
    netstatus = 1;
    TCar::list->front()->bestlaptime = 70000;
    UpdateLapRecords();
    // The track in memory holds 71000, so the 0 still in the row shows that even the general
    // record is left out, not just the player's own.
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 6), 0);
    EXPECT_EQ(StoredPlayerRecord(), "0");
}

TEST_F(LapRecords, AFailureBetweenTheRecordAndItsHolderLeavesBothAsTheyWere) {
    UpdateDatabaseInt("track", "laprecord", 80000, 6);
    UpdateDatabaseInt("track", "lapholder", 4, 6);
    UpdateDatabaseString("track", "playerlaprecord", "kept", 6);
    gMyDriverId = 21;
    TCar::list->front()->bestlaptime = 70000;
    struct Case {
        const char *what;
        // The column decides how far the update gets before it fails: the refused holder comes
        // after the record, and the player's lap after both.
        const char *trigger; // the write that fails
    } cases[] = {
        {"the holder", "UPDATE OF lapholder"},
        {"the player's own record", "UPDATE OF playerlaprecord"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(std::string("CREATE TRIGGER refuse BEFORE ") + c.trigger +
                   " ON track BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open
        // with the earlier writes in it. UpdateLapRecords therefore has to roll back itself; the
        // old values and a depth of 0 show that it did.
        EXPECT_EQ(UpdateLapRecords(), SQLITE_CONSTRAINT);
        EXPECT_EQ(GetDatabaseInt("laprecord", "track", 6), 80000);
        EXPECT_EQ(GetDatabaseInt("lapholder", "track", 6), 4);
        EXPECT_EQ(StoredPlayerRecord(), "kept");
        EXPECT_EQ(db.TransactionDepth(), 0);
        // The next case creates a trigger of the same name, which would fail if this one were
        // still there.
        db.Execute("DROP TRIGGER refuse;");
    }
    // Inside a caller's transaction the failure is the caller's to abandon, with all it wrote.
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE OF lapholder ON track "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    // With a transaction already open, UpdateLapRecords may report the failure but must not end
    // that transaction, so the depth stays at 1. The climate write stands for the caller's own
    // work, which goes with the caller's Rollback.
    db.Begin();
    UpdateDatabaseInt("track", "climate", 77, 6);
    EXPECT_NE(UpdateLapRecords(), 0);
    EXPECT_EQ(db.TransactionDepth(), 1);
    db.Rollback();
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 6), 80000);
    EXPECT_NE(GetDatabaseInt("climate", "track", 6), 77);
    db.Execute("DROP TRIGGER refuse;");
    // And nothing is lost for the next session: the same records store cleanly.
    EXPECT_EQ(UpdateLapRecords(), 0);
    EXPECT_EQ(GetDatabaseInt("laprecord", "track", 6), 71000);
    EXPECT_EQ(GetDatabaseInt("lapholder", "track", 6), 9);
}

} // namespace
