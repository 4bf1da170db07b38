// Two real game windows on one display meet through korvane-server and race each other: the
// test starts the server on loopback and then this program twice more, each child running one
// player's hands through the real screens (its own user folder, its own loopback address). The
// host publishes an internet game, the guest refreshes the list and joins it, both chat, the
// guest gets ready, both race with their cars handed to the computer, and both come back to the
// lobby with the points. Each child writes what its hands saw and keeps its lobby screenshots;
// a child that hangs is killed and its log shown.
// With KORVANE_SHOTS set, the lobby screenshots are kept there to be looked at.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "car/car.h"
#include "career/driver.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "online/online.h"
#include "online/peer_object.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/hud/race_panels.h"
#include "race/session_over.h"
#include "startup_fixture.h"
#include "support/child_process.h"
#include "support/free_port.h"
#include "support/server_process.h"
#include "support/temp_folder.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace online_windows_test {

namespace fs = std::filesystem;
using kvtest::ChildProcess;
using kvtest::ClickOn;
using kvtest::Hands;
using kvtest::Press;
using kvtest::ReadFileText;
using kvtest::Told;
using kvtest::WaitFor;

// What a child is told through its environment.
constexpr const char *kRoleVariable = "KV_ONLINE_ROLE";
constexpr const char *kServerVariable = "KV_ONLINE_SERVER";
constexpr const char *kOutVariable = "KV_ONLINE_OUT";
constexpr const char *kPasswordVariable = "KV_ONLINE_PASSWORD";
constexpr const char *kAddressVariable = "KV_ONLINE_ADDRESS";
constexpr const char *kPortVariable = "KV_ONLINE_PORT";

const std::string kHostName = "Hostia";
const std::string kGuestName = "Gastone";
const std::string kGameName = "Evening Cup";
const std::string kGuestLine = "hello from the guest";
const std::string kHostLine = "good luck on the grid";

std::string Env(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A wait on the other machine: a little real time between frames, so the frame cap stands for
// minutes of waiting rather than seconds.
bool Waiting() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return false;
}

bool Lobby() {
    return zel_ScreenName() == "screen_online" && bMessageBoxIsUp == 0 && (!track || track->mode == CMODE_NONE);
}

std::vector<std::string> Rows(const zel_TTable *table) {
    std::vector<std::string> rows;
    if (table == nullptr)
        return rows;
    for (int row = 0; row < table->CountItems(); ++row) {
        const std::vector<std::string> cells = table->GetAllText(row);
        std::string line;
        for (size_t cell = 0; cell < cells.size(); ++cell)
            line += (cell == 0 ? "" : "|") + cells[cell];
        rows.push_back(line);
    }
    return rows;
}

bool HasRowWith(const zel_TTable *table, const std::string &text) {
    for (const std::string &row : Rows(table)) {
        if (row.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string> &rows) {
    std::string text;
    for (const std::string &row : rows)
        text += row + ";";
    return text;
}

// The points column of the player table, added up.
int PointsShown() {
    int total = 0;
    for (int row = 0; TOnline::tbl_Online_Players && row < TOnline::tbl_Online_Players->CountItems(); ++row)
        total += std::atoi(TOnline::tbl_Online_Players->GetText(row, 2).c_str());
    return total;
}

// A prompt of the message box answered by typing into its field: the preset text taken back,
// the answer typed, Enter to end the typing and Enter again until this box is gone (the next
// prompt may follow at once, so a box asking something else counts as gone).
Hands::Stage TypeAnswer(const std::string &text) {
    auto step = std::make_shared<int>(0);
    auto question = std::make_shared<std::string>();
    return [text, step, question](Hands &h) {
        const bool up = bMessageBoxIsUp != 0;
        switch (*step) {
        case 0:
            if (!up)
                return false;
            *question = lbl_MessageBox_Description->GetText();
            h.seen.push_back("asked: " + *question);
            h.Key(VKEY_END);
            *step = 1;
            return false;
        case 1:
            // Typed again until the field shows it: a box just opened may still drop what comes.
            if (txt_MessageBox_Txt->GetText() == text) {
                *step = 2;
            } else if (!txt_MessageBox_Txt->GetText().empty()) {
                h.Key(VKEY_BACK);
            } else {
                input::TestFeed().TypeUtf8(text);
                h.Wait(2);
            }
            return false;
        default:
            if (up && lbl_MessageBox_Description->GetText() == *question) {
                h.Key(VKEY_RETURN);
                return false;
            }
            *step = 0;
            return true;
        }
    };
}

// Into the lobby from the start screen under the given name.
std::vector<Hands::Stage> EnterLobby(const std::string &name) {
    return {
        [](Hands &h) { return kvtest::AtStart() && h.Click(btn_Online); },
        TypeAnswer(name),
        WaitFor("screen_online"),
    };
}

// A check box clicked until it is clear.
Hands::Stage Untick(zel_TCheckBox *const &box) {
    return [&box](Hands &h) { return box != nullptr && (box->GetState() == 0 || (h.Click(box), false)); };
}

TCarRef MyCar() {
    if (!TCar::list)
        return nullptr;
    for (const TCarRef &car : *TCar::list) {
        if (car && car->mydriver && car->mydriver->name == TOnline::username)
            return car;
    }
    return nullptr;
}

// The whole online race as the player meets it: the set-up menu closed, the car handed to the
// computer on the grid and taken back over the line so the results show, Continue clicked;
// done once the lobby is back after a race.
Hands::Stage RaceToTheLobby() {
    auto raced = std::make_shared<bool>(false);
    return [raced](Hands &h) {
        if (!track || track->mode == CMODE_NONE) {
            if (*raced && Lobby() && TOnline::netstatus == CNETWORK_LOBBY) {
                h.seen.push_back("back in the lobby");
                return true;
            }
            return Waiting();
        }
        if (!*raced && track->racestatus == CRACE_RUNNING) {
            *raced = true;
            h.seen.push_back("race on " + track->name + " over " + std::to_string(track->totallaps) + " laps with " +
                             std::to_string(TCar::list ? TCar::list->size() : 0) + " cars");
        }
        if (zel_ScreenName() == "screen_raceinfo" && btn_RaceInfoContinue && btn_RaceInfoContinue->gHidden == 0) {
            h.Click(btn_RaceInfoContinue);
            return false;
        }
        if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_GRID) {
            Press(track->pitstop_op < 4 ? VKEY_DOWN : VKEY_RIGHT);
            h.Wait(1);
            return false;
        }
        const TCarRef car = MyCar();
        if (car && track->mode == CMODE_DRIVING) {
            // The computer drives; the player's own car, once its race is over, shows the results.
            car->controller = RaceIsOver(*car) != 0 ? 1 : 0;
        }
        return Waiting();
    };
}

// Back in the lobby with the race's points shown, and every player's return seen in its status
// (the other machine may come back a little later); the players' rows noted.
Hands::Stage BackWithPoints() {
    return [](Hands &h) {
        if (!Lobby() || PointsShown() == 0 || HasRowWith(TOnline::tbl_Online_Players, "Racing") ||
            HasRowWith(TOnline::tbl_Online_Players, "Grid"))
            return Waiting();
        h.seen.push_back("points " + Joined(Rows(TOnline::tbl_Online_Players)));
        return true;
    };
}

// The session and the player's car, when a session runs.
std::string Session() {
    if (!track || track->mode == CMODE_NONE)
        return "";
    std::string text = ", mode " + std::to_string(track->mode) + " race " + std::to_string(track->racestatus) +
                       " status " + std::to_string(TOnline::netstatus);
    if (const TCarRef car = MyCar())
        text += ", own car lap " + std::to_string(car->lapscomplete) + "/" + std::to_string(track->totallaps) +
                " controller " + std::to_string(car->controller) + " damage " + std::to_string(car->damage) + " pit " +
                std::to_string(car->pitstop) + " speed " + std::to_string(car->speed) + " at " +
                std::to_string(car->x) + "," + std::to_string(car->y) + " fuel " + std::to_string(car->fuel);
    return text;
}

// Each stage's end written to the child's log with the frame it came at, and every few hundred
// frames where the hands wait, so a hung child's log tells where it stood.
std::vector<Hands::Stage> Logged(std::vector<Hands::Stage> stages) {
    for (size_t index = 0; index < stages.size(); ++index) {
        // Counted from the last line written: a stage that waits out frames (a key held, a wait
        // asked for) is not called on every frame, so a fixed multiple of frames could be missed.
        auto logged = std::make_shared<int>(0);
        stages[index] = [index, stage = stages[index], logged](Hands &h) {
            const bool done = stage(h);
            if (done || h.frames - *logged >= 300) {
                *logged = h.frames;
                std::cerr << "stage " << index << (done ? " done" : " waits") << " at frame " << h.frames << " on "
                          << zel_ScreenName() << (bMessageBoxIsUp != 0 ? " under a message box" : "") << Session()
                          << std::endl;
            }
            return done;
        };
    }
    return stages;
}

// What a child's hands do, by role.
class OnlinePlayer : public kvtest::JourneyTest {
protected:
    void WriteNetwork(const std::string &address) const {
        fs::create_directories(UserFolder() + "Settings");
        std::ofstream(UserFolder() + "Settings/Network.ini")
            << "masterserver=" << Env(kServerVariable) << "\r\nownaddress=" << address << "\r\n";
    }

    std::vector<Hands::Stage> HostStages(const std::string &password) {
        std::vector<Hands::Stage> stages = EnterLobby(kHostName);
        const std::vector<Hands::Stage> rest = {
            // The first click opens the race options; confirming them hosts.
            ClickOn(TOnline::btn_Online_Host),
            kvtest::SlideLapsTo(3),
            // No fuel to run out of and no damage to end a race early.
            Untick(chk_Options_Fuel),
            Untick(chk_Options_Damage),
            ClickOn(btn_Options_Proceed),
            TypeAnswer(kGameName),
            TypeAnswer(password),
        };
        stages.insert(stages.end(), rest.begin(), rest.end());
        if (!password.empty())
            stages.push_back(Told());
        const std::vector<Hands::Stage> lobby = {
            WaitFor("screen_online"),
            [](Hands &h) {
                h.seen.push_back("hosting " + std::to_string(TOnline::hosting) + ": " +
                                 TOnline::lbl_Online_ConnectedTo->GetText());
                return true;
            },
            // Only the two players race.
            Untick(TOnline::chk_Online_Bots),
            [](Hands &h) {
                if (TOnline::tbl_Online_Players->CountItems() < 2 || !HasRowWith(TOnline::tbl_Online_Chat, kGuestLine))
                    return Waiting();
                h.seen.push_back("players " + Joined(Rows(TOnline::tbl_Online_Players)));
                return true;
            },
            [](Hands &h) { return h.TypeInto(TOnline::txt_Online_Chat, kHostLine); },
            [](Hands &h) {
                for (const TPeerRef &peer : TOnline::myhost ? TOnline::myhost->peers : std::vector<TPeerRef>{}) {
                    if (peer->userdata && peer->userdata->readyornot == 1) {
                        h.seen.push_back("chat " + Joined(Rows(TOnline::tbl_Online_Chat)));
                        return true;
                    }
                }
                return Waiting();
            },
            Shot("lobby_host"),
            ClickOn(TOnline::btn_Online_Play),
            RaceToTheLobby(),
            BackWithPoints(),
            Shot("lobby_host_points"),
            // The guest leaves first, so its window closes on a lobby still served.
            [](Hands &h) {
                if (TOnline::tbl_Online_Players->CountItems() > 1)
                    return Waiting();
                h.seen.push_back("guest gone");
                return true;
            },
            kvtest::Close(),
        };
        stages.insert(stages.end(), lobby.begin(), lobby.end());
        return stages;
    }

    std::vector<Hands::Stage> GuestStages(const std::string &password) {
        std::vector<Hands::Stage> stages = EnterLobby(kGuestName);
        auto refreshed = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
        const std::vector<Hands::Stage> join = {
            // The list asked again until the host's game is in it. Each refresh also announces the
            // player, and the server takes at most 60 announcements a minute from one address (both
            // games share it): a refresh every 20 frames passed that while a loaded machine kept
            // the host's game off the list, and the refusal's message box stopped the journey.
            [refreshed](Hands &h) {
                if (HasRowWith(TOnline::tbl_Online_Servers, kGameName.substr(0, 7))) {
                    h.seen.push_back("games " + Joined(Rows(TOnline::tbl_Online_Servers)));
                    return true;
                }
                const auto now = std::chrono::steady_clock::now();
                if (!*refreshed || now - **refreshed >= std::chrono::seconds(2)) {
                    *refreshed = now;
                    h.Click(TOnline::btn_Online_Refresh);
                }
                return Waiting();
            },
            [](Hands &h) { return h.ClickRow(TOnline::tbl_Online_Servers, 0); },
            ClickOn(TOnline::btn_Online_Join),
        };
        stages.insert(stages.end(), join.begin(), join.end());
        if (!password.empty()) {
            // A wrong password first: refused before any connection, then the right one.
            const std::vector<Hands::Stage> again = {
                TypeAnswer(password + "x"),
                Told(),
                [](Hands &h) {
                    h.seen.push_back(std::string("connected after the wrong one: ") + (TOnline::myhost ? "yes" : "no"));
                    return true;
                },
                [](Hands &h) { return h.ClickRow(TOnline::tbl_Online_Servers, 0); },
                ClickOn(TOnline::btn_Online_Join),
                TypeAnswer(password),
            };
            stages.insert(stages.end(), again.begin(), again.end());
        }
        const std::vector<Hands::Stage> rest = {
            // The game's own player list, with each player's status, in place of the server's.
            [](Hands &h) {
                if (!Lobby() || !HasRowWith(TOnline::tbl_Online_Players, kGuestName + "|Lobby"))
                    return Waiting();
                h.seen.push_back("players " + Joined(Rows(TOnline::tbl_Online_Players)));
                return true;
            },
            [](Hands &h) { return h.TypeInto(TOnline::txt_Online_Chat, kGuestLine); },
            [](Hands &h) {
                if (!HasRowWith(TOnline::tbl_Online_Chat, kHostLine))
                    return Waiting();
                h.seen.push_back("chat " + Joined(Rows(TOnline::tbl_Online_Chat)));
                return true;
            },
            Shot("lobby_guest_chat"),
            ClickOn(TOnline::btn_Online_Kick),
            [](Hands &h) {
                if (TOnline::readyornot != 1)
                    return Waiting();
                h.seen.push_back("ready: " + TOnline::btn_Online_Kick->gLabel->GetText());
                return true;
            },
            Shot("lobby_guest"),
            RaceToTheLobby(),
            BackWithPoints(),
            Shot("lobby_guest_points"),
            kvtest::Close(),
        };
        stages.insert(stages.end(), rest.begin(), rest.end());
        return stages;
    }
};

// Run only as a child of the test below, which names its role.
TEST_F(OnlinePlayer, DISABLED_PlaysItsRole) {
    const std::string role = Env(kRoleVariable);
    if (role.empty())
        GTEST_SKIP() << "started by the two-window test only";
    WriteSettings(kvtest::kWindowedSettings);
    const bool host = role == "host";
    WriteNetwork(Env(kAddressVariable));
    const std::string password = Env(kPasswordVariable);
    // Gone with the test that started it, whatever ends that.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<Hands::Stage> stages = host ? HostStages(password) : GuestStages(password);
    // The game's own log goes to the child's output with the hands' lines.
    // The game's port, which the install's tuning file gives every game alike, is the test's own
    // so that the journeys of two checkouts run side by side do not meet (or fail to host).
    const int port = std::atoi(Env(kPortVariable).c_str());
    stages.insert(stages.begin(), {[](Hands &) {
                                       sys::SetLogging(true);
                                       return true;
                                   },
                                   [port](Hands &) {
                                       if (!kvtest::AtStart())
                                           return false;
                                       if (port > 0)
                                           TOnline::udpport = port;
                                       return true;
                                   }});
    const std::vector<std::string> seen = Play(Logged(std::move(stages)));
    std::ofstream out(Env(kOutVariable) + "/" + role + ".txt");
    for (const std::string &line : seen)
        out << line << "\n";
}

// One child: this program again, running the role's test, its output in a log of its own.
class Child {
public:
    Child(const std::string &role, std::map<std::string, std::string> settings, const std::string &out)
        : role_(role), log_(out + "/" + role + ".log") {
        settings[kRoleVariable] = role;
        process_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{fs::read_symlink("/proc/self/exe").string(),
                                                                    "--gtest_filter=OnlinePlayer.DISABLED_PlaysItsRole",
                                                                    "--gtest_also_run_disabled_tests"},
                                           kvtest::EnvironmentWith(settings), log_);
    }

    bool Started() const { return process_->Started(); }
    // Whether it has ended (its status kept).
    bool Ended() { return process_->Ended(); }
    // A hung child: this one process, by its id.
    void Kill() { process_->Kill(); }
    int Status() const { return process_->Status(); }
    std::string Report() const {
        return "---- " + role_ + (process_->Killed() ? " (killed)" : "") + ", exit " + std::to_string(Status()) +
               ":\n" + ReadFileText(log_);
    }

private:
    std::string role_;
    std::string log_;
    std::unique_ptr<ChildProcess> process_;
};

std::vector<std::string> Lines(const std::string &file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Both children to their end, or killed at the deadline; a child that fails leaves the other
// a few seconds to notice before it goes too.
void WaitForBoth(Child &a, Child &b, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto last = deadline;
    while (std::chrono::steady_clock::now() < last) {
        const bool aEnded = a.Ended();
        const bool bEnded = b.Ended();
        if (aEnded && bEnded)
            return;
        if (((aEnded && a.Status() != 0) || (bEnded && b.Status() != 0)) && last == deadline)
            last = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    a.Kill();
    b.Kill();
}

// One game of the two windows: open or with a password, on loopback addresses of its own so its
// sockets meet no other test's.
struct Game {
    std::string name;
    std::string password;
    std::string hostAddress;
    std::string guestAddress;
};

// Named in the test's listing by its name alone.
void PrintTo(const Game &game, std::ostream *out) {
    *out << game.name;
}

// The lines of the players' table noted after "points ": each player's name and points, the
// host's ping taken off the status.
std::map<std::string, std::string> PointsByName(const std::string &line) {
    std::map<std::string, std::string> points;
    std::stringstream rows(line.substr(line.find(' ') + 1));
    for (std::string row; std::getline(rows, row, ';');) {
        const size_t first = row.find('|');
        const size_t last = row.rfind('|');
        if (first != std::string::npos && last > first)
            points[row.substr(0, first)] =
                row.substr(first + 1, row.find_first_of(" |", first + 1) - first - 1) + "=" + row.substr(last + 1);
    }
    return points;
}

// The first line noted with the prefix, "" when none.
std::string Seen(const std::vector<std::string> &lines, const std::string &prefix) {
    for (const std::string &line : lines) {
        if (line.rfind(prefix, 0) == 0)
            return line;
    }
    return "";
}

class OnlineWindows : public ::testing::TestWithParam<Game> {
protected:
    void SetUp() override {
        const char *display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X display";
    }
};

TEST_P(OnlineWindows, TwoGamesMeetThroughTheServerChatRaceAndScore) {
    const Game &game = GetParam();
    kvtest::TempFolder dir;
    kvtest::ServerProcess server(dir.Path("lists.db"));
    ASSERT_TRUE(server.Running()) << server.Log();
    const std::string out = dir.MakeDir("out");
    const std::string shots = Env("KORVANE_SHOTS").empty() ? dir.Path("shots") : Env("KORVANE_SHOTS");
    std::map<std::string, std::string> settings = {{kServerVariable, server.BaseUrl()},
                                                   {kOutVariable, out},
                                                   {kPasswordVariable, game.password},
                                                   {"KORVANE_SHOTS", shots + "/" + game.name}};
    const int port = kvtest::FreeUdpPort({game.hostAddress, game.guestAddress});
    ASSERT_GT(port, 0) << "no free port on the two addresses";
    settings[kPortVariable] = std::to_string(port);
    settings[kAddressVariable] = game.hostAddress;
    Child host("host", settings, out);
    ASSERT_TRUE(host.Started());
    settings[kAddressVariable] = game.guestAddress;
    Child guest("guest", settings, out);
    ASSERT_TRUE(guest.Started());
    WaitForBoth(host, guest, std::chrono::seconds(240));
    // Beside the pictures to be looked at, the children's logs.
    if (!Env("KORVANE_SHOTS").empty()) {
        std::error_code error;
        for (const char *file : {"host.log", "guest.log"})
            fs::copy_file(out + "/" + file, shots + "/" + game.name + "/" + file, fs::copy_options::overwrite_existing,
                          error);
    }
    ASSERT_TRUE(host.Status() == 0 && guest.Status() == 0) << host.Report() << guest.Report();

    const std::vector<std::string> h = Lines(out + "/host.txt");
    const std::vector<std::string> g = Lines(out + "/guest.txt");
    std::string both;
    for (const std::string &line : h)
        both += "host: " + line + "\n";
    for (const std::string &line : g)
        both += "guest: " + line + "\n";
    SCOPED_TRACE(both);

    // Hosted and listed by the server under the host's own address, found and joined.
    EXPECT_EQ(Seen(h, "hosting"), "hosting 1: Host");
    const std::string listed = Seen(g, "games ");
    EXPECT_NE(listed.find((game.password.empty() ? "" : "* ") + std::string("Evening_Cup|01_Bahrain|1 / 24|")),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("|" + game.hostAddress + "|Lobby;"), std::string::npos) << listed;
    if (!game.password.empty()) {
        EXPECT_EQ(Seen(h, "told: "), "told: The game is listed with the password: " + game.password);
        EXPECT_EQ(Seen(g, "told: "), "told: That is not the game's password.");
        EXPECT_EQ(Seen(g, "connected after"), "connected after the wrong one: no");
    }
    // Both in the game's own player list, as each machine shows it (the host adds the ping).
    EXPECT_EQ(Seen(h, "players ").rfind("players Hostia|Lobby|0;Gastone|Lobby / ", 0), 0u) << Seen(h, "players ");
    EXPECT_EQ(Seen(g, "players "), "players Hostia|Lobby|0;Gastone|Lobby|0;");
    // Each saw the other's chat line under the other's name.
    for (const auto &lines : {h, g}) {
        const std::string chat = Seen(lines, "chat ");
        EXPECT_NE(chat.find("Gastone|" + kGuestLine + ";"), std::string::npos) << chat;
        EXPECT_NE(chat.find("Hostia|" + kHostLine + ";"), std::string::npos) << chat;
    }
    EXPECT_EQ(Seen(g, "ready: "), "ready: Ready");
    // The same race on both machines, and both back in the lobby with the same points: the
    // winner's and the runner-up's.
    EXPECT_EQ(Seen(h, "race on"), "race on 01_Bahrain over 3 laps with 2 cars");
    EXPECT_EQ(Seen(g, "race on"), "race on 01_Bahrain over 3 laps with 2 cars");
    EXPECT_EQ(Seen(h, "back in"), "back in the lobby");
    EXPECT_EQ(Seen(g, "back in"), "back in the lobby");
    const std::map<std::string, std::string> points = PointsByName(Seen(h, "points "));
    EXPECT_EQ(points, PointsByName(Seen(g, "points ")));
    ASSERT_EQ(points.size(), 2u);
    const std::string hostPoints = points.at("Hostia"), guestPoints = points.at("Gastone");
    EXPECT_TRUE((hostPoints == "Lobby=25" && guestPoints == "Lobby=18") ||
                (hostPoints == "Lobby=18" && guestPoints == "Lobby=25"))
        << hostPoints << " " << guestPoints;
    // The lobby's pictures, taken by the game's own screenshot key on both screens.
    for (const char *shot : {"lobby_host", "lobby_host_points"})
        EXPECT_NE(std::find(h.begin(), h.end(), std::string("shot ") + shot), h.end()) << shot;
    for (const char *shot : {"lobby_guest_chat", "lobby_guest", "lobby_guest_points"})
        EXPECT_NE(std::find(g.begin(), g.end(), std::string("shot ") + shot), g.end()) << shot;
    EXPECT_EQ(h.back(), "guest gone");
    // No password in the server's log or either game's.
    if (!game.password.empty()) {
        EXPECT_EQ(server.Log().find(game.password), std::string::npos);
        EXPECT_EQ(host.Report().find(game.password), std::string::npos);
        EXPECT_EQ(guest.Report().find(game.password), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, OnlineWindows,
                         ::testing::Values(Game{"Open", "", "127.0.0.31", "127.0.0.32"},
                                           Game{"Password", "open_sesame", "127.0.0.33", "127.0.0.34"}),
                         [](const ::testing::TestParamInfo<Game> &info) { return info.param.name; });

} // namespace online_windows_test
