// korvane-server's lap-time leaderboard: signed submissions judged and kept per track.
#include <gtest/gtest.h>

#include <string>

#include "platform/http.h"
#include "signature.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace leaderboard_service_test {

// Ten lower-case letters, the form the server insists on at start. Submit signs with the same
// value unless a test passes another.
const std::string kSalt = "abcdefghij";

// Both names must spell the same bytes, since the query carries `name` while the signature covers
// `plainName`: "Jos%E9" goes with "Jos\xE9".
struct Lap {
    std::string name;      // as sent: percent-encoded
    std::string plainName; // as signed: the bytes
    int laptime;
};

// A submission signed as the game signs it, with `salt`.
std::string Submit(const Lap &lap, const std::string &salt = kSalt, int trackno = 3) {
    const std::string values =
        lap.plainName + std::to_string(trackno) + std::to_string(lap.laptime) + "SpainRed4.54.03.5";
    return "/leaderboards/krvn_submittime120.php?name=" + lap.name + "&trackno=" + std::to_string(trackno) +
           "&laptime=" + std::to_string(lap.laptime) +
           "&country=Spain&team=Red&handling=4.5&acceleration=4.0&topspeed=3.5&mdfive=" + server::Md5Hex(values + salt);
}

TEST(LeaderboardService, SubmissionsAreJudgedAndListedFastestFirst) {
    kvtest::TempFolder dir;
    // Declared after `dir`, so it is destroyed first, while the folder holding its database still
    // exists.
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();

    std::string forged = Submit({"Eve", "Eve", 1000});
    // "laptime=1000" is 12 characters long. Only the visible time changes; `mdfive` still covers
    // 1000.
    forged.replace(forged.find("laptime=1000"), 12, "laptime=999");
    // The order matters, as each step is judged against the times kept by those before it: after
    // 83456, 83457 is too slow, 83000 replaces it, and an equal 83000 is still accepted.
    const struct {
        const char *what;
        std::string query;
        const char *reply;
    } steps[] = {
        {"a first time", Submit({"Ann", "Ann", 83456}), "Time submitted!"},
        {"slower than her best", Submit({"Ann", "Ann", 83457}), "Too slow!"},
        {"faster", Submit({"Ann", "Ann", 83000}), "Time submitted!"},
        {"the same again", Submit({"Ann", "Ann", 83000}), "Time submitted!"},
        {"another player, slower than Ann", Submit({"Bob", "Bob", 90000}), "Time submitted!"},
        {"Latin-1 bytes, signed as bytes", Submit({"Jos%E9", "Jos\xE9", 85000}), "Time submitted!"},
        {"escaped separators", Submit({"A%20B%26C%3DD", "A B&C=D", 95000}), "Time submitted!"},
        {"signed with another salt", Submit({"Eve", "Eve", 1000}, "zzzzzzzzzz"), "Cheat!"},
        {"the signature of another time", forged, "Cheat!"},
        {"on another track", Submit({"Ann", "Ann", 70000}, kSalt, 4), "Time submitted!"},
    };
    for (const auto &step : steps) {
        const io::HttpResult result = server.Get(step.query);
        ASSERT_TRUE(result.ok) << step.what;
        EXPECT_EQ(result.body, step.reply) << step.what;
    }

    const io::HttpResult list = server.Get("/leaderboards/krvn_leaderboard120.php?trackno=3");
    ASSERT_TRUE(list.ok);
    // One entry per player, holding the best time, with a comma after every field and no line
    // ends. Names come back as decoded bytes; Eve's refused times and Ann's 70000 on track 4 must
    // not appear.
    EXPECT_EQ(list.body, "Ann,83000,Red,4.5,4.0,3.5,Spain,"
                         "Jos\xE9,85000,Red,4.5,4.0,3.5,Spain,"
                         "Bob,90000,Red,4.5,4.0,3.5,Spain,"
                         "A B&C=D,95000,Red,4.5,4.0,3.5,Spain,");
    EXPECT_EQ(server.Get("/leaderboards/krvn_leaderboard120.php?trackno=4").body, "Ann,70000,Red,4.5,4.0,3.5,Spain,");
    EXPECT_EQ(server.Get("/leaderboards/krvn_leaderboard120.php?trackno=9").body, "");

    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    // Shows that verdicts do get logged, so the absences checked below mean something.
    EXPECT_NE(log.find("Too slow!"), std::string::npos) << log;
    EXPECT_EQ(log.find(kSalt), std::string::npos) << "the salt reached the log";
    EXPECT_EQ(log.find("mdfive"), std::string::npos) << "a signature reached the log";
    // The digest of the first submission, looked for by value in case it was logged without its
    // parameter name.
    EXPECT_EQ(log.find(server::Md5Hex("Ann383456SpainRed4.54.03.5" + kSalt)), std::string::npos);
}

TEST(LeaderboardService, MalformedRequestsAreAnswered400) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    std::string withoutSignature = Submit({"Ann", "Ann", 83456});
    // `mdfive` is the last parameter, so erasing to the end removes nothing else.
    withoutSignature.erase(withoutSignature.find("&mdfive="));
    // The last three cases are correctly signed, so the value itself has to cause the refusal. A
    // comma in a name would split a list entry into too many fields.
    const struct {
        const char *what;
        std::string query;
    } cases[] = {
        {"list without a track", "/leaderboards/krvn_leaderboard120.php"},
        {"list of a track that is no number", "/leaderboards/krvn_leaderboard120.php?trackno=three"},
        {"submission without its signature", withoutSignature},
        {"a signed time of 0", Submit({"Ann", "Ann", 0})},
        {"a signed name with a comma", Submit({"A%2CB", "A,B", 83456})},
        {"a signed empty name", Submit({"", "", 83456})},
    };
    for (const auto &c : cases) {
        const io::HttpResult result = server.Get(c.query);
        ASSERT_TRUE(result.ok) << c.what;
        EXPECT_EQ(result.status, 400) << c.what;
        EXPECT_EQ(result.body.find("submitted!"), std::string::npos) << c.what;
    }
    // None of the refused submissions may have left a time behind.
    EXPECT_EQ(server.Get("/leaderboards/krvn_leaderboard120.php?trackno=3").body, "");
}

TEST(LeaderboardService, ASaltOfAnotherFormIsRefusedWithoutRepeatingIt) {
    kvtest::TempFolder dir;
    // Eleven characters with capitals and a hyphen, so both length and letters break the required
    // form.
    kvtest::ServerProcess server(dir.Path("lists.db"), {"--leaderboard-salt", "Secret-Word"});
    EXPECT_FALSE(server.Running());
    const std::string log = server.Log();
    EXPECT_NE(log.find("--leaderboard-salt needs ten lower-case letters"), std::string::npos) << log;
    EXPECT_EQ(log.find("Secret-Word"), std::string::npos) << log;
}

} // namespace leaderboard_service_test
