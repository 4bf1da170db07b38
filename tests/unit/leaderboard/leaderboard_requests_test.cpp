// The leaderboard's request texts and readers: the signed submission query, the list reply,
// the server's answers and the stored personal best.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/team.h"
#include "leaderboard/lap_record_decode.h"
#include "leaderboard/leaderboard_requests.h"
#include "leaderboard/md5.h"
#include "race/session/lap_records.h"

namespace leaderboard_requests_test {

// Checks functions that turn text into values and back, with no network and no state shared
// between tests. One lap, 83456 ms on track 3, runs through them: it is the submission that gets
// signed, the record inside the list replies and the time held in the stored number 2780986. Most
// checks are tables whose rows print their input on failure. The last test also feeds the
// session's encoder straight into the decoder, so the two must change together.
LapSubmission Ann() {
    return {"Ann", 3, 83456, "Spain", "Red", "4.5", "4.0", "3.5"};
}

TEST(LeaderboardSubmission, TheQueryIsExactAndSignedBeforeEscaping) {
    // The literal signature pins the whole chain, MD5 included. The table below computes its
    // expected signature with the game's own md5, so it could not notice a change in that
    // function.
    EXPECT_EQ(SubmissionQuery(Ann(), "abcdefghij"),
              "?name=Ann&trackno=3&laptime=83456&country=Spain&team=Red&handling=4.5&acceleration=4.0"
              "&topspeed=3.5&mdfive=6431c1061a5dbbbaf8be30e77bfe6fba");

    const struct {
        const char *name;     // the game's text, UTF-8
        const char *sent;     // in the URL
        // Only the name, as bytes to be hashed; the loop appends the other fields. In Latin-1 "é"
        // is the single byte E9, sent as %E9, where UTF-8 would give two bytes.
        std::string signedAs; // the bytes under the signature
    } cases[] = {
        {"A B&C=D", "A%20B%26C%3DD", "A B&C=D"},
        {"Jos\u00e9", "Jos%E9", "Jos\xE9"},
        {"Wa\u0142\u0119sa", "Wa%3F%3Fsa", "Wa??sa"}, // past Latin-1: "?" before signing and escaping
        {"a+b/c%~_.-", "a%2Bb%2Fc%25~_.-", "a+b/c%~_.-"},
    };
    for (const auto &c : cases) {
        LapSubmission lap = Ann();
        lap.name = c.name;
        const std::string query = SubmissionQuery(lap, "abcdefghij");
        // The hash input is the bare values in query order with the salt last, without names or
        // separators, so track 3 and time 83456 run together as "383456".
        const std::string expectedSignature = md5(std::string_view(c.signedAs + "383456SpainRed4.54.03.5abcdefghij"));
        EXPECT_EQ(query, std::string("?name=") + c.sent +
                             "&trackno=3&laptime=83456&country=Spain&team=Red&handling=4.5&acceleration=4.0"
                             "&topspeed=3.5&mdfive=" +
                             expectedSignature)
            << c.name;
        EXPECT_EQ(query.find("abcdefghij"), std::string::npos) << "the salt is never sent";
    }
}

// Markers are found inside other text and match by exact case, so "time submitted!" counts for
// nothing. A reply with both markers is TooSlow. The cheat flag is separate from the outcome:
// "Cheat!" raises it and leaves the lap NotSubmitted, the outcome an unknown or empty reply gets
// without the flag.
TEST(LeaderboardSubmission, TheReplyIsJudgedByItsMarkersFirstMatchWinning) {
    const struct {
        const char *reply;
        SubmitOutcome outcome;
        bool cheat;
    } cases[] = {
        {"Time submitted!", SubmitOutcome::Submitted, false},
        {"<p>Too slow!</p>", SubmitOutcome::TooSlow, false},
        {"Too slow! Time submitted!", SubmitOutcome::TooSlow, false},
        {"Cheat!", SubmitOutcome::NotSubmitted, true},
        {"time submitted!", SubmitOutcome::NotSubmitted, false},
        {"", SubmitOutcome::NotSubmitted, false},
    };
    for (const auto &c : cases) {
        const SubmitReply judged = JudgeSubmissionReply(c.reply);
        EXPECT_EQ(judged.outcome, c.outcome) << c.reply;
        EXPECT_EQ(judged.cheat, c.cheat) << c.reply;
    }
}

// A record is seven fields, each closed by a comma, the last one too: name, milliseconds, team,
// three ratings, country.
const std::string kAnnRecord = "Ann,83456,Red,4.5,4.0,3.5,Spain,";
// The table's order differs from the reply's: position, name with team, country, ratings, time.
// 83456 ms is 1 min 23 s 456 ms.
const LeaderboardRow kAnnRow = {"1", "Ann (Red)", "Spain", "4.5", "4.0", "3.5", "01:23:456"};

TEST(LeaderboardList, RepliesParseAsTheTableShowsThem) {
    // The literals are split after \x1B and \xF1 because a hex escape swallows every hex digit
    // that follows, and the "ed" and "a" would join it.
    const struct {
        const char *what;
        std::string reply;
        // Cells are UTF-8 with control characters dropped. A time too large for an int is held at
        // 2147483647 ms, which is 35791 min 23 s 647 ms.
        std::vector<LeaderboardRow> rows;
        // False for an empty reply, a record with fields missing, or a carriage return after the
        // last comma. Rows already read are kept all the same.
        bool complete;
        // Position, from 1, of the last row matching both name and time, or -1. An incomplete
        // reply gives -1 even when its row is Ann's, as in the CR LF case.
        int own;
    } cases[] = {
        {"one record", kAnnRecord, {kAnnRow}, true, 1},
        {"a final line feed", kAnnRecord + "\n", {kAnnRow}, true, 1},
        {"a final CR LF", kAnnRecord + "\r\n", {kAnnRow}, false, -1},
        {"empty", "", {}, false, -1},
        {"an empty name takes no position", ",1,X,1.0,1.0,1.0,Y," + kAnnRecord, {kAnnRow}, true, 1},
        {"own row is the last match",
         kAnnRecord + "Ann,90000,Blue,1.0,2.0,3.0,Peru," + kAnnRecord,
         {kAnnRow,
          {"2", "Ann (Blue)", "Peru", "1.0", "2.0", "3.0", "01:30:000"},
          {"3", "Ann (Red)", "Spain", "4.5", "4.0", "3.5", "01:23:456"}},
         true,
         3},
        {"a time that is no number shows 0",
         "Bo,fast,Red,1,2,3,Chile,",
         {{"1", "Bo (Red)", "Chile", "1", "2", "3", "00:00:000"}},
         true,
         -1},
        {"outside input: Latin-1, control characters, a huge time",
         "Jos\xE9\x01,99999999999999,R\x1B"
         "ed,4.5,4.0,3.5,Espa\xF1"
         "a,",
         {{"1", "Jos\u00e9 (Red)", "Espa\u00f1a", "4.5", "4.0", "3.5", "35791:23:647"}},
         true,
         -1},
        {"a record cut short", "Ann,83456,Red", {{"1", "Ann ()", "", "", "", "", "01:23:456"}}, false, -1},
    };
    for (const auto &c : cases) {
        const LeaderboardList list = ParseLeaderboardReply(c.reply, "Ann", 83456);
        EXPECT_EQ(list.rows, c.rows) << c.what;
        EXPECT_EQ(list.complete, c.complete) << c.what;
        EXPECT_EQ(list.ownPosition, c.own) << c.what;
    }
}

TEST(LeaderboardList, OutsideRepliesAreBoundedInRowsAndFieldLength) {
    std::string many;
    for (int i = 0; i < 700; ++i)
        many += "P" + std::to_string(i) + ",60000,T,1.0,1.0,1.0,C,";
    // Positions start at 1, so a last row of "500" means that P0 to P499 were kept and the other
    // 200 records dropped.
    const LeaderboardList list = ParseLeaderboardReply(many, "Ann", 0);
    ASSERT_EQ(list.rows.size(), kMaxLeaderboardRecords);
    EXPECT_EQ(list.rows.back()[0], "500");

    // The field limit cuts the name before the team is added, so the finished cell may be longer
    // than the limit.
    const LeaderboardList longName = ParseLeaderboardReply(std::string(300, 'n') + ",1,T,1,1,1,C,", "Ann", 0);
    ASSERT_EQ(longName.rows.size(), 1u);
    EXPECT_EQ(longName.rows[0][1], std::string(kMaxLeaderboardField, 'n') + " (T)");
}

// The stored number is lap * (track + 1) + dob: 83456 * 4 + 2447162 = 2780986. Reading it with
// another track or dob gives another lap, so both must be those used for storing. Leading blanks,
// a plus sign and trailing letters do not disturb the number.
TEST(PersonalBest, DecodingInvertsTheSessionsEncoding) {
    const int dob = 2447162;
    const struct {
        const char *stored;
        int track;
        int lapMs;
        bool ratings;
    } cases[] = {
        {"2780986:4.5:4.0:3.5", 3, 83456, true}, {"2780986", 3, 83456, false},
        {"0", 3, (0 - dob) / 4, false}, // no record: far below the 20 s bound
        {"", 3, (0 - dob) / 4, false},           {"  +2780986xyz", 3, 83456, false},
    };
    for (const auto &c : cases) {
        const StoredLapRecord record = ReadStoredLapRecord(c.stored, c.track, dob);
        EXPECT_EQ(record.lapMs, c.lapMs) << c.stored;
        EXPECT_EQ(record.hasRatings, c.ratings) << c.stored;
    }
    const StoredLapRecord withRatings = ReadStoredLapRecord("2780986:4.5:4.0:3.5", 3, dob);
    EXPECT_EQ(withRatings.handling, "4.5");
    EXPECT_EQ(withRatings.acceleration, "4.0");
    EXPECT_EQ(withRatings.topspeed, "3.5");
    // A text form too short for its cuts reads blanks, never outside the text.
    const StoredLapRecord tiny = ReadStoredLapRecord("1:2", 3, dob);
    // Top speed is cut from the end of the text, here all three characters; the cut for
    // acceleration falls outside and yields three blanks.
    EXPECT_EQ(tiny.topspeed, "1:2");
    EXPECT_EQ(tiny.acceleration, "   ");
    // Integer division drops the fraction, so (1 - 2447162) / 4 and (0 - 2447162) / 4 are both
    // -611790.
    EXPECT_EQ(tiny.lapMs, (0 - dob) / 4);

    // Every lap the session stores comes back exactly with its ratings, the 20 s bound on either
    // side included, on the first and the last track, also where the encoding wraps past 2^31.
    TTeam team;
    // Ratings are cut to one decimal: 4.96 is stored as 4.9, where rounding would give 5.0.
    team.handling = 4.96f;
    team.acceleration = 1.0f;
    team.topspeed = 3.55f;
    for (int track : {1, 3, 20}) {
        // On track 20 the longest lap gives 102200000 * 21 + 2447162 = 2148647162, past
        // 2147483647. The decoder has to undo that wrap before it divides by 21. Tracks 1 and 3
        // stay in range.
        for (int lap : {19999, 20000, 83456, 599999, 102200000}) {
            for (int birth : {dob, 2415021, 2488070}) {
                const StoredLapRecord back =
                    ReadStoredLapRecord(EncodePlayerLapRecord(lap, track, birth, &team), track, birth);
                EXPECT_EQ(back.lapMs, lap) << lap << " on " << track;
                EXPECT_EQ(back.handling + back.acceleration + back.topspeed, "4.91.03.5");
            }
        }
    }
    EXPECT_EQ(DecodePlayerLapTime(2147483647, 0, dob), 0) << "no track";
}

} // namespace leaderboard_requests_test
