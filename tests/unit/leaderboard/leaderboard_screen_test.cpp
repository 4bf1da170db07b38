// What the leaderboards screen makes of the stored personal best: the label and whether Upload
// is lit, and the lap it uploads with the ratings of the right car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/team.h"
#include "leaderboard/lap_record_decode.h"
#include "leaderboard/leaderboard_screen.h"
#include "leaderboard/leaderboard_table.h"

namespace leaderboard_screen_test {

// Checks the screen's decisions as plain functions, without opening the screen. A stored record is
// decoded with its track and this number, then either viewed as a label with an upload flag or
// turned into a submission. The remaining tests cover text fitting for headings and messages, with
// a made-up width function in place of a font.
constexpr int kDob = 2447162;

TEST(LeaderboardScreen, ThePersonalBestShowsAndLightsUploadFromTwentySeconds) {
    const struct {
        const char *what;
        int decodedMs;
        // A chosen mod blocks the upload but leaves the time on show.
        bool modChosen;
        const char *text;
        bool available;
    } cases[] = {
        {"a stored record", DecodePlayerLapTime(LeadingRecordInt("2780986:4.5:4.0:3.5"), 3, kDob), false, "01:23:456",
         true},
        {"a new career's 0", DecodePlayerLapTime(LeadingRecordInt("0"), 3, kDob), false, "00:00:000", false},
        {"just below the bound", 19999, false, "00:00:000", false},
        {"the bound itself", 20000, false, "00:20:000", true},
        {"a mod chosen", 83456, true, "01:23:456", false},
    };
    for (const auto &c : cases) {
        const PersonalBestView view = ViewPersonalBest(c.decodedMs, c.modChosen);
        EXPECT_EQ(view.text, c.text) << c.what;
        EXPECT_EQ(view.available, c.available) << c.what;
        // The label and the kept lap must agree: whatever shows as zeros is held as 0. That
        // includes the negative result of decoding "0", (0 - 2447162) / 4 = -611790.
        EXPECT_EQ(view.lapMs == 0, std::string(c.text) == "00:00:000") << c.what;
    }
}

TEST(LeaderboardScreen, TheUploadCarriesTheRatingsOfTheCarTheLapWasDrivenWith) {
    // The team's car has changed since the lap; 4.96 is cut, not rounded.
    TTeam team;
    team.name = "Red";
    team.handling = 4.96f;
    team.acceleration = 2.0f;
    team.topspeed = 1.25f;
    // Ratings stored with the lap win over the team's present ones; the team name still comes from
    // the team passed in.
    const LapSubmission stored = LapToSubmit("2780986:4.5:4.0:3.5", 3, kDob, "Ann", "Spain", team);
    EXPECT_EQ(stored.laptime, 83456);
    EXPECT_EQ(stored.handling + stored.acceleration + stored.topspeed, "4.54.03.5");
    EXPECT_EQ(stored.name + stored.country + stored.team + std::to_string(stored.trackno), "AnnSpainRed3");

    // A bare number carries no ratings, so the present car's are used, cut to one decimal: 4.96,
    // 2.0 and 1.25 give "4.9", "2.0" and "1.2".
    const LapSubmission number = LapToSubmit("2780986", 3, kDob, "Ann", "Spain", team);
    EXPECT_EQ(number.laptime, 83456);
    EXPECT_EQ(number.handling + number.acceleration + number.topspeed, "4.92.01.2");
}

// Taking one byte would split the two-byte letter and leave invalid UTF-8. An empty heading stays
// empty.
TEST(LeaderboardScreen, RatingHeadingsTakeTheFirstLetterWhole) {
    EXPECT_EQ(FirstCharacter("Handling"), "H");
    EXPECT_EQ(FirstCharacter("\u0141atwo\u015b\u0107"), "\u0141"); // two bytes in UTF-8
    EXPECT_EQ(FirstCharacter(""), "");
}

TEST(LeaderboardScreen, AMessageTakesAsManyRowsAsTheDriverColumnNeedsToShowItWhole) {
    // At 7 units a character, 135 holds 19 characters and 70 holds exactly 10, so "The online"
    // fits to the last unit. "leaderboard" needs 77 and still gets a line to itself, since words
    // are never split. Runs of blanks shrink to one, and an empty text still takes one line.
    const auto width = [](const std::string &line) { return 7.0f * static_cast<float>(line.size()); };
    const struct {
        const char *text;
        float room;
        std::vector<std::string> lines;
    } cases[] = {
        {"Cannot connect.", 135, {"Cannot connect."}},
        {"The online leaderboard is switched off.", 135, {"The online", "leaderboard is", "switched off."}},
        {"The online leaderboard is switched off.", 70, {"The online", "leaderboard", "is", "switched", "off."}},
        {"A  doubled   space", 135, {"A doubled space"}},
        {"Supercalifragilistic word", 70, {"Supercalifragilistic", "word"}},
        {"", 135, {""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LinesWithin(c.text, c.room, width), c.lines) << c.text << " in " << c.room;
    }
}

} // namespace leaderboard_screen_test
