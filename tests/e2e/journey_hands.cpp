/*
 * Plays scripted input through the running game and gathers what each step observed. A journey is
 * a list of stage functions; the fixture's Play hooks Hands::Frame into the menu and race loops,
 * and each call does one thing: let go of a held button, sit out a wait, or try the current stage.
 * A stage that returns false is tried again on a later frame, so waiting for the game needs no
 * inner loop. Stages append to `seen`, which Play returns for the test to compare.
 */
#include "journey_hands.h"

#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace kvtest {

namespace {

constexpr int kScreenshotKey = 119; // F8

} // namespace

// The order of the checks spaces the input out. After a click on frame N, N+1 releases the button,
// N+2 to N+4 use up the wait of 3, and the next stage call comes on N+5.
void Hands::Frame() {
    ++frames;
    if (frames > kFrameCap) {
        input::TestFeed().Close(); // stuck: the window close ends both loops
        return;
    }
    if (held_ != 0) {
        input::TestFeed().MouseRelease(held_);
        held_ = 0;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Once the last stage is done nothing more acts, so a list that does not end by closing the
    // window runs on to the frame cap.
    if (stage < stages_.size() && stages_[stage](*this)) {
        ++stage;
    }
}

// False for a null or hidden gadget, with nothing fed, so a stage returning this result simply
// tries again until the gadget shows.
bool Hands::Click(const zel_TGadget *gadget) {
    if (!gadget || gadget->gHidden != 0) {
        return false;
    }
    ClickAt(gadget->AbsoluteX() + static_cast<int>(gadget->gW) / 2,
            gadget->AbsoluteY() + static_cast<int>(gadget->gH) / 2);
    return true;
}

void Hands::ClickAt(int x, int y) {
    input::TestFeed().MouseMove(x, y);
    input::TestFeed().MousePress(1);
    held_ = 1;
    wait_ = 3;
}

void Hands::Key(int key) {
    Press(key);
    wait_ = 2;
}

bool Hands::ClickRow(const zel_TTable *table, int row) {
    if (!table || row >= table->CountItems()) {
        return false;
    }
    // Rows are drawn gIH + 2 apart and a header takes one such step. With gIH 18, a header and gOY
    // 0, row 2 is clicked 20 + 40 + 10 = 70 below the table's top.
    const int pitch = table->gIH + 2;
    const int top = table->AbsoluteY() + (table->gHeader != 0 ? pitch : 0);
    ClickAt(table->AbsoluteX() + 20, top + table->gOY + row * pitch + pitch / 2);
    return true;
}

// A small state machine kept in typing_ between calls: the stage must keep calling it with the
// same field until it returns true, which also resets it for the next field.
bool Hands::TypeInto(zel_TTextField *field, const std::string &text) {
    switch (typing_) {
    case 0:
        typing_ = Click(field) ? 1 : 0;
        return false;
    case 1:
        Press(VKEY_END);
        typing_ = 2;
        return false;
    case 2:
        // One character goes per call, and the text is read again each time, so any length of old
        // text is cleared before typing.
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

bool AtStart() {
    return zel_ScreenName() == "screen_start" && (!track || track->mode == CMODE_NONE);
}

// The text is noted before the key is fed, while the box still shows it.
Hands::Stage Answer(int key) {
    return [key](Hands &h) {
        if (bMessageBoxIsUp == 0)
            return false;
        h.seen.push_back("asked: " + lbl_MessageBox_Description->GetText());
        Press(key);
        return true;
    };
}

Hands::Stage Told() {
    return [](Hands &h) {
        if (bMessageBoxIsUp == 0)
            return false;
        h.seen.push_back("told: " + lbl_MessageBox_Description->GetText());
        Press(VKEY_RETURN);
        h.Wait(2);
        return true;
    };
}

Hands::Stage Note(std::function<std::string()> what) {
    return [what](Hands &h) {
        h.seen.push_back(what());
        return true;
    };
}

Hands::Stage Close() {
    return [](Hands &) {
        input::TestFeed().Close();
        return true;
    };
}

// Clears one obstacle per call, the message box first since it lies over the screen, and returns
// false so the next call looks afresh.
bool ReachHome(Hands &h) {
    if (bMessageBoxIsUp != 0) {
        h.Key(VKEY_RETURN);
        return false;
    }
    if (zel_ScreenName() == "screen_options") {
        h.Click(btn_Options_Proceed);
        return false;
    }
    return zel_ScreenName() == "screen_home";
}

Hands::Stage SlideLapsTo(int laps) {
    return [laps](Hands &h) {
        const bool onOptions = zel_ScreenName() == "screen_options";
        const int now = sld_Options_Laps->GetValue();
        // Off the options screen this returns false and waits; on it, with the value reached, it
        // returns true.
        if (!onOptions || now == laps)
            return onOptions;
        const int y = sld_Options_Laps->AbsoluteY() + static_cast<int>(sld_Options_Laps->gH) / 2;
        const int left = sld_Options_Laps->AbsoluteX();
        // From 5 laps to 3, two calls click the left end and a third finds the value equal and
        // finishes.
        h.ClickAt(now > laps ? left + 1 : left + static_cast<int>(sld_Options_Laps->gW) - 2, y);
        return false;
    };
}

Hands::Stage WaitFor(const std::string &screen) {
    return [screen](Hands &h) {
        if (zel_ScreenName() != screen || bMessageBoxIsUp != 0) {
            return false;
        }
        h.Wait(4);
        return true;
    };
}

Hands::Stage JourneyTest::Shot(const std::string &name) {
    return [this, name](Hands &h) {
        // The first call only presses the key; the second, after the wait, looks for the file.
        // shotStep_ is shared by the fixture's Shot stages, which works because they run one after
        // another.
        if (shotStep_ == 0) {
            Press(kScreenshotKey);
            shotStep_ = 1;
            h.Wait(3);
            return false;
        }
        shotStep_ = 0;
        namespace fs = std::filesystem;
        std::error_code error;
        // A folder that cannot be opened gives an empty loop: the stage still finishes, but no
        // "shot" line is noted.
        for (const auto &entry : fs::directory_iterator(UserFolder() + "Screenshots", error)) {
            const std::string file = entry.path().filename().string();
            if (std::find(taken_.begin(), taken_.end(), file) != taken_.end()) {
                continue;
            }
            taken_.push_back(file);
            h.seen.push_back("shot " + name);
            if (const char *out = std::getenv("KORVANE_SHOTS")) {
                fs::create_directories(out, error);
                fs::copy_file(entry.path(), fs::path(out) / (name + ".png"), fs::copy_options::overwrite_existing,
                              error);
            }
        }
        return true;
    };
}

void JourneyTest::TearDown() {
    input::ClearAppTerminate();
    sys::SetClockSource(nullptr);
    DisplayStartupTest::TearDown();
}

std::vector<std::string> JourneyTest::Play(std::vector<Hands::Stage> stages) {
    ResetGameState();
    input::ClearAppTerminate();
    SetLauncherFrameHook([](int pass) {
        if (pass == 1)
            Press(VKEY_RETURN);
    });
    EXPECT_EQ(RunStartupBody(), 0);
    int now = 1000000;
    // Game time moves only when the frame hook adds to `now`, so a slow machine does not change
    // it. The source refers to this local and is removed before Play returns.
    sys::SetClockSource([&now] { return now; });
    Hands hands(std::move(stages));
    // Menus step the clock a frame at a time; a race a second per frame, so its loop runs
    // forty fixed steps per pass.
    const auto frame = [&hands, &now](int ms) {
        hands.Frame();
        now += ms;
    };
    OnEveryFrame([frame] { frame(25); }, [frame] { frame(1000); });
    if (keepPictures) {
        GetSessionHooks().printScreen = [this, &hands] {
            gfx::PixmapRef picture = gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
            pictures.push_back(picture);
            if (const char *folder = std::getenv("KV_PICTURE_DIR")) {
                gfx::SavePixmapPNG(*picture, std::string(folder) + "/" + hands.shotName + ".png");
            }
        };
    }
    EXPECT_EQ(Main(), 0);
    sys::SetClockSource(nullptr);
    // Frame counts before it compares, so a stuck journey ends with at least kFrameCap + 1 frames
    // and fails here, naming the stage it stood at.
    EXPECT_LE(hands.frames, Hands::kFrameCap) << "stuck at stage " << hands.stage << " on " << zel_ScreenName()
                                              << (bMessageBoxIsUp != 0 ? " under a message box" : "");
    return hands.seen;
}

} // namespace kvtest
