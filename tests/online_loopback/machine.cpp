#include "machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/recording_backend.h"
#include "race/car_lookup.h"
#include "race/hud/race_panels.h"
#include "race/race_order.h"
#include "race/session/starter_hooks.h"
#include "race/session_over.h"
#include "race_hands.h"
#include "race_menus.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace kvtest {

namespace {

// The game clock runs this many times faster than the wall: a three-lap race takes seconds.
constexpr int kClockSpeed = 8;
// Each frame is held this long on the wall, as a display's refresh would, so three games and a
// server share two cores without one starving the others.
constexpr int kFrameWallMs = 8;
// A machine that has not finished its plan by then closes its window and says where it stood.
constexpr int kLifeWallSeconds = 150;
// Game seconds the arrow keys may steer at one point of the racing line before the car is
// thought stuck (they reach each within two); a car bouncing off a wall is wrecked in four.
constexpr int kStalledSeconds = 3;
// The shortest of the built-in season tracks.
constexpr const char *kTrack = "02_Australia";

using WallClock = std::chrono::steady_clock;

// A user's display that shows nothing and holds each frame a moment; the player acts at each.
class PacedBackend : public gfx::RecordingBackend {
public:
    explicit PacedBackend(std::function<void()> frame) : frame_(std::move(frame)) { KeepCalls(false); }
    void Flip(int sync) override {
        RecordingBackend::Flip(sync);
        ClearCalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(kFrameWallMs));
        frame_();
    }
    void Draw(const gfx::DrawCall &, const gfx::DrawState &) override {}

private:
    std::function<void()> frame_;
};

void ChangeOf(zel_TGadget *gadget) {
    zel_TEvent::Create(EVENT_GADGETACTION, gadget, 0, 0, 0);
}

std::string Rows(const zel_TTable *table, int columns, const std::string &between) {
    std::string text;
    if (table == nullptr) {
        return text;
    }
    for (int row = 0; row < table->CountItems(); ++row) {
        if (!text.empty()) {
            text += "; ";
        }
        for (int column = 0; column < columns; ++column) {
            text += (column > 0 ? between : "") + table->GetText(row, column);
        }
    }
    return text;
}

int PointsShown(const zel_TTable *table) {
    int sum = 0;
    for (int row = 0; table != nullptr && row < table->CountItems(); ++row) {
        sum += std::atoi(table->GetText(row, 2).c_str());
    }
    return sum;
}

bool InLobby() {
    return zel_ScreenName() == "screen_online" && (!track || track->mode == CMODE_NONE);
}

class Machine {
public:
    explicit Machine(const MachinePlan &plan) : plan_(plan), born_(WallClock::now()) {}

    // What the player does at each drawn frame, in the menus and in a race alike.
    void Frame();
    void Note(const std::string &key, const std::string &value) const;

private:
    void Mark(const std::string &name) const { io::WriteFileAtomic(plan_.marks + "/" + plan_.name + "." + name, "1"); }
    void Start();
    // At each drawn frame of a session: the set-up menu, the results and the way out.
    void RaceFrame();
    // At each step the player holds the car: the arrow keys, then the car handed over.
    void RaceStep();
    // From the start screen to the online screen, switched to LAN play for a LAN game.
    static std::vector<std::function<bool()>> EnterLobbyStages(bool lan);
    void BuildHostStages();
    void BuildClientStages();
    void NoteEnd();

    const MachinePlan &plan_;
    WallClock::time_point born_;
    bool started_ = false;
    bool closed_ = false;
    // The menu stages, one at a time; each true once done.
    std::vector<std::function<bool()>> stages_;
    size_t stage_ = 0;
    int wait_ = 0;     // frames before the next stage is asked
    int patience_ = 0; // frames a stage has waited for what may not come
    int racesDone_ = 0;
    int racesNoted_ = 0;
    bool quit_ = false;
    bool left_ = false;
    bool racing_ = false;
    int triedPasswords_ = 0;
    ArrowKeys keys_;
};

void Machine::Note(const std::string &key, const std::string &value) const {
    if (std::FILE *file = std::fopen(plan_.report.c_str(), "a")) {
        std::fprintf(file, "%s: %s\n", key.c_str(), value.c_str());
        std::fclose(file);
    }
}

void Machine::Start() {
    started_ = true;
    sys::SetLogging(true);
    sys::LogLine("Loopback machine " + plan_.name);
    // The game's port, which the install folder's tuning file gives every machine alike, is the
    // test's own so that tests running side by side do not meet.
    if (plan_.port > 0) {
        TOnline::udpport = plan_.port;
    }
    TOnline::tell = [this](const std::string &key, const std::string &item) {
        Note("told", item.empty() ? key : key + " " + item);
    };
    TOnline::ask = [this](const std::string &key, const std::string &preset) -> std::string {
        Note("asked", key);
        if (key == "Name") {
            return plan_.name;
        }
        if (key == "CMESSAGE_GETLANADDRESS") {
            return plan_.hostAddress;
        }
        if (key == "CMESSAGE_HOSTGAMENAME") {
            return plan_.name + " game";
        }
        if (key == "CMESSAGE_HOSTPASSWORD") {
            return plan_.password;
        }
        if (key == "CMESSAGE_JOINPASSWORD") {
            return triedPasswords_++ == 0 && !plan_.wrongPassword.empty() ? plan_.wrongPassword : plan_.password;
        }
        return preset;
    };
    // The player's hands act on the keys at every step the player holds the car, just before
    // the game reads them.
    CarHooks &cars = GetCarHooks();
    cars.playerControls = [this, keysAndJoystick = cars.playerControls] {
        RaceStep();
        return keysAndJoystick();
    };
    // The race's results are read as the session hands the cars back to the lobby.
    GetStarterHooks().returnToLobby = [this] {
        if (TCar::list) {
            SortCars(3);
            std::string text;
            for (const TCarRef &car : *TCar::list) {
                if (car->mydriver) {
                    text += (text.empty() ? "" : "; ") + car->mydriver->name + " " +
                            std::to_string(car->mydriver->lastracetime) + " " +
                            std::to_string(car->mydriver->iwaslapped);
                }
            }
            Note("result", text);
            // When a time is missing, this tells a dry tank from a wreck or a lap short.
            if (const TCarRef mine = SelectByDriverId(gMyDriverId)) {
                Note("mycar", "laps " + std::to_string(mine->lapscomplete) + " damage " + std::to_string(mine->damage) +
                                  " fuel " + std::to_string(mine->fuel) + " controller " +
                                  std::to_string(mine->controller) + " netstatus " +
                                  std::to_string(TOnline::netstatus));
            }
        }
        ++racesDone_;
        TOnline::SetUpOnlineLobby2();
    };
    if (plan_.role == "host") {
        BuildHostStages();
    } else {
        BuildClientStages();
    }
}

void Machine::NoteEnd() {
    Note("players", Rows(TOnline::tbl_Online_Players, 3, "/"));
    Note("chat", Rows(TOnline::tbl_Online_Chat, 2, ": "));
    Note("end", zel_ScreenName() + " connected=" + (TOnline::myhost ? "1" : "0") +
                    " netstatus=" + std::to_string(TOnline::netstatus));
}

std::vector<std::function<bool()>> Machine::EnterLobbyStages(bool lan) {
    return {
        [] { return zel_ScreenName() == "screen_start" && (Click(btn_Online), true); },
        [lan] {
            if (!InLobby()) {
                return false;
            }
            if (lan) {
                Click(TOnline::btn_Online_Lan);
            }
            return true;
        },
    };
}

void Machine::BuildHostStages() {
    const bool lan = plan_.server.empty();
    const int races = plan_.qualifying + 1;
    stages_ = EnterLobbyStages(lan);
    stages_.insert(stages_.end(),
                   {
                       [this] {
                           if (TOnline::gLan != (plan_.server.empty() ? 1 : 0) || !TOnline::cmb_Online_Track) {
                               return false;
                           }
                           for (int i = 0; i < TOnline::cmb_Online_Track->CountItems(); ++i) {
                               if (TOnline::cmb_Online_Track->GetText(i) == kTrack) {
                                   TOnline::cmb_Online_Track->SelectItem(i);
                               }
                           }
                           Click(TOnline::btn_Online_Host);
                           return true;
                       },
                       [this] {
                           if (zel_ScreenName() != "screen_options") {
                               return false;
                           }
                           // The box's change taken before the slider's: a slid value sets
                           // the whole panel up again from the options.
                           chk_Options_Damage->SetState(plan_.damage);
                           ChangeOf(chk_Options_Damage);
                           sld_Options_Laps->SetValue(plan_.laps);
                           ChangeOf(sld_Options_Laps);
                           return true;
                       },
                       [] { return Click(btn_Options_Proceed), true; },
                       [this] {
                           if (TOnline::hosting == 0 || !InLobby()) {
                               return false;
                           }
                           // The boxes ticked as a click would, which republishes the game.
                           TOnline::chk_Online_Bots->SetState(plan_.bots);
                           ChangeOf(TOnline::chk_Online_Bots);
                           TOnline::chk_Online_Quali->SetState(plan_.qualifying);
                           ChangeOf(TOnline::chk_Online_Quali);
                           wait_ = 5;
                           return true;
                       },
                       [this] {
                           Note("hosting", TOnline::GetTrackName() + " " + TOnline::GetStringSettings());
                           Mark("hosting");
                           return true;
                       },
                   });
    for (int race = 0; race < races; ++race) {
        // Every client in the game and ready, then the play button.
        stages_.push_back([this, race] {
            if (racesDone_ != race || !InLobby() || !TOnline::myhost) {
                return false;
            }
            int ready = 0;
            for (const TPeerRef &peer : TOnline::myhost->peers) {
                ready += peer->userdata && !peer->userdata->name.empty() && peer->userdata->readyornot == 1 ? 1 : 0;
            }
            const int wanted = race == 0 ? plan_.clients : static_cast<int>(TOnline::myhost->peers.size());
            if (ready < wanted || ready == 0) {
                return false;
            }
            Note("play", std::to_string(ready) + " ready");
            Click(TOnline::btn_Online_Play);
            return true;
        });
    }
    stages_.push_back([this, races] {
        if (racesDone_ < races || !InLobby()) {
            return false;
        }
        Note("points", Rows(TOnline::tbl_Online_Players, 3, "/"));
        return true;
    });
    // The clients leave first; the host closes once its game is empty.
    stages_.push_back([this] {
        if (TOnline::myhost && !TOnline::myhost->peers.empty()) {
            return false;
        }
        NoteEnd();
        input::TestFeed().Close();
        closed_ = true;
        return true;
    });
}

void Machine::BuildClientStages() {
    const bool lan = plan_.server.empty();
    const int races = plan_.qualifying + 1;
    stages_ = EnterLobbyStages(lan);
    stages_.insert(stages_.end(),
                   {
                       // Join: on a LAN by typing the host's address; through the server by choosing its game.
                       [this, lan] {
                           if (TOnline::myhost) {
                               return true;
                           }
                           if (!InLobby() || TOnline::gLan != (lan ? 1 : 0)) {
                               return false;
                           }
                           if (lan) {
                               Click(TOnline::btn_Online_Join);
                               wait_ = 40;
                               return false;
                           }
                           zel_TTable *games = TOnline::tbl_Online_Servers;
                           for (int row = 0; row < games->CountItems(); ++row) {
                               if (games->GetText(row, 4) == plan_.hostAddress) {
                                   games->SelectItem(row);
                                   Click(TOnline::btn_Online_Join);
                                   wait_ = 40;
                                   return false;
                               }
                           }
                           Click(TOnline::btn_Online_Refresh);
                           wait_ = 20;
                           return false;
                       },
                       // Everyone in, then one line of chat.
                       [this] {
                           if (!TOnline::myhost || TOnline::tbl_Online_Players->CountItems() < plan_.clients + 1) {
                               return false;
                           }
                           Note("joined", TOnline::gamename);
                           TOnline::txt_Online_Chat->SetText("hello from " + plan_.name);
                           ChangeOf(TOnline::txt_Online_Chat);
                           return true;
                       },
                       // Every client's line back from the host, then ready.
                       [this] {
                           int lines = 0;
                           for (int row = 0; row < TOnline::tbl_Online_Chat->CountItems(); ++row) {
                               lines += TOnline::tbl_Online_Chat->GetText(row, 1).rfind("hello from ", 0) == 0 ? 1 : 0;
                           }
                           if (lines < plan_.clients) {
                               return false;
                           }
                           Click(TOnline::btn_Online_Kick);
                           return true;
                       },
                   });
    for (int race = 1; race < races; ++race) {
        stages_.push_back([this, race] {
            if (quit_ || racesDone_ < race || !InLobby() || TOnline::readyornot != 0 || !TOnline::myhost) {
                return quit_ || (racesDone_ >= race && !TOnline::myhost);
            }
            Click(TOnline::btn_Online_Kick);
            return true;
        });
    }
    // After the last race the points arrive with the host's player list. Each player notes what
    // the lobby shows and leaves once every client has noted it, so that no one's leaving
    // changes another's list before it is read.
    stages_.push_back([this, races] {
        const bool over = racesDone_ >= races || quit_ || (racesDone_ > 0 && !TOnline::myhost);
        if (!over || !InLobby()) {
            return false;
        }
        const bool everyone = TOnline::tbl_Online_Players->CountItems() >= plan_.clients + 1 &&
                              PointsShown(TOnline::tbl_Online_Players) > 0;
        // One who left the results early waits out the rest of the host's race as well.
        const int patience = plan_.leaveAtResults != 0 ? 6000 : 600;
        if (TOnline::myhost && !everyone && patience_++ < patience) {
            return false;
        }
        NoteEnd();
        Mark("noted");
        return true;
    });
    stages_.push_back([this] {
        int noted = 0;
        std::error_code ignored;
        for (const auto &entry : std::filesystem::directory_iterator(plan_.marks, ignored)) {
            noted += entry.path().extension() == ".noted" ? 1 : 0;
        }
        if (noted < plan_.clients && patience_++ < 1200) {
            return false;
        }
        input::TestFeed().Close();
        closed_ = true;
        return true;
    });
}

void Machine::RaceStep() {
    const TCarRef mine = SelectByDriverId(gMyDriverId);
    if (!track || track->racestatus != CRACE_RUNNING || !mine) {
        return;
    }
    if (mine->controller != 1 || (plan_.leaveAtResults != 0 && RaceIsOver(*mine) != 0)) {
        return;
    }
    // The computer driver takes the car, as for a player who lets go of the keys: after the laps
    // the plan drives on the arrow keys along the racing line, and in an online qualifying after
    // its one timed lap, which a player drives himself.
    const bool qualifying = TOnline::chk_Online_Quali != nullptr && TOnline::chk_Online_Quali->GetState() != 0;
    if (mine->lapscomplete >= (qualifying ? 1 : plan_.keyLaps)) {
        keys_.LetGo();
        mine->controller = 0;
        return;
    }
    // Pushed off the line by another car into a wall the keys cannot steer out of: the computer,
    // which backs out, takes the car early, as a player in trouble would let it.
    if (keys_.StepsOnTarget() > kStalledSeconds * GetCarHooks().stepsPerSecond()) {
        Note("stalled", "lap " + std::to_string(mine->lapscomplete) + " at " + std::to_string(mine->x) + "," +
                            std::to_string(mine->y));
        keys_.LetGo();
        mine->controller = 0;
        return;
    }
    keys_.Steer(*mine);
}

void Machine::RaceFrame() {
    if (racesNoted_ == racesDone_ && TCar::list) {
        // The grid as the race set-up numbered it, before the first step reorders the cars.
        ++racesNoted_;
        std::vector<TCarRef> grid = *TCar::list;
        std::stable_sort(grid.begin(), grid.end(),
                         [](const TCarRef &a, const TCarRef &b) { return a->position < b->position; });
        std::string names;
        for (const TCarRef &car : grid) {
            names += (names.empty() ? "" : ",") + (car->mydriver ? car->mydriver->name : std::string("?"));
        }
        Note("grid", names);
    }
    if (track->mode == CMODE_PITSTOP && track->racestatus == CRACE_GRID) {
        // The set-up menu left as it stands, but for a tank the plan fills.
        WorkSetUpMenu(plan_.fillTank != 0 ? 100.0f : 0.0f);
        return;
    }
    if (input::KeyDown(VKEY_RIGHT)) {
        input::TestFeed().KeyRelease(VKEY_RIGHT);
    }
    if (track->racestatus != CRACE_RUNNING || !TCar::list) {
        return;
    }
    const TCarRef mine = SelectByDriverId(gMyDriverId);
    if (!mine) {
        return;
    }
    if (mine->lapscomplete >= 1 && !racing_) {
        racing_ = true;
        Mark("racing");
    }
    if (plan_.leaveAtResults != 0 && RaceIsOver(*mine) != 0 && mine->controller != 1) {
        // The player takes the wheel back at the flag, and the game shows the results to one
        // who drove.
        mine->controller = 1;
    }
    if (plan_.leaveAtResults != 0 && !left_ && zel_ScreenName() == "screen_raceinfo") {
        // Straight back to the lobby, while the others may still be racing.
        Note("left", "lap " + std::to_string(mine->lapscomplete));
        left_ = true;
        Click(btn_RaceInfoContinue);
        return;
    }
    if (plan_.quitAtLap > 0 && !quit_ && mine->lapscomplete >= plan_.quitAtLap) {
        if (track->mode == CMODE_DRIVING) {
            Press(VKEY_ESCAPE);
        } else if (track->mode == CMODE_PAUSED) {
            Note("quit", "lap " + std::to_string(mine->lapscomplete));
            quit_ = true;
            Click(btn_RacePausedQuit);
        }
    }
}

void Machine::Frame() {
    if (!started_) {
        // Past the launcher and the loading, on the start screen: the game's own hooks are
        // installed by now, and the test's go over them.
        if (zel_ScreenName() != "screen_start") {
            return;
        }
        Start();
    }
    if (closed_) {
        return;
    }
    if (WallClock::now() - born_ > std::chrono::seconds(kLifeWallSeconds)) {
        std::string car;
        if (const TCarRef mine = SelectByDriverId(gMyDriverId)) {
            car = " car laps " + std::to_string(mine->lapscomplete) + " at " + std::to_string(mine->x) + "," +
                  std::to_string(mine->y) + " speed " + std::to_string(mine->speed) + " controller " +
                  std::to_string(mine->controller);
        }
        Note("stuck", "stage " + std::to_string(stage_) + " races " + std::to_string(racesDone_) + " screen " +
                          zel_ScreenName() + " netstatus " + std::to_string(TOnline::netstatus) + car);
        for (const TCarRef &each : TCar::list ? *TCar::list : std::vector<TCarRef>{}) {
            Note("car", (each->mydriver ? each->mydriver->name : std::string("?")) + " controller " +
                            std::to_string(each->controller) + " laps " + std::to_string(each->lapscomplete) + " at " +
                            std::to_string(each->x) + "," + std::to_string(each->y) + " speed " +
                            std::to_string(each->speed) + " pitting " + std::to_string(each->pitting) + " pitstop " +
                            std::to_string(each->pitstop) + " fuel " + std::to_string(each->fuel) + " damage " +
                            std::to_string(each->damage) + " over " + std::to_string(RaceIsOver(*each)) + " nextwp " +
                            std::to_string(each->nextwp ? each->nextwp->id : -1));
        }
        NoteEnd();
        input::TestFeed().Close();
        closed_ = true;
        return;
    }
    if (bMessageBoxIsUp != 0) {
        // No box is expected: whatever it says goes into the report, and it is answered.
        Note("box", lbl_MessageBox_Description ? lbl_MessageBox_Description->GetText() : std::string());
        Press(VKEY_RETURN);
        return;
    }
    if (track && track->mode != CMODE_NONE) {
        RaceFrame();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (stage_ < stages_.size() && stages_[stage_]()) {
        ++stage_;
        wait_ = 0;
    }
}

void WriteUserSettings(const MachinePlan &plan, const std::string &home) {
    const std::string settings = home + "/Documents/Korvane/Settings/";
    io::CreateDir(home + "/Documents", false);
    io::CreateDir(home + "/Documents/Korvane", false);
    io::CreateDir(settings, false);
    io::WriteFileAtomic(settings + "Settings.ini", "screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
    // A LAN game still asks a server to withdraw its game and fetches the lists on entry: one
    // that is not there answers at once.
    io::WriteFileAtomic(settings + "Network.ini",
                        "ownaddress=" + plan.address +
                            "\nmasterserver=" + (plan.server.empty() ? "http://127.0.0.1:9" : plan.server) + "\n");
}

} // namespace

std::vector<std::string> MachinePlan::Arguments() const {
    return {"--role=" + role,
            "--name=" + name,
            "--address=" + address,
            "--host-address=" + hostAddress,
            "--port=" + std::to_string(port),
            "--server=" + server,
            "--password=" + password,
            "--wrong-password=" + wrongPassword,
            "--clients=" + std::to_string(clients),
            "--qualifying=" + std::to_string(qualifying),
            "--bots=" + std::to_string(bots),
            "--laps=" + std::to_string(laps),
            "--damage=" + std::to_string(damage),
            "--quit-at-lap=" + std::to_string(quitAtLap),
            "--leave-at-results=" + std::to_string(leaveAtResults),
            "--key-laps=" + std::to_string(keyLaps),
            "--fill-tank=" + std::to_string(fillTank),
            "--report=" + report,
            "--marks=" + marks};
}

MachinePlan MachinePlan::FromArguments(int argc, char **argv) {
    MachinePlan plan;
    const std::map<std::string, std::function<void(const std::string &)>> fields = {
        {"role", [&](const std::string &v) { plan.role = v; }},
        {"name", [&](const std::string &v) { plan.name = v; }},
        {"address", [&](const std::string &v) { plan.address = v; }},
        {"host-address", [&](const std::string &v) { plan.hostAddress = v; }},
        {"port", [&](const std::string &v) { plan.port = std::atoi(v.c_str()); }},
        {"server", [&](const std::string &v) { plan.server = v; }},
        {"password", [&](const std::string &v) { plan.password = v; }},
        {"wrong-password", [&](const std::string &v) { plan.wrongPassword = v; }},
        {"clients", [&](const std::string &v) { plan.clients = std::atoi(v.c_str()); }},
        {"qualifying", [&](const std::string &v) { plan.qualifying = std::atoi(v.c_str()); }},
        {"bots", [&](const std::string &v) { plan.bots = std::atoi(v.c_str()); }},
        {"laps", [&](const std::string &v) { plan.laps = std::atoi(v.c_str()); }},
        {"damage", [&](const std::string &v) { plan.damage = std::atoi(v.c_str()); }},
        {"quit-at-lap", [&](const std::string &v) { plan.quitAtLap = std::atoi(v.c_str()); }},
        {"leave-at-results", [&](const std::string &v) { plan.leaveAtResults = std::atoi(v.c_str()); }},
        {"key-laps", [&](const std::string &v) { plan.keyLaps = std::atoi(v.c_str()); }},
        {"fill-tank", [&](const std::string &v) { plan.fillTank = std::atoi(v.c_str()); }},
        {"report", [&](const std::string &v) { plan.report = v; }},
        {"marks", [&](const std::string &v) { plan.marks = v; }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        if (arg.rfind("--", 0) != 0 || equals == std::string::npos) {
            continue;
        }
        const auto field = fields.find(arg.substr(2, equals - 2));
        if (field != fields.end()) {
            field->second(arg.substr(equals + 1));
        }
    }
    return plan;
}

int RunMachine(const MachinePlan &plan) {
    const char *home = std::getenv("HOME");
    if (home == nullptr) {
        return 2;
    }
    WriteUserSettings(plan, home);
    const WallClock::time_point born = WallClock::now();
    sys::SetClockSource([born] {
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::now() - born).count();
        return static_cast<int>(wall * kClockSpeed);
    });
    input::UseFeed(true);
    sys::SetLogPath(std::string(home) + "/korvane.log");
    Machine machine(plan);
    gfx::SetBackend(std::make_unique<PacedBackend>([&machine] { machine.Frame(); }));
    SetLauncherFrameHook([](int) { Press(VKEY_RETURN); });
    SetStopBeforeFrontEnd(false);
    const int status = RunStartupBody();
    machine.Note("exit", std::to_string(status));
    return status;
}

std::vector<std::string> Report::All(const std::string &key) const {
    std::vector<std::string> values;
    const auto range = lines.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        values.push_back(it->second);
    }
    return values;
}

std::string Report::Nth(const std::string &key, size_t n) const {
    const std::vector<std::string> values = All(key);
    return n < values.size() ? values[n] : std::string();
}

Report ReadReport(const std::string &path) {
    Report report;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        report.text += line + "\n";
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) {
            report.lines.emplace(line.substr(0, colon), line.substr(colon + 2));
        } else if (!line.empty() && line.back() == ':') {
            report.lines.emplace(line.substr(0, line.size() - 1), "");
        }
    }
    return report;
}

} // namespace kvtest
