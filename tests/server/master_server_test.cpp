// korvane-server's master-server service, over HTTP from two source addresses, and its store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/master_server.h"
#include "platform/http.h"
#include "store.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace master_server_test {

// The game keeps no more lines of a list than this: the server lists no more, so nothing it
// lists is left out of the game's tables.
static_assert(server::kMaxListedLines == kMaxListingLines);

const std::string kPath = "/gameservers/gameservers_krvn127.php";

struct Reply {
    long status = 0;
    std::string body;
};

// One request as the game sends it, leaving from `from`.
Reply Ask(const kvtest::ServerProcess &server, const std::string &query, const std::string &from = "127.0.0.1") {
    const io::HttpResult result = server.Get(kPath + query, from);
    EXPECT_TRUE(result.ok) << query << ": " << result.error;
    return {result.status, result.body};
}

std::string Publish(const std::string &name, const std::string &track, int racers) {
    return "?action=addserver&hostname=" + name + "&track=" + track +
           "&settings=3_laps,Bots&racers=" + std::to_string(racers) + "&status=Lobby";
}

TEST(MasterServer, EveryActionKeepsEachMachineApartByItsAddress) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();

    // Each machine publishes its game; the listing names the address the request came from.
    EXPECT_EQ(Ask(server, Publish("Ann%3Asecret", "Oval", 1), "127.0.0.2").body, "");
    EXPECT_EQ(Ask(server, Publish("Bob", "Hill", 2), "127.0.0.3").body, "");
    EXPECT_EQ(Ask(server, "?action=listservers").body,
              "127.0.0.2|Ann:secret|Oval|3_laps,Bots|1|Lobby\n127.0.0.3|Bob|Hill|3_laps,Bots|2|Lobby\n");

    // Publishing again replaces that machine's game in its place; refreshserver says nothing.
    EXPECT_EQ(Ask(server, Publish("Ann%3Asecret", "Dunes", 3), "127.0.0.2").body, "");
    const Reply refreshed = Ask(server, "?action=refreshserver", "127.0.0.3");
    EXPECT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.body, "");
    EXPECT_EQ(Ask(server, "?action=listservers").body,
              "127.0.0.2|Ann:secret|Dunes|3_laps,Bots|3|Lobby\n127.0.0.3|Bob|Hill|3_laps,Bots|2|Lobby\n");

    // removeserver drops only the asking machine's game.
    EXPECT_EQ(Ask(server, "?action=removeserver", "127.0.0.3").body, "");
    EXPECT_EQ(Ask(server, "?action=listservers").body, "127.0.0.2|Ann:secret|Dunes|3_laps,Bots|3|Lobby\n");
    EXPECT_EQ(Ask(server, "?action=removeserver", "127.0.0.4").status, 200);

    // A repeated player replaces their game; values arrive decoded, "&", "=" and "%" included.
    Ask(server, "?action=addplayer&playername=Ann&room=None", "127.0.0.2");
    Ask(server, "?action=addplayer&playername=B%26b%3D1%25&room=Ann%3Asecret", "127.0.0.3");
    Ask(server, "?action=addplayer&playername=Ann&room=Bob", "127.0.0.2");
    EXPECT_EQ(Ask(server, "?action=listplayers").body, "Ann|Bob\nB&b=1%|Ann:secret\n");

    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    EXPECT_NE(log.find("127.0.0.2 GET " + kPath + " 200 addserver"), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.3 GET " + kPath + " 200 removeserver"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << "a game password reached the log:\n" << log;
}

TEST(MasterServer, MalformedRequestsAreAnswered400AndChangeNothing) {
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const struct {
        const char *what;
        std::string query;
    } cases[] = {
        {"no action", "?hostname=x"},
        {"unknown action", "?action=dropall"},
        {"addserver without status", "?action=addserver&hostname=A&track=T&settings=S&racers=1"},
        {"racers not a number", "?action=addserver&hostname=A&track=T&settings=S&racers=many&status=Lobby"},
        {"racers past 24", "?action=addserver&hostname=A&track=T&settings=S&racers=25&status=Lobby"},
        {"a separator in the name", "?action=addserver&hostname=A%7CB&track=T&settings=S&racers=1&status=Lobby"},
        {"a line end in the track", "?action=addserver&hostname=A&track=T%0A1.2.3.4&settings=S&racers=1&status=L"},
        {"addplayer without room", "?action=addplayer&playername=Ann"},
        {"addplayer without a name", "?action=addplayer&playername=&room=None"},
    };
    for (const auto &c : cases) {
        const Reply reply = Ask(server, c.query, "127.0.0.2");
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_FALSE(reply.body.empty()) << c.what << ": a refusal must not read as success";
    }
    EXPECT_EQ(Ask(server, "?action=listservers").body, "");
    EXPECT_EQ(Ask(server, "?action=listplayers").body, "");
    // A path that is not the service's.
    io::HttpOptions options;
    EXPECT_EQ(io::HttpGet(server.Url("/gameservers/other.php?action=listservers"), options).status, 404);
}

TEST(MasterServer, ARestartKeepsThePublishedGamesAndPlayers) {
    kvtest::TempFolder dir;
    const std::string database = dir.Path("lists.db");
    {
        kvtest::ServerProcess server(database);
        ASSERT_TRUE(server.Running()) << server.Log();
        Ask(server, Publish("Ann", "Oval", 2), "127.0.0.2");
        Ask(server, "?action=addplayer&playername=Ann&room=Ann", "127.0.0.2");
        EXPECT_EQ(server.Stop(), 0) << "SIGTERM ends the server cleanly";
        EXPECT_NE(server.Log().find("korvane-server: stopped"), std::string::npos);
    }
    kvtest::ServerProcess again(database);
    ASSERT_TRUE(again.Running()) << again.Log();
    EXPECT_EQ(Ask(again, "?action=listservers").body, "127.0.0.2|Ann|Oval|3_laps,Bots|2|Lobby\n");
    EXPECT_EQ(Ask(again, "?action=listplayers").body, "Ann|Ann\n");
}

// Expiry, on the store with its clock in hand: a machine counts as gone after three missed
// lobby refreshes, and any request of its own keeps its game.
TEST(MasterServerStore, StaleGamesAndPlayersExpire) {
    kvtest::TempFolder dir;
    std::string error;
    auto store = server::Store::Open(
        dir.Path("lists.db"), {}, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    const int64_t t0 = 1000000;
    constexpr auto kStored = server::WriteOutcome::Stored;
    ASSERT_EQ(store->PublishGame({"127.0.0.2", "Ann", "Oval", "S", "1", "Lobby"}, t0), kStored);
    ASSERT_EQ(store->PublishGame({"127.0.0.3", "Bob", "Hill", "S", "1", "Lobby"}, t0), kStored);
    ASSERT_EQ(store->AddPlayer({"Ann", "None", "127.0.0.2"}, t0), kStored);
    ASSERT_EQ(store->AddPlayer({"Bob", "None", "127.0.0.3"}, t0), kStored);

    store->SeenAddress("127.0.0.2", t0 + 40); // Ann's lobby fetched the list
    ASSERT_EQ(store->AddPlayer({"Ann", "None", "127.0.0.2"}, t0 + 40), kStored);
    EXPECT_EQ(store->Games(t0 + server::kStaleSeconds).size(), 2u) << "still within the window";
    EXPECT_EQ(store->Players(t0 + server::kStaleSeconds).size(), 2u);

    const std::vector<server::GameRow> games = store->Games(t0 + server::kStaleSeconds + 1);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].address, "127.0.0.2");
    const std::vector<server::PlayerRow> players = store->Players(t0 + server::kStaleSeconds + 1);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].name, "Ann");

    EXPECT_TRUE(store->Games(t0 + 40 + server::kStaleSeconds + 1).empty());
    EXPECT_TRUE(store->Players(t0 + 40 + server::kStaleSeconds + 1).empty());
    // A stale machine that publishes again is listed again.
    ASSERT_EQ(store->PublishGame({"127.0.0.3", "Bob", "Hill", "S", "1", "Lobby"}, t0 + 500), kStored);
    EXPECT_EQ(store->Games(t0 + 500).size(), 1u);
}

// A few dozen addresses announcing all the names they may, every one sorted before a real
// player's, leave her in the list the game reads; a game the list cannot show is refused, so its
// host knows, rather than stored where no player sees it.
TEST(MasterServerStore, WhatIsListedFitsWhatTheGameReadsAndAFewAddressesCannotCrowdItOut) {
    kvtest::TempFolder dir;
    std::string error;
    const std::string database = dir.Path("lists.db");
    auto store = server::Store::Open(
        database, {}, [](const std::string &) {}, error);
    ASSERT_TRUE(store) << error;
    const int64_t t0 = 1000000;
    constexpr auto kStored = server::WriteOutcome::Stored;
    // The crowds go straight into the file in one transaction, as the store keeps its texts (as
    // blobs): 32 addresses with 16 names each ("A100100" to "A131115"), and 500 games published
    // a second before the real host's.
    sqlite3 *crowd = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &crowd), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(crowd,
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 511) "
                           "INSERT INTO players (name, room, seen, address) SELECT "
                           "CAST('A' || (100 + i / 16) || (100 + i % 16) AS BLOB), CAST('None' AS BLOB), 1000000, "
                           "CAST('10.0.0.' || (i / 16) AS BLOB) FROM n; "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                           "INSERT INTO games (address, hostname, track, settings, racers, status, published, seen) "
                           "SELECT CAST('10.0.' || (i / 250) || '.' || (i % 250) AS BLOB), CAST('Bot' AS BLOB), "
                           "CAST('Oval' AS BLOB), CAST('S' AS BLOB), CAST('2' AS BLOB), CAST('Lobby' AS BLOB), "
                           "1000000, 1000000 FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(crowd);
    sqlite3_close(crowd);
    ASSERT_EQ(store->AddPlayer({"Ann", "None", "127.0.0.2"}, t0), kStored);
    const std::vector<server::PlayerRow> players = store->Players(t0);
    EXPECT_LE(players.size(), kMaxListingLines);
    const auto shown = players.begin() + static_cast<std::ptrdiff_t>(std::min(players.size(), kMaxListingLines));
    EXPECT_NE(std::find_if(players.begin(), shown, [](const auto &p) { return p.name == "Ann"; }), shown)
        << "Ann is not among the " << kMaxListingLines << " players the game reads";
    EXPECT_TRUE(std::is_sorted(players.begin(), players.end(), [](const auto &a, const auto &b) {
        return a.name < b.name;
    })) << "listed by name";
    EXPECT_EQ(std::count_if(players.begin(), players.end(), [](const auto &p) { return p.name.rfind("A131", 0) == 0; }),
              15)
        << "an address of the crowd is listed with its share";

    const server::WriteOutcome real = store->PublishGame({"127.0.0.2", "Real", "Oval", "S", "2", "Lobby"}, t0 + 1);
    std::vector<server::GameRow> games = store->Games(t0 + 1);
    EXPECT_LE(games.size(), kMaxListingLines);
    games.resize(std::min(games.size(), kMaxListingLines));
    const bool listed =
        std::find_if(games.begin(), games.end(), [](const auto &g) { return g.hostname == "Real"; }) != games.end();
    EXPECT_TRUE(listed || real != kStored) << "the real host's game is stored where the game never shows it";
    EXPECT_EQ(real, server::WriteOutcome::Full);
    EXPECT_EQ(store->PublishGame({"10.0.0.7", "Bot", "Hill", "S", "2", "Lobby"}, t0 + 2), kStored)
        << "a listed game is published again in a full list";
}

} // namespace master_server_test
