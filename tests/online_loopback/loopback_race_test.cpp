// Whole online games between separate game processes on loopback addresses: a host on
// 127.0.0.2 and clients on .3 and .4, each the real program body with its own user folder,
// prompts answered and the cars driven by the computer, each machine reporting what its player
// saw. The machines must agree on the grid, the order and the times, the points must reach every
// lobby, and a player who leaves or a host that dies must leave the others in a sound state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

#include "machines.h"
#include "platform/http.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace kvtest {
namespace {

const std::string kGamesPath = "/gameservers/gameservers_krvn127.php";

// "Ann 1234 0; Bob 1300 0" → the names in order.
std::vector<std::string> Names(const std::string &rows) {
    std::vector<std::string> names;
    std::stringstream in(rows);
    std::string row;
    while (std::getline(in, row, ';')) {
        const size_t start = row.find_first_not_of(' ');
        if (start != std::string::npos) {
            names.push_back(row.substr(start, row.find(' ', start) - start));
        }
    }
    return names;
}

std::vector<std::string> Split(const std::string &text, char between) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, between)) {
        parts.push_back(part);
    }
    return parts;
}

// "Ann 1234 0; Bob 1300 0" → each name's time (or "Ann 25; Bob 18" → each name's points).
std::map<std::string, int> Times(const std::string &rows) {
    std::map<std::string, int> times;
    for (const std::string &row : Split(rows, ';')) {
        std::stringstream fields(row);
        std::string name;
        int time = 0;
        fields >> name >> time;
        times[name] = time;
    }
    return times;
}

// The player table's rows "name/status/points" as "name points", status left out (a machine
// may note it a moment before or after another).
std::string PointsOf(const std::string &rows) {
    std::string text;
    std::stringstream in(rows);
    std::string row;
    while (std::getline(in, row, ';')) {
        const size_t start = row.find_first_not_of(' ');
        if (start == std::string::npos) {
            continue;
        }
        row = row.substr(start);
        const size_t first = row.find('/');
        const size_t last = row.rfind('/');
        text += (text.empty() ? "" : "; ") + row.substr(0, first) + " " + row.substr(last + 1);
    }
    return text;
}

TEST(LoopbackRace, ALanHostAndTwoClientsQualifyThenRaceAndAgreeOnEverything) {
    LoopbackGame game;
    ASSERT_GT(game.Port(), 0) << "no free port on the three addresses";
    MachinePlan host = game.Plan("host", "Ann", "127.0.0.2");
    host.clients = 2;
    host.qualifying = 1;
    host.laps = 3;
    MachineProcess &ann = game.Start(host);
    ASSERT_TRUE(game.WaitForMark(ann, "hosting", 60)) << game.Stories();
    for (const auto &[name, address] : {std::pair{"Bob", "127.0.0.3"}, std::pair{"Cid", "127.0.0.4"}}) {
        MachinePlan client = game.Plan("client", name, address);
        client.hostAddress = "127.0.0.2";
        client.clients = 2;
        client.qualifying = 1;
        game.Start(client);
    }
    ASSERT_TRUE(game.WaitForAll(150)) << game.Stories();

    const std::string stories = game.Stories();
    std::vector<Report> reports;
    for (const auto &machine : game.machines) {
        EXPECT_EQ(machine->ExitStatus(), 0) << machine->Story();
        reports.push_back(machine->ReadBack());
    }
    for (const Report &report : reports) {
        EXPECT_EQ(report.Count("stuck"), 0u) << stories;
        EXPECT_EQ(report.Count("box"), 0u) << stories;
        // The LAN instructions, once, and nothing else told.
        EXPECT_EQ(report.All("told"), std::vector<std::string>{"CMESSAGE_LANGAMEINSTRUCS"}) << report.text;
        ASSERT_EQ(report.Count("grid"), 2u) << stories;
        ASSERT_EQ(report.Count("result"), 2u) << stories;
    }
    const Report &first = reports[0];
    // Qualifying: the three players alone; then the race on the grid their laps made.
    EXPECT_EQ(Names(first.Nth("result", 0)).size(), 3u) << first.text;
    const std::map<std::string, int> qualifying = Times(first.Nth("result", 0));
    const std::vector<std::string> grid = Split(first.Nth("grid", 1), ',');
    ASSERT_EQ(grid.size(), 3u) << first.text;
    for (size_t place = 1; place < grid.size(); ++place) {
        // Equal times stand in no defined order.
        EXPECT_LE(qualifying.at(grid[place - 1]), qualifying.at(grid[place])) << first.text;
    }
    for (size_t race = 0; race < 2; ++race) {
        for (const std::string &row : Names(first.Nth("result", race))) {
            EXPECT_NE(row, "COM") << "no computer cars in this game";
        }
        for (size_t machine = 1; machine < reports.size(); ++machine) {
            EXPECT_EQ(reports[machine].Nth("grid", race), first.Nth("grid", race)) << stories;
            EXPECT_EQ(reports[machine].Nth("result", race), first.Nth("result", race)) << stories;
        }
        // Every car has a time of its own.
        for (const auto &[name, time] : Times(first.Nth("result", race))) {
            EXPECT_GT(time, 10000) << name << "\n" << stories;
        }
    }
    // The race's points by place (the shipped table: 25, 18, 15), none for the qualifying, the
    // same in every lobby.
    const std::vector<std::string> order = Names(first.Nth("result", 1));
    ASSERT_EQ(order.size(), 3u) << first.text;
    const std::map<std::string, int> expected = {{order[0], 25}, {order[1], 18}, {order[2], 15}};
    EXPECT_EQ(Times(PointsOf(first.Nth("points", 0))), expected) << first.text;
    for (size_t machine = 1; machine < reports.size(); ++machine) {
        EXPECT_EQ(Times(PointsOf(reports[machine].Nth("players", 0))), expected) << stories;
    }
    // The chat reached every machine under its writers' names.
    for (const Report &report : reports) {
        const std::string chat = report.Nth("chat", 0);
        EXPECT_NE(chat.find("Bob: hello from Bob"), std::string::npos) << report.text;
        EXPECT_NE(chat.find("Cid: hello from Cid"), std::string::npos) << report.text;
        EXPECT_EQ(report.Nth("end", 0).rfind("screen_online connected=1 netstatus=1", 0), 0u) << report.text;
    }
}

// A host and two clients on a LAN, the host's game started; the plans changed by the test first.
struct LanGame {
    LanGame() {
        host = game.Plan("host", "Ann", "127.0.0.2");
        host.qualifying = 0;
        for (const auto &[name, address] : {std::pair{"Bob", "127.0.0.3"}, std::pair{"Cid", "127.0.0.4"}}) {
            clients.push_back(game.Plan("client", name, address));
            clients.back().hostAddress = "127.0.0.2";
            clients.back().qualifying = 0;
        }
    }
    // Starts the host, and the clients once it hosts; false (with the stories) when it never does.
    ::testing::AssertionResult Start() {
        if (game.Port() == 0) {
            return ::testing::AssertionFailure() << "no free port on the three addresses";
        }
        MachineProcess &ann = game.Start(host);
        if (!game.WaitForMark(ann, "hosting", 60)) {
            return ::testing::AssertionFailure() << game.Stories();
        }
        for (const MachinePlan &client : clients) {
            game.Start(client);
        }
        return ::testing::AssertionSuccess();
    }
    Report Of(size_t machine) const { return game.machines[machine]->ReadBack(); }

    LoopbackGame game;
    MachinePlan host;
    std::vector<MachinePlan> clients;
};

// Each machine of a game that ran to its end: none stuck or showing a box, told only the LAN
// game's instructions, one result, and the grid of the size the game had.
void ExpectEachRanToItsResult(std::initializer_list<const Report *> reports, size_t gridSize,
                              const std::string &stories) {
    for (const Report *report : reports) {
        EXPECT_EQ(report->Count("stuck"), 0u) << stories;
        EXPECT_EQ(report->Count("box"), 0u) << stories;
        EXPECT_EQ(report->All("told"), std::vector<std::string>{"CMESSAGE_LANGAMEINSTRUCS"}) << report->text;
        ASSERT_EQ(report->Count("result"), 1u) << stories;
        EXPECT_EQ(Split(report->Nth("grid", 0), ',').size(), gridSize) << report->text;
    }
}

TEST(LoopbackRace, AClientWhoQuitsMidRaceLeavesARetiredCarAndTheRaceGoesOnToItsEnd) {
    LanGame lan;
    lan.host.bots = 1; // the grid filled with the host's computer cars
    // In that pack a car brushes the others' copies, which on a busy machine lag and jump, and
    // can be wrecked in the first lap; the times of the two who drive on are what is checked.
    lan.host.damage = 0;
    lan.clients[1].quitAtLap = 1;
    ASSERT_TRUE(lan.Start());
    ASSERT_TRUE(lan.game.WaitForAll(150)) << lan.game.Stories();
    const std::string stories = lan.game.Stories();
    for (const auto &machine : lan.game.machines) {
        EXPECT_EQ(machine->ExitStatus(), 0) << machine->Story();
    }
    const Report ann = lan.Of(0);
    const Report bob = lan.Of(1);
    const Report cid = lan.Of(2);
    ASSERT_NO_FATAL_FAILURE(ExpectEachRanToItsResult({&ann, &bob, &cid}, 24, stories));
    // The leaver is out of the game, back in its lobby.
    EXPECT_EQ(cid.Count("quit"), 1u) << cid.text;
    EXPECT_EQ(cid.Nth("end", 0), "screen_online connected=0 netstatus=1") << cid.text;
    // On the host its car became a retired computer car; the race ran to its end without it.
    const std::map<std::string, int> hostResult = Times(ann.Nth("result", 0));
    EXPECT_EQ(hostResult.count("Cid"), 0u) << ann.text;
    EXPECT_NE(ann.Nth("result", 0).find("COM 0 0"), std::string::npos) << "a computer car without a time\n" << ann.text;
    EXPECT_GT(hostResult.at("Ann"), 10000) << ann.text;
    EXPECT_GT(hostResult.at("Bob"), 10000) << ann.text;
    EXPECT_NE(ann.Nth("chat", 0).find("Cid: <Disconnected>"), std::string::npos) << ann.text;
    // The other client saw the race end too, with the same times for the two who drove on.
    const std::map<std::string, int> bobResult = Times(bob.Nth("result", 0));
    EXPECT_EQ(bobResult.at("Ann"), hostResult.at("Ann")) << stories;
    EXPECT_EQ(bobResult.at("Bob"), hostResult.at("Bob")) << stories;
    EXPECT_EQ(bobResult.at("Cid"), 0) << "the leaver's car finished nowhere\n" << bob.text;
    EXPECT_EQ(bob.Nth("end", 0), "screen_online connected=1 netstatus=1") << bob.text;
}

TEST(LoopbackRace, AClientBackInItsLobbyFromTheResultsHasItsCarParkedAndBothMachinesSeeTheRaceEnd) {
    LanGame lan;
    // Two machines: the host and one client, who goes back to the lobby from the results the
    // moment its car is over. The host's player drives the first lap himself, slower than the
    // computer, so his race mostly still runs then (when it does not, the host's race still waits
    // for the parked car). Both fill the tank on the grid: the keys' lap scrapes the walls, and a
    // car that then ran dry on its way to the pits could wreck before it got there.
    lan.clients.pop_back();
    lan.host.clients = 1;
    lan.host.keyLaps = 1;
    lan.host.fillTank = 1;
    lan.clients[0].clients = 1;
    lan.clients[0].leaveAtResults = 1;
    lan.clients[0].fillTank = 1;
    ASSERT_TRUE(lan.Start());
    ASSERT_TRUE(lan.game.WaitForAll(150)) << lan.game.Stories();
    const std::string stories = lan.game.Stories();
    for (const auto &machine : lan.game.machines) {
        EXPECT_EQ(machine->ExitStatus(), 0) << machine->Story();
    }
    const Report ann = lan.Of(0);
    const Report bob = lan.Of(1);
    ASSERT_NO_FATAL_FAILURE(ExpectEachRanToItsResult({&ann, &bob}, 2, stories));
    EXPECT_EQ(bob.Count("left"), 1u) << bob.text;
    // The host's copy of the car stood where it was, dry, and its race still came to its end,
    // with the time the client's machine took for it.
    const std::string hostLog = lan.game.machines[0]->GameLog();
    EXPECT_NE(hostLog.find("Parked the car of Bob"), std::string::npos) << hostLog;
    const std::map<std::string, int> hostResult = Times(ann.Nth("result", 0));
    const std::map<std::string, int> bobResult = Times(bob.Nth("result", 0));
    ASSERT_EQ(hostResult.size(), 2u) << ann.text;
    EXPECT_GT(hostResult.at("Ann"), 10000) << ann.text;
    EXPECT_GT(bobResult.at("Bob"), 10000) << bob.text;
    EXPECT_EQ(hostResult.at("Bob"), bobResult.at("Bob")) << stories;
    // Still one game: the race's points by place in the host's lobby, and the client connected.
    const std::vector<std::string> order = Names(ann.Nth("result", 0));
    ASSERT_EQ(order.size(), 2u) << ann.text;
    const std::map<std::string, int> expected = {{order[0], 25}, {order[1], 18}};
    EXPECT_EQ(Times(PointsOf(ann.Nth("points", 0))), expected) << ann.text;
    EXPECT_EQ(bob.Nth("end", 0), "screen_online connected=1 netstatus=1") << bob.text;
}

TEST(LoopbackRace, AHostKilledMidRaceSendsEachClientBackToItsLobbyWithOneMessage) {
    LanGame lan;
    ASSERT_TRUE(lan.Start());
    MachineProcess &ann = *lan.game.machines[0];
    for (size_t client = 1; client <= 2; ++client) {
        ASSERT_TRUE(lan.game.WaitForMark(*lan.game.machines[client], "racing", 90)) << lan.game.Stories();
    }
    ann.Kill();
    ASSERT_TRUE(lan.game.WaitForAll(90)) << lan.game.Stories();
    for (size_t client = 1; client <= 2; ++client) {
        const Report report = lan.Of(client);
        EXPECT_EQ(lan.game.machines[client]->ExitStatus(), 0) << lan.game.machines[client]->Story();
        EXPECT_EQ(report.Count("stuck"), 0u) << report.text;
        EXPECT_EQ(report.Count("box"), 0u) << report.text;
        EXPECT_EQ(report.All("told"),
                  (std::vector<std::string>{"CMESSAGE_LANGAMEINSTRUCS", "CMESSAGE_HOSTCONNECTIONLOST"}))
            << report.text;
        // The race ended at the loss; the player is in the lobby without a game.
        EXPECT_EQ(report.Count("result"), 1u) << report.text;
        EXPECT_EQ(report.Nth("end", 0), "screen_online connected=0 netstatus=1") << report.text;
    }
}

TEST(LoopbackRace, ThroughTheGameServerAPasswordGameIsListedJoinedOnlyWithItsPasswordAndRaced) {
    TempFolder lists;
    ServerProcess server(lists.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();
    LoopbackGame game(server.BaseUrl());
    ASSERT_GT(game.Port(), 0) << "no free port on the three addresses";
    MachinePlan host = game.Plan("host", "Ann", "127.0.0.2");
    host.qualifying = 0;
    // Typed with a space, which the game publishes as "_": the players type it so.
    host.password = "se cret";
    MachineProcess &ann = game.Start(host);
    ASSERT_TRUE(game.WaitForMark(ann, "hosting", 60)) << game.Stories() << server.Log();

    // The game as the server lists it: this machine's address, the name with its password (the
    // protocol's form), the track, one racer, in the lobby.
    io::HttpOptions options;
    options.connectTimeoutMs = 3000;
    options.totalTimeoutMs = 5000;
    const io::HttpResult listed = io::HttpGet(server.Url(kGamesPath + "?action=listservers"), options);
    ASSERT_TRUE(listed.ok) << listed.error;
    const std::vector<std::string> fields = Split(listed.body.substr(0, listed.body.find('\n')), '|');
    ASSERT_EQ(fields.size(), 6u) << listed.body;
    EXPECT_EQ(fields[0], "127.0.0.2");
    EXPECT_EQ(fields[1], "Ann_game:se_cret");
    EXPECT_EQ(fields[2], "02_Australia");
    const std::string hosting = ReadReport(host.report).Nth("hosting", 0);
    EXPECT_EQ("02_Australia " + fields[3], hosting) << "the settings as the host's lobby shows them";
    EXPECT_EQ(fields[4], "1");
    EXPECT_EQ(fields[5], "Lobby");

    for (const auto &[name, address] : {std::pair{"Bob", "127.0.0.3"}, std::pair{"Cid", "127.0.0.4"}}) {
        MachinePlan client = game.Plan("client", name, address);
        client.hostAddress = "127.0.0.2";
        client.qualifying = 0;
        client.password = "se_cret";
        if (std::string(name) == "Bob") {
            client.wrongPassword = "se cret"; // as the host typed it, not as it was published
        }
        game.Start(client);
    }
    ASSERT_TRUE(game.WaitForAll(150)) << game.Stories() << server.Log();
    const std::string stories = game.Stories();
    std::vector<Report> reports;
    for (const auto &machine : game.machines) {
        EXPECT_EQ(machine->ExitStatus(), 0) << machine->Story();
        reports.push_back(machine->ReadBack());
        EXPECT_EQ(reports.back().Count("stuck"), 0u) << stories;
        EXPECT_EQ(reports.back().Count("box"), 0u) << stories;
        ASSERT_EQ(reports.back().Count("result"), 1u) << stories;
        EXPECT_EQ(reports.back().Nth("result", 0), reports[0].Nth("result", 0)) << stories;
        // No password in any game's log.
        const std::string log = machine->GameLog();
        EXPECT_FALSE(log.empty());
        EXPECT_EQ(log.find("cret"), std::string::npos) << machine->Plan().name << " logged the password";
    }
    EXPECT_EQ(reports[0].All("told"), std::vector<std::string>{"CMESSAGE_PASSWORDSET se_cret"}) << reports[0].text;
    // The wrong password is refused before any connection; the right one joins.
    EXPECT_EQ(reports[1].All("told"), std::vector<std::string>{"CMESSAGE_WRONGPASS"}) << reports[1].text;
    EXPECT_EQ(reports[1].Count("joined"), 1u) << reports[1].text;
    EXPECT_TRUE(reports[2].All("told").empty()) << reports[2].text;
    // The lobby shows the game with its mark and without its password.
    EXPECT_EQ(reports[2].Nth("joined", 0), "* Ann_game") << reports[2].text;

    // Each player announced under its name and its game as its own lobby knows it: the host's
    // published name (the protocol's listing carries the password), a client's as its game
    // table shows it. The game shows a room only up to its ":".
    const io::HttpResult players = io::HttpGet(server.Url(kGamesPath + "?action=listplayers"), options);
    EXPECT_EQ(players.body, "Ann|Ann_game:se_cret\nBob|* Ann_game\nCid|* Ann_game\n");
    // What the server saw, from each machine's own address; never a password.
    EXPECT_EQ(server.Stop(), 0);
    const std::string log = server.Log();
    EXPECT_EQ(log.find("cret"), std::string::npos) << "a password reached the server's log:\n" << log;
    for (const std::string &line :
         {"127.0.0.2 GET " + kGamesPath + " 200 removeserver", "127.0.0.2 GET " + kGamesPath + " 200 addserver",
          "127.0.0.3 GET " + kGamesPath + " 200 listservers", "127.0.0.3 GET " + kGamesPath + " 200 addplayer",
          "127.0.0.4 GET " + kGamesPath + " 200 listservers", "127.0.0.4 GET " + kGamesPath + " 200 addplayer"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    for (const std::string &line : Split(log, '\n')) {
        if (const size_t get = line.find(" GET "); get != std::string::npos) {
            const std::string from = line.substr(line.rfind(' ', get - 1) + 1, get - line.rfind(' ', get - 1) - 1);
            EXPECT_TRUE(from == "127.0.0.1" || from == "127.0.0.2" || from == "127.0.0.3" || from == "127.0.0.4")
                << line;
        }
    }
}

} // namespace
} // namespace kvtest

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--machine") == 0) {
            return kvtest::RunMachine(kvtest::MachinePlan::FromArguments(argc, argv));
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
