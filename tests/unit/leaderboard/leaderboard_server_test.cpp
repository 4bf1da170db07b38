// The game's leaderboard requests against korvane-server on this machine: accepted, too slow,
// forged, hanging, and nothing at all while a mod is chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "leaderboard/leaderboard_requests.h"
#include "platform/log.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace leaderboard_server_test {

// Runs the game's request functions against a real server process, one per test, started with this
// salt and a database in the test's own folder. A test builds a context pointing at the server,
// sends laps or fetches the list through it, then judges both the replies and the logs. The game's
// log is switched on for the length of each test. The server log is searched after the server has
// stopped, so those checks cover its whole run.
const std::string kSalt = "abcdefghij";

// The test framework makes a new fixture for each test, so the folder, with its log and database,
// starts fresh and no lap carries over. The server is a local of the test body and is gone before
// TearDown runs.
class LeaderboardAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before logging starts, and TearDown goes the other way round, so logging
        // is never on with the path cleared.
        sys::SetLogPath(dir_.Path("game.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
    }
    LeaderboardContext Context(const kvtest::ServerProcess &server, const std::string &salt = kSalt) const {
        LeaderboardContext context;
        context.settings.leaderboardServer = server.BaseUrl();
        context.settings.leaderboardSalt = salt;
        context.settings.ownAddress = "127.0.0.2";
        return context;
    }
    // Laps differ in name and time alone, so a difference in outcome comes from those or from the
    // context.
    static LapSubmission Lap(const std::string &name, int laptime) {
        return {name, 3, laptime, "Spain", "Red", "4.5", "4.0", "3.5"};
    }
    // No log, the game's or the server's, may hold the salt or a signature.
    static void ExpectNoSecrets(const std::string &log, const char *whose) {
        EXPECT_EQ(log.find(kSalt), std::string::npos) << whose << " log holds the salt:\n" << log;
        EXPECT_EQ(log.find("mdfive"), std::string::npos) << whose << " log holds a signature:\n" << log;
        // The signature of Ann's 83456 ms lap under kSalt. Searching for the value as well catches
        // a log that drops the parameter's name but keeps its content.
        EXPECT_EQ(log.find("6431c1061a5dbbbaf8be30e77bfe6fba"), std::string::npos) << whose;
    }
    kvtest::TempFolder dir_;
};

TEST_F(LeaderboardAgainstServer, SubmissionsAreAcceptedJudgedAndListed) {
    kvtest::ServerProcess server(dir_.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    const LeaderboardContext context = Context(server);

    const struct {
        const char *what;
        LapSubmission lap;
        const LeaderboardContext &context;
        SubmitOutcome outcome;
        bool cheat;
    } steps[] = {
        {"Ann", Lap("Ann", 83456), context, SubmitOutcome::Submitted, false},
        {"escaped separators", Lap("A B&C=D", 84000), context, SubmitOutcome::Submitted, false},
        {"Latin-1", Lap("Jos\u00e9", 85000), context, SubmitOutcome::Submitted, false},
        {"slower than Ann's best", Lap("Ann", 90000), context, SubmitOutcome::TooSlow, false},
    };
    for (const auto &step : steps) {
        const SubmitReply reply = SubmitLap(step.lap, step.context);
        EXPECT_EQ(reply.outcome, step.outcome) << step.what;
        EXPECT_EQ(reply.cheat, step.cheat) << step.what;
    }
    // Signed with a salt the server does not know. At 1000 ms this lap would be the fastest of
    // all, so accepting it would also upset the list checked next.
    const SubmitReply forged = SubmitLap(Lap("Eve", 1000), Context(server, "zzzzzzzzzz"));
    EXPECT_EQ(forged.outcome, SubmitOutcome::NotSubmitted);
    EXPECT_TRUE(forged.cheat) << "a forged signature is answered Cheat!";

    const ListReply list = FetchLeaderboard(3, "Ann", 83456, context);
    EXPECT_EQ(list.outcome, ListOutcome::Listed);
    // Three rows from five submissions: Ann's slower lap adds no second row and the forged one
    // none at all. The names come back as typed, which shows that escaping and Latin-1 survive the
    // round trip.
    ASSERT_EQ(list.list.rows.size(), 3u);
    EXPECT_EQ(list.list.rows[0][1], "Ann (Red)");
    EXPECT_EQ(list.list.rows[1][1], "A B&C=D (Red)");
    EXPECT_EQ(list.list.rows[2][1], "Jos\u00e9 (Red)");
    EXPECT_EQ(list.list.ownPosition, 1);

    EXPECT_EQ(server.Stop(), 0);
    const std::string serverLog = server.Log();
    EXPECT_NE(serverLog.find("127.0.0.2 GET /leaderboards/krvn_submittime120.php 200"), std::string::npos)
        << "requests leave from the own address:\n"
        << serverLog;
    ExpectNoSecrets(serverLog, "the server's");
    ExpectNoSecrets(sys::LogCapture(), "the game's");
    // Shows that the submission was really logged; without this, an empty log would pass the
    // search for secrets.
    EXPECT_NE(sys::LogCapture().find("/leaderboards/krvn_submittime120.php?name=Ann&trackno=3&laptime=83456"),
              std::string::npos)
        << "the submission is logged without its signature";
}

TEST_F(LeaderboardAgainstServer, WithAModChosenNothingReachesTheServer) {
    kvtest::ServerProcess server(dir_.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    LeaderboardContext context = Context(server);
    // Everything else in the context is valid and the server is running, so this flag alone holds
    // the requests back.
    context.modChosen = true;

    EXPECT_EQ(SubmitLap(Lap("Ann", 83456), context).outcome, SubmitOutcome::ModChosen);
    EXPECT_EQ(FetchLeaderboard(3, "Ann", 83456, context).outcome, ListOutcome::NotFetched);
    // Built anew rather than copied from the context above, whose mod flag would stop the fetch by
    // itself and hide what the switch does.
    LeaderboardContext switchedOff = Context(server);
    switchedOff.switchedOn = false;
    EXPECT_EQ(FetchLeaderboard(3, "Ann", 83456, switchedOff).outcome, ListOutcome::NotFetched);

    EXPECT_EQ(server.Stop(), 0);
    // The server logs a request as address, method and path, so " GET " would appear for either
    // kind of request.
    EXPECT_EQ(server.Log().find(" GET "), std::string::npos) << "a request reached the server:\n" << server.Log();
}

TEST_F(LeaderboardAgainstServer, AHangingServerIsGivenUpOnInTime) {
    // Answers are held back for 20 s, far longer than either time-out, so a call that returns
    // earlier has given up by itself.
    kvtest::ServerProcess server(dir_.Path("lists.db"), {"--leaderboard-salt", kSalt, "--stall-ms", "20000"});
    ASSERT_TRUE(server.Running()) << server.Log();
    const LeaderboardContext context = Context(server);
    using Clock = std::chrono::steady_clock;
    // A steady clock, so that a change of the system time cannot distort the measured waits.
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };

    Clock::time_point start = Clock::now();
    EXPECT_EQ(FetchLeaderboard(3, "Ann", 83456, context).outcome, ListOutcome::Failed);
    const double listTook = seconds(start);
    // The lower bound rules out a call that fails at once, such as a refused connection, which
    // would also give Failed.
    EXPECT_GE(listTook, 2.9);
    EXPECT_LE(listTook, 3.5 + 1.0) << "the list gives up after about 3 s";

    start = Clock::now();
    EXPECT_EQ(SubmitLap(Lap("Ann", 83456), context).outcome, SubmitOutcome::NotSubmitted);
    const double submitTook = seconds(start);
    EXPECT_GE(submitTook, 4.9);
    EXPECT_LE(submitTook, 5.5 + 1.0) << "a submission gives up after about 5 s";

    LeaderboardContext simple = context;
    simple.simpleTransport = true;
    start = Clock::now();
    EXPECT_EQ(FetchLeaderboard(3, "Ann", 83456, simple).outcome, ListOutcome::Failed);
    EXPECT_LE(seconds(start), 3.5 + 1.0) << "the simple transport has the same time-out";
    // The same stall is reported differently by transport: CannotConnect here, NotSubmitted above.
    EXPECT_EQ(SubmitLap(Lap("Ann", 83456), simple).outcome, SubmitOutcome::CannotConnect);

    EXPECT_EQ(server.Stop(), 0) << "stalled answers do not keep the server from stopping";
    ExpectNoSecrets(sys::LogCapture(), "the game's");
}

TEST_F(LeaderboardAgainstServer, TheSimpleTransportTakesTheLastLine) {
    kvtest::ServerProcess server(dir_.Path("lists.db"), {"--leaderboard-salt", kSalt});
    ASSERT_TRUE(server.Running()) << server.Log();
    LeaderboardContext simple = Context(server);
    simple.simpleTransport = true;
    EXPECT_EQ(SubmitLap(Lap("Ann", 83456), simple).outcome, SubmitOutcome::Submitted);
    const ListReply list = FetchLeaderboard(3, "Ann", 83456, simple);
    EXPECT_EQ(list.outcome, ListOutcome::Listed);
    EXPECT_EQ(list.list.ownPosition, 1);
    // The outcomes match those of the ordinary transport, so these log texts are what shows that
    // the simple one did the work.
    EXPECT_NE(sys::LogCapture().find("Simple Submit"), std::string::npos);
    EXPECT_NE(sys::LogCapture().find("Simple Retrieve"), std::string::npos);
}

} // namespace leaderboard_server_test
