// A whole career as a player lives it, on the real GL display with the short-career test mod
// (two race weeks a season, two seasons): made on the new-career screen, then Play pressed day
// after day, every qualifying and race run to its end by the real race loop with the player's
// car handed to the computer driver, every message box answered with Enter, the news left by
// Proceed and the contract offered accepted, until the retirement, after which Play only says
// that the career is over. The program is quit in the middle of the first season and again on
// the contract offers; each load finds the calendar, cash, relationships, seats and history as
// they were, and the offers again without a second drift of the cars.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/race_panels.h"
#include "race/hud/screen_message.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "race/session_over.h"
#include "race_hands.h"
#include "race_menus.h"
#include "startup/game_state.h"
#include "startup/launcher/launcher.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::Hold;
using kvtest::Press;

constexpr int kPlayer = 21;
constexpr int kFrameCap = 60000;
// Forty steps a race frame: the same 10,000 seconds of game time as 400,000 steps.
constexpr int kRaceFrameCap = 10000;
constexpr int kKeyF8 = 119;
constexpr const char *kMod = "ShortCareer";

// What a load must find as it was left.
struct Snapshot {
    std::string calendar, relationships, seats, ratings, history;
    int cash = 0, seasonraces = 0;
    bool operator==(const Snapshot &) const = default;
};

std::string Text(const std::string &query) {
    TStatement s = db.Prepare(query);
    if (s.Step() != SQLITE_ROW)
        return {};
    const unsigned char *text = sqlite3_column_text(s.Handle(), 0);
    return text ? reinterpret_cast<const char *>(text) : std::string();
}

Snapshot TakeSnapshot() {
    Snapshot s;
    s.calendar = Text("SELECT day || '/' || week || '/' || year FROM gamedata WHERE id = 1");
    s.relationships = Text("SELECT relboss || '/' || relpitcrew || '/' || relfans || '/' || relfriends FROM gamedata "
                           "WHERE id = 1");
    s.seats = Text("SELECT group_concat(id || ':' || driver1 || '/' || driver2, ' ') FROM team");
    s.ratings = Text("SELECT group_concat(handling || '/' || acceleration || '/' || topspeed, ' ') FROM team");
    s.history = Text("SELECT count(*) || '/' || coalesce(sum(points), 0) FROM history");
    s.cash = GetDatabaseInt("cash", "gamedata", 1);
    s.seasonraces = GetDatabaseInt("seasonraces", "driver", kPlayer);
    return s;
}

std::ostream &operator<<(std::ostream &out, const Snapshot &s) {
    return out << s.calendar << " rel " << s.relationships << " cash " << s.cash << " races " << s.seasonraces
               << " history " << s.history << " seats " << s.seats << " ratings " << s.ratings;
}

// The player's hands in a session: the set-up menu left through its last row with the tank
// filled, once a race frame; the car handed to the computer driver at the first step the game
// asks for the player's controls; and a qualifying left from its results once the player's lap
// is in.
class Driver {
public:
    void Frame() {
        if (++frames > kRaceFrameCap) {
            input::TestFeed().Close();
            return;
        }
        if (track->mode == CMODE_PITSTOP) {
            sawMenu = true;
            kvtest::WorkSetUpMenu(80.0f);
            return;
        }
        LetGoOfTheMenu();
        const TCarRef car = SelectByDriverId(kPlayer);
        if (!car || track->mode != CMODE_DRIVING)
            return;
        kvtest::LeaveQualifyingWhenOver(*car, leftQualifying);
        if (track->racestatus != CRACE_QUALIFYING)
            leftQualifying = false;
    }
    void Step() {
        LetGoOfTheMenu();
        const TCarRef car = SelectByDriverId(kPlayer);
        if (car && track->mode == CMODE_DRIVING)
            car->controller = 0;
    }
    int frames = 0;
    bool sawMenu = false;
    bool leftQualifying = false;

private:
    void LetGoOfTheMenu() {
        if (sawMenu) {
            Hold(VKEY_RIGHT, false);
            sawMenu = false;
        }
    }
};

class CareerSeasons : public kvtest::DisplayStartupTest {
protected:
    void SetUp() override {
        DisplayStartupTest::SetUp();
        const std::string mod = UserFolder() + "Mods/" + kMod + "/Settings";
        std::filesystem::create_directories(mod);
        std::filesystem::copy_file(std::string(KV_FIXTURES_DIR) + "/mods/" + kMod + "/Settings/Engine.ini",
                                   mod + "/Engine.ini");
        // A mod's careers start from its own template, and its teams show its own pictures: the
        // shipped ones.
        std::filesystem::create_directories(UserFolder() + "Mods/" + kMod + "/Media/Teams");
        std::filesystem::copy(std::string(KV_SOURCE_DIR) + "/data/Media/Teams",
                              UserFolder() + "Mods/" + kMod + "/Media/Teams", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(UserFolder() + "Mods/" + kMod + "/Database");
        std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db",
                                   UserFolder() + "Mods/" + kMod + "/Database/KRVN.db");
        if (const char *dir = std::getenv("KV_SHOT_DIR"))
            shotDir_ = dir;
    }
    void TearDown() override {
        input::ClearAppTerminate();
        sys::SetClockSource(nullptr);
        DisplayStartupTest::TearDown();
    }

    // One run of the program with the mod chosen in the launcher; `frame` acts once per
    // front-end frame until it closes the window.
    void RunProgram(std::function<void()> frame) {
        ResetGameState();
        input::ClearAppTerminate();
        SetLauncherFrameHook([](int pass) {
            if (pass == 1 && cmb_Mod) {
                for (int i = 0; i < cmb_Mod->CountItems(); ++i)
                    if (cmb_Mod->GetText(i) == kMod)
                        cmb_Mod->SelectItem(i);
            }
            if (pass == 2) {
                input::TestFeed().KeyPress(VKEY_RETURN);
                input::TestFeed().KeyRelease(VKEY_RETURN);
            }
        });
        ASSERT_EQ(RunStartupBody(), 0);
        sys::SetClockSource([this] { return now_; });
        frames_ = 0;
        GetSessionHooks().drawFrontEndBackground = [this, frame] {
            now_ += 25;
            if (++frames_ > kFrameCap) {
                input::TestFeed().Close();
                return DrawFrontEndBackground();
            }
            if (held_) {
                input::TestFeed().MouseRelease(1);
                held_ = false;
            } else if (wait_ > 0) {
                --wait_;
            } else if (const std::string screen = zel_ScreenName(); screen != lastScreen_) {
                lastScreen_ = screen;
                journey.push_back(screen + " " + std::to_string(gDay) + "/" + std::to_string(gWeek) + "/" +
                                  std::to_string(gYear));
                if (std::getenv("KV_SHOW_JOURNEY"))
                    fprintf(stderr, "%s\n", journey.back().c_str());
            } else if (bMessageBoxIsUp != 0) {
                boxes.push_back(lbl_MessageBox_Description->GetText());
                if (std::getenv("KV_SHOW_JOURNEY"))
                    fprintf(stderr, "box: %s\n", boxes.back().c_str());
                Press(VKEY_RETURN);
                wait_ = 2;
            } else {
                frame();
            }
            return DrawFrontEndBackground();
        };
        // A race frame lets a second pass, so each pass of its loop runs forty steps.
        GetDrawHooks().drawMessages = [this] {
            now_ += 1000;
            ++raceFrames;
            driver_.Frame();
            TScreenMessage::DrawAll();
        };
        // The hands act just before the game reads the player's controls for the step.
        CarHooks &cars = GetCarHooks();
        const sys::Hook<CarControls()> keysAndJoystick = cars.playerControls;
        cars.playerControls = [this, keysAndJoystick] {
            driver_.Step();
            return keysAndJoystick();
        };
        EXPECT_EQ(Main(), 0);
        cars.playerControls = keysAndJoystick;
        sys::SetClockSource(nullptr);
        EXPECT_LE(frames_, kFrameCap) << "stuck on " << zel_ScreenName();
    }

    bool Click(const zel_TGadget *gadget) {
        if (!gadget || gadget->gHidden != 0)
            return false;
        input::TestFeed().MouseMove(gadget->AbsoluteX() + static_cast<int>(gadget->gW) / 2,
                                    gadget->AbsoluteY() + static_cast<int>(gadget->gH) / 2);
        input::TestFeed().MousePress(1);
        held_ = true;
        wait_ = 3;
        return true;
    }
    // The field's text typed anew: a click, End, backspaces, the text and Enter; true when done.
    bool TypeInto(zel_TTextField *field, const std::string &text) {
        switch (typing_) {
        case 0:
            typing_ = Click(field) ? 1 : 0;
            return false;
        case 1:
            Press(VKEY_END);
            typing_ = 2;
            return false;
        case 2:
            if (!field->GetText().empty()) {
                Press(VKEY_BACK);
                return false;
            }
            input::TestFeed().TypeUtf8(text);
            typing_ = 3;
            return false;
        default:
            Press(VKEY_RETURN);
            typing_ = 0;
            return true;
        }
    }
    // F8 on this frame; the picture is the next frame's, copied out under the name when asked.
    void Screenshot(const std::string &name) {
        Press(kKeyF8);
        wait_ = 2;
        pendingShot_ = name;
    }
    void KeepScreenshot() {
        if (pendingShot_.empty())
            return;
        const std::string folder = UserFolder() + "Screenshots";
        std::filesystem::path newest;
        if (std::filesystem::exists(folder))
            for (const auto &entry : std::filesystem::directory_iterator(folder))
                // Named by the clock: a longer number is a later one.
                if (newest.empty() || entry.path().string().size() > newest.string().size() ||
                    (entry.path().string().size() == newest.string().size() && entry.path().string() > newest.string()))
                    newest = entry.path();
        shots.push_back(pendingShot_);
        if (!shotDir_.empty() && !newest.empty())
            std::filesystem::copy_file(newest, shotDir_ + "/" + pendingShot_ + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        pendingShot_.clear();
    }
    // Through the career by its screens: Play on the home screen, Proceed on the news, Accept on
    // the offers. The first showing of each news kind and of the offers is photographed.
    void PlayOn() {
        KeepScreenshot();
        const std::string screen = zel_ScreenName();
        if (screen == "screen_news") {
            const std::string kind = NewsKind();
            if (!photographed_[kind]) {
                photographed_[kind] = true;
                Screenshot(kind);
                return;
            }
            if (kind == "retirement") {
                retired = true;
            }
            Click(btn_News_Proceed);
        } else if (screen == "screen_newcontract") {
            if (!photographed_["contract"]) {
                photographed_["contract"] = true;
                Screenshot("contract");
                return;
            }
            ++contractsAccepted;
            Click(btn_NewContract_Accept);
        } else if (screen == "screen_home") {
            ++plays;
            Click(btn_NavBar_Play);
        }
    }
    static std::string NewsKind() {
        const std::string headline = lbl_News_Headline->GetText();
        if (headline.find("retires") != std::string::npos)
            return "retirement";
        if (headline.find("champion!") != std::string::npos)
            return "championship";
        return "news";
    }
    // The saved career loaded from the start screen's load panel.
    bool LoadCareer() {
        if (zel_ScreenName() != "screen_start")
            return false;
        if (pan_LoadGame->gHidden != 0)
            return Click(btn_LoadGame) && false;
        return Click(btn_LoadGame_Load);
    }

    int now_ = 1000000;
    int frames_ = 0;
    int raceFrames = 0;
    bool held_ = false;
    int wait_ = 0;
    int typing_ = 0;
    std::string pendingShot_;
    std::string shotDir_;
    std::map<std::string, bool> photographed_;
    Driver driver_;

    std::vector<std::string> boxes;
    std::vector<std::string> shots;
    // The screens met, each with the calendar it showed at.
    std::vector<std::string> journey;
    std::string lastScreen_;
    int plays = 0;
    int contractsAccepted = 0;
    bool retired = false;
};

TEST_F(CareerSeasons, ACareerPlaysThroughTwoSeasonsToRetirementAcrossTwoReloads) {
    // First run: the career made, then played to Wednesday of the second week and left.
    int stage = 0;
    Snapshot midSeason;
    RunProgram([&] {
        switch (stage) {
        case 0:
            if (gNoofWeeks != 2 || gNoofSeasons != 2) {
                ADD_FAILURE() << "the test mod was not chosen: " << gNoofWeeks << " weeks, " << gNoofSeasons
                              << " seasons";
                input::TestFeed().Close();
                return;
            }
            stage += zel_ScreenName() == "screen_start" && Click(btn_NewGame) ? 1 : 0;
            return;
        case 1:
            stage += zel_ScreenName() == "screen_newplayer" && TypeInto(txt_NewPlayer_Name, "Ada Player") ? 1 : 0;
            return;
        case 2:
            stage += TypeInto(txt_NewPlayer_SaveName, "Seasons") ? 1 : 0;
            return;
        case 3:
            // The fewest laps the options offer, as set on the start screen's options: the new
            // career's options row takes them.
            OpLaps = 3;
            stage += Click(btn_NewPlayer_Proceed) ? 1 : 0;
            return;
        case 4:
            // A first options screen, where the game shows one, is confirmed as it stands.
            if (zel_ScreenName() == "screen_options")
                Click(btn_Options_Proceed);
            else if (zel_ScreenName() == "screen_home")
                stage += 1;
            return;
        default:
            if (gYear == 1 && gWeek == 2 && gDay == 3 && zel_ScreenName() == "screen_home") {
                midSeason = TakeSnapshot();
                input::TestFeed().Close();
                return;
            }
            PlayOn();
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(midSeason.calendar, "3/2/1");
    EXPECT_EQ(midSeason.seasonraces, 1) << "the first week's race is in";
    EXPECT_EQ(midSeason.history.substr(0, 3), "24/") << "the first race's rows";
    EXPECT_TRUE(photographed_["news"]);

    // Second run: loaded where it was left, then played to the contract offers and left there.
    stage = 0;
    Snapshot loaded, onOffers;
    RunProgram([&] {
        if (stage == 0) {
            if (LoadCareer())
                stage = 1;
            return;
        }
        if (stage == 1) {
            if (zel_ScreenName() == "screen_home") {
                loaded = TakeSnapshot();
                stage = 2;
            }
            return;
        }
        if (zel_ScreenName() == "screen_newcontract") {
            onOffers = TakeSnapshot();
            KeepScreenshot();
            if (!photographed_["contract"]) {
                photographed_["contract"] = true;
                Screenshot("contract");
                return;
            }
            input::TestFeed().Close();
            return;
        }
        PlayOn();
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(loaded, midSeason) << "the mid-season load";
    EXPECT_TRUE(photographed_["championship"]);
    EXPECT_EQ(onOffers.calendar, "1/1/2");
    EXPECT_EQ(onOffers.seasonraces, 2) << "last season's figures stay until Accept";

    // Third run: the offers again, as they were; accepted; the second season to the career end.
    stage = 0;
    Snapshot reopened, end;
    int gameOver = 0;
    RunProgram([&] {
        if (stage == 0) {
            if (LoadCareer())
                stage = 1;
            return;
        }
        if (stage == 1) {
            if (zel_ScreenName() == "screen_newcontract") {
                reopened = TakeSnapshot();
                stage = 2;
            } else if (zel_ScreenName() == "screen_home") {
                stage = 9; // not reopened on the offers: the check below fails
            }
            return;
        }
        if (retired && zel_ScreenName() == "screen_home") {
            // After the career's end Play only answers that it is over.
            if (gameOver < 2) {
                if (Click(btn_NavBar_Play))
                    ++gameOver;
                return;
            }
            end = TakeSnapshot();
            input::TestFeed().Close();
            return;
        }
        PlayOn();
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(reopened, onOffers) << "reopened on the offers: no second drift, last season not zeroed";
    EXPECT_EQ(contractsAccepted, 1);
    EXPECT_TRUE(retired);
    EXPECT_TRUE(photographed_["retirement"]);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_NE(boxes.back().find("career is over"), std::string::npos) << boxes.back();
    EXPECT_EQ(end.calendar, "1/1/3");
    EXPECT_EQ(end.history.substr(0, 3), "96/") << "24 rows for each of the four races";
}

} // namespace
