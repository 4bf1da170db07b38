// The master-server client: listing lines read as outside input, and every request against
// korvane-server on this machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "online/master_server.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "race/session/race_loop.h"
#include "support/local_http_server.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace master_server_client_test {

using Cells = std::array<std::string, 6>;

TEST(MasterServerListing, GameLinesBecomeTableRows) {
    const struct {
        const char *what;
        std::string line;
        bool shown;
        Cells cells;
        std::string password;
    } cases[] = {
        {"a whole line",
         "192.0.2.7|Ann|Oval|3_laps,Bots_on|2|Lobby",
         true,
         {"Ann", "Oval", "2 / 24", "3 laps  /  Bots on", "192.0.2.7", "Lobby"},
         ""},
        {"one separator", "192.0.2.7|Racing", true, {"", "", " / 24", "", "192.0.2.7", "Racing"}, ""},
        {"a password",
         "192.0.2.7|Ann:pw|Oval|S|1|Lobby",
         true,
         {"* Ann", "Oval", "1 / 24", "S", "192.0.2.7", "Lobby"},
         "pw"},
        {"a name ending in a colon",
         "192.0.2.7|Ann:|T|S|1|L",
         true,
         {"* Ann", "T", "1 / 24", "S", "192.0.2.7", "L"},
         ""},
        {"two colons", "192.0.2.7|Ann:a:b|T|S|1|L", true, {"* Ann", "T", "1 / 24", "S", "192.0.2.7", "L"}, "a:b"},
        {"separators in the status",
         "192.0.2.7|A|T|S|1|L|x|y",
         true,
         {"A", "T", "1 / 24", "S", "192.0.2.7", "L|x|y"},
         ""},
        {"outside input: Latin-1, control characters, a long name",
         "192.0.2.7|Jos\xE9\x07" + std::string(100, 'n') + "|T\x1B|S|1|L",
         true,
         {"Jos\u00e9" + std::string(60, 'n'), "T", "1 / 24", "S", "192.0.2.7", "L"},
         ""},
        {"no separator", "Lobby", false, {}, ""},
        {"a host name for an address", "evil.example|A|T|S|1|L", false, {}, ""},
        {"an address with a port", "192.0.2.7:80|A|T|S|1|L", false, {}, ""},
        {"an address with a path", "../x|A|T|S|1|L", false, {}, ""},
        // Shown as it is, the field after the zero byte would reach the table uncleaned.
        {"an address, a zero byte and more", std::string("192.0.2.7\0\xFF\x1B", 12) + "|A|T|S|1|L", false, {}, ""},
    };
    for (const auto &c : cases) {
        const std::vector<ServerTableRow> rows = ServerTableRows({c.line});
        ASSERT_EQ(rows.size(), c.shown ? 1u : 0u) << c.what;
        if (!c.shown)
            continue;
        EXPECT_EQ(rows[0].cells, c.cells) << c.what;
        EXPECT_EQ(rows[0].password, c.password) << c.what;
    }
    EXPECT_EQ(ServerTableRows(std::vector<std::string>(800, "192.0.2.7|A|T|S|1|L")).size(), kMaxListingLines);
}

TEST(MasterServerListing, PlayerLinesAndTheLogLines) {
    const std::vector<PlayerTableRow> rows = PlayerTableRows({" Ann |Oval:pw", "   ", "NoBar", "Bob|None"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, " Ann ");
    EXPECT_EQ(rows[0].game, "Oval");
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].game, "NoBar");
    EXPECT_EQ(rows[2].game, "None");

    EXPECT_EQ(LoggableListingLine("192.0.2.7|Ann:secret|Oval|S|1|Lobby"), "192.0.2.7|Ann|Oval|S|1|Lobby");
    EXPECT_EQ(LoggableListingLine("Ann|Oval:secret"), "Ann|Oval");
    EXPECT_EQ(LoggableListingLine("192.0.2.7|Ann|Oval|a:b|1|L"), "192.0.2.7|Ann|Oval|a:b|1|L");
}

class MasterServerClient : public ::testing::Test {
protected:
    void SetUp() override {
        sys::SetLogPath(dir_.Path("game.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
    }
    static MasterServerLink Link(const kvtest::ServerProcess &server, const std::string &from) {
        return {server.BaseUrl() + kMasterServerPath, from};
    }
    kvtest::TempFolder dir_;
};

TEST_F(MasterServerClient, PublishesListsAnnouncesAndWithdraws) {
    kvtest::ServerProcess server(dir_.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const MasterServerLink host = Link(server, "127.0.0.2");
    const MasterServerLink other = Link(server, "127.0.0.3");
    {
        std::unique_ptr<TServer> game = TServer::Create(host, "A&B=C%:secret", "Oval", "3_laps,Bots", 1, "Lobby");
        ASSERT_TRUE(game) << server.Log();
        EXPECT_EQ(game->Publish("A&B=C%:secret", "Hill", "3_laps,Bots", 2, "Lobby"), 1);
        EXPECT_EQ(game->Refresh(), 1);
        bool reached = false;
        const std::vector<std::string> listing = TServer::Request(other, &reached);
        EXPECT_TRUE(reached);
        ASSERT_EQ(listing.size(), 1u);
        EXPECT_EQ(listing[0], "127.0.0.2|A&B=C%:secret|Hill|3_laps,Bots|2|Lobby");
        const std::vector<ServerTableRow> rows = ServerTableRows(listing);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cells[0], "* A&B=C%");
        EXPECT_EQ(rows[0].password, "secret");

        EXPECT_EQ(AnnouncePlayer(other, "Bob", ""), 1);
        EXPECT_EQ(AnnouncePlayer(host, "Ann", "A&B=C%:secret"), 1);
        // A name the server cannot list is refused, and the refusal is seen.
        EXPECT_EQ(AnnouncePlayer(other, "Bo|b", ""), 0);
        std::vector<PlayerTableRow> players;
        ASSERT_TRUE(RequestPlayerList(other, players));
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[0].name + "|" + players[0].game, "Ann|A&B=C%");
        EXPECT_EQ(players[1].name + "|" + players[1].game, "Bob|None");

        // A refused publish (the server cannot list 30 racers) is 0, and Create gives null.
        EXPECT_EQ(game->Publish("A", "Hill", "S", 30, "Lobby"), 0);
        EXPECT_FALSE(TServer::Create(other, "B", "T", "S", 30, "Lobby"));
    }
    EXPECT_TRUE(TServer::Request(other).empty()) << "releasing the link withdraws the game";

    EXPECT_EQ(server.Stop(), 0);
    EXPECT_EQ(server.Log().find("secret"), std::string::npos) << server.Log();
    EXPECT_EQ(sys::LogCapture().find("secret"), std::string::npos) << sys::LogCapture();
}

TEST_F(MasterServerClient, AnUnreachableOrHangingServerEndsTheRequestInTime) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };
    {
        kvtest::ServerProcess hanging(dir_.Path("lists.db"), {"--stall-ms", "20000"});
        ASSERT_TRUE(hanging.Running()) << hanging.Log();
        const Clock::time_point start = Clock::now();
        bool reached = true;
        EXPECT_TRUE(TServer::Request(Link(hanging, "127.0.0.2"), &reached).empty());
        EXPECT_FALSE(reached);
        EXPECT_GE(seconds(start), 4.9);
        EXPECT_LE(seconds(start), 6.5) << "5 s in all";
        EXPECT_EQ(hanging.Stop(), 0);
    }
    // The server is gone: its port refuses at once.
    kvtest::ServerProcess gone(dir_.Path("gone.db"));
    ASSERT_TRUE(gone.Running());
    const MasterServerLink link = Link(gone, "127.0.0.2");
    EXPECT_EQ(gone.Stop(), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(TServer::Create(link, "Ann", "Oval", "S", 1, "Lobby"));
    std::vector<PlayerTableRow> players;
    EXPECT_FALSE(RequestPlayerList(link, players));
    EXPECT_LE(seconds(start), 3.5);
}

// A master server of the test's own on 127.0.0.1: each request is answered with the next reply
// scripted for its action (200 and nothing once they run out), and its action is kept.
class ScriptedServer {
public:
    using Reply = kvtest::LocalHttpServer::Reply;
    explicit ScriptedServer(std::map<std::string, std::deque<Reply>> script)
        : script_(std::move(script)), server_("127.0.0.1", [this](const std::string &head) { return Answer(head); }) {}
    MasterServerLink Link() const { return {server_.Url(kMasterServerPath), "127.0.0.1"}; }
    int Asked(const std::string &action) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count(actions_.begin(), actions_.end(), action));
    }

private:
    Reply Answer(const std::string &head) {
        const size_t at = head.find("action=");
        const std::string action =
            at == std::string::npos ? "" : head.substr(at + 7, head.find_first_of("& ", at) - at - 7);
        const std::lock_guard<std::mutex> lock(mutex_);
        actions_.push_back(action);
        std::deque<Reply> &replies = script_[action];
        if (replies.empty()) {
            return {};
        }
        const Reply reply = replies.front();
        replies.pop_front();
        return reply;
    }

    std::map<std::string, std::deque<Reply>> script_;
    std::mutex mutex_;
    std::vector<std::string> actions_;
    // Last: its thread ends before what it answers from goes.
    kvtest::LocalHttpServer server_;
};

// The games' list is had only when the server answers with it: a refusal or an error page is a
// list that could not be had, not an empty one, whatever its lines.
TEST(MasterServerGameList, TheListIsHadOnlyWhenTheServerAnswersWithIt) {
    using Reply = ScriptedServer::Reply;
    const struct {
        const char *what;
        Reply reply;
        bool reached;
        size_t rows;
    } cases[] = {
        {"a list", {200, "127.0.0.2|Ann|Oval|3_Laps|1|Lobby\n"}, true, 1},
        {"an empty list", {200, ""}, true, 0},
        {"a stopping server's refusal", {503, "Refused: the server is stopping\n"}, false, 0},
        {"a proxy's error page", {502, "<html>Bad gateway</html>\n"}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server({{"listservers", {c.reply}}});
        bool reached = !c.reached;
        const std::vector<std::string> listing = TServer::Request(server.Link(), &reached);
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(ServerTableRows(listing).size(), c.rows);
    }
}

// A withdrawal is asked once, and only one with 200 and no text is done. Nothing asks it again:
// a quick race, a career race or a test drive after leaving online play steps without a request
// to the master server, and a game published later from the same address stays listed.
TEST(MasterServerWithdrawal, AWithdrawalIsAskedOnceAndNoStepAsksItAgain) {
    using Reply = ScriptedServer::Reply;
    sys::ManualClock clock(1000);
    ResetOnlineState();
    const struct {
        const char *what;
        Reply reply;
        bool done;
    } cases[] = {
        {"done", {200, ""}, true},
        {"a 503 and its refusal line", {503, "Refused: the server could not withdraw the game\n"}, false},
        {"a refusal line with 200", {200, "Refused: busy\n"}, false},
        {"a 500 with nothing to say", {500, ""}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server({{"removeserver", {c.reply, {200, ""}}}});
        EXPECT_EQ(WithdrawGame(server.Link()), c.done);
        EXPECT_EQ(server.Asked("removeserver"), 1);
        // Offline in the menus and in a race's steps, then in an online race: a minute of frames.
        for (const int status : {CNETWORK_OFFLINE, CNETWORK_RACE}) {
            TOnline::netstatus = status;
            for (int frame = 0; frame < 2400; ++frame) {
                clock.Advance(25);
                TOnline::UpdateNetwork();
            }
            EXPECT_EQ(server.Asked("removeserver"), 1) << "status " << status;
        }
        TOnline::netstatus = CNETWORK_OFFLINE;
    }

    // A game published after a refused withdrawal stays listed until it ends.
    ScriptedServer server({{"removeserver", {{503, "Refused\n"}, {200, ""}}}});
    EXPECT_FALSE(WithdrawGame(server.Link()));
    std::unique_ptr<TServer> game = TServer::Create(server.Link(), "Ann", "Oval", "S", 1, "Lobby");
    ASSERT_TRUE(game);
    for (int frame = 0; frame < 2400; ++frame) {
        clock.Advance(25);
        TOnline::UpdateNetwork();
    }
    EXPECT_EQ(server.Asked("removeserver"), 1);
    game.reset();
    EXPECT_EQ(server.Asked("removeserver"), 2) << "the game withdrawn when it ends";
}

} // namespace master_server_client_test
