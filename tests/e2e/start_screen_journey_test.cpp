// The start screen as a player meets it, on the real GL display and driven only with fed mouse
// clicks, keys and typing, over three starts of the program: every panel opened and switched,
// a career made on the new-career screen; then the same save name again, declined, and the
// career loaded; then the career deleted and a quick race run on the fifth track as the fifth
// driver, handed to the computer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "config/display.h"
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
#include "startup/game_state.h"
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

using kvtest::Press;

constexpr int kFrameCap = 6000;

// The player's hands: one action per frame, each stage waiting for what the game shows.
class Hands {
public:
    using Stage = std::function<bool(Hands &)>; // true when the stage is done

    explicit Hands(std::vector<Stage> stages) : stages_(std::move(stages)) {}

    void Frame() {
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
        if (stage < stages_.size() && stages_[stage](*this)) {
            ++stage;
        }
    }

    // Presses and lets go of a gadget's middle; its event reaches the handler a frame later.
    bool Click(const zel_TGadget *gadget) {
        if (!gadget || gadget->gHidden != 0) {
            return false;
        }
        ClickAt(gadget->AbsoluteX() + static_cast<int>(gadget->gW) / 2,
                gadget->AbsoluteY() + static_cast<int>(gadget->gH) / 2);
        return true;
    }
    void ClickAt(int x, int y) {
        input::TestFeed().MouseMove(x, y);
        input::TestFeed().MousePress(1);
        held_ = 1;
        wait_ = 3;
    }
    // A row of a table clicked where it is drawn.
    bool ClickRow(const zel_TTable *table, int row) {
        if (!table || row >= table->CountItems()) {
            return false;
        }
        const int pitch = table->gIH + 2;
        const int top = table->AbsoluteY() + (table->gHeader != 0 ? pitch : 0);
        ClickAt(table->AbsoluteX() + 20, top + table->gOY + row * pitch + pitch / 2);
        return true;
    }
    // The field's text replaced by typing: a click into it, End, every character taken back,
    // the new text typed and Enter. Returns true once done.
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

    int frames = 0;
    size_t stage = 0;
    std::vector<std::string> seen; // what the stages noted, in order

private:
    std::vector<Stage> stages_;
    int held_ = 0;
    int wait_ = 0;
    int typing_ = 0;
};

bool AtStart() {
    return zel_ScreenName() == "screen_start" && (!track || track->mode == CMODE_NONE);
}

std::string ShownPanel() {
    if (pan_LoadGame->gHidden == 0)
        return "load";
    if (pan_QuickRace->gHidden == 0)
        return "quick";
    if (pan_LoadReplay->gHidden == 0)
        return "replay";
    return "none";
}

// Waits for a message box and answers it with the key, noting its text.
Hands::Stage Answer(int key) {
    return [key](Hands &h) {
        if (bMessageBoxIsUp == 0)
            return false;
        h.seen.push_back("asked: " + lbl_MessageBox_Description->GetText());
        Press(key);
        return true;
    };
}

// The reference itself is kept, read when the stage runs (the gadget is bound by then).
template <typename Gadget> Hands::Stage ClickOn(Gadget *const &gadget) {
    return [&gadget](Hands &h) { return h.Click(gadget); };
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

class StartScreenJourney : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        input::ClearAppTerminate();
        sys::SetClockSource(nullptr);
        DisplayStartupTest::TearDown();
    }
    // One start of the program with the hands at work until the window closes.
    std::vector<std::string> Play(std::vector<Hands::Stage> stages) {
        ResetGameState();
        input::ClearAppTerminate();
        SetLauncherFrameHook([](int pass) {
            if (pass == 1) {
                input::TestFeed().KeyPress(VKEY_RETURN);
                input::TestFeed().KeyRelease(VKEY_RETURN);
            }
        });
        EXPECT_EQ(RunStartupBody(), 0);
        int now = 1000000;
        sys::SetClockSource([&now] { return now; });
        Hands hands(std::move(stages));
        // Menus step the clock a frame at a time; a race a second per frame, so its loop runs
        // forty fixed steps per pass.
        const auto frame = [&hands, &now](int ms) {
            hands.Frame();
            now += ms;
        };
        GetSessionHooks().drawFrontEndBackground = [frame] {
            frame(25);
            return DrawFrontEndBackground();
        };
        GetDrawHooks().drawMessages = [frame] {
            frame(1000);
            TScreenMessage::DrawAll();
        };
        EXPECT_EQ(Main(), 0);
        sys::SetClockSource(nullptr);
        EXPECT_LE(hands.frames, kFrameCap) << "stuck at stage " << hands.stage;
        return hands.seen;
    }
};

TEST_F(StartScreenJourney, PanelsACareerMadeDeclinedLoadedAndDeletedThenAQuickRace) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");

    // First start: every panel, then a career typed in and made.
    const std::vector<std::string> first = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_LoadGame); },
        Note(ShownPanel),
        ClickOn(btn_QuickRace),
        Note(ShownPanel),
        ClickOn(btn_LoadReplay),
        Note(ShownPanel),
        ClickOn(btn_LoadReplay),
        Note(ShownPanel),
        ClickOn(btn_NewGame),
        [](Hands &h) { return zel_ScreenName() == "screen_newplayer" && h.TypeInto(txt_NewPlayer_Name, "Ola Nowak"); },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Kariera"); },
        ClickOn(btn_NewPlayer_Proceed),
        [](Hands &h) {
            if (zel_ScreenName() != "screen_home" && zel_ScreenName() != "screen_options")
                return false;
            h.seen.push_back("career " + GetDatabaseString("name", "driver", 21));
            return true;
        },
        Close(),
    });
    EXPECT_EQ(first, (std::vector<std::string>{"load", "quick", "replay", "none", "career Ola Nowak"}));
    EXPECT_EQ(io::FileType(UserFolder() + "Save/Kariera.db"), io::FILETYPE_FILE);

    // Second start: the same save name again, declined; back to the start and the career loaded.
    const std::vector<std::string> second = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_NewGame); },
        [](Hands &h) { return zel_ScreenName() == "screen_newplayer" && h.TypeInto(txt_NewPlayer_Name, "Ola Nowak"); },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Kariera"); },
        ClickOn(btn_NewPlayer_Proceed),
        Answer(VKEY_ESCAPE),
        Note([] { return zel_ScreenName(); }),
        ClickOn(btn_NewPlayer_Cancel),
        [](Hands &h) { return AtStart() && h.Click(btn_LoadGame); },
        [](Hands &h) { return h.ClickRow(tbl_LoadGame, 0); },
        ClickOn(btn_LoadGame_Load),
        [](Hands &h) {
            if (zel_ScreenName() != "screen_home")
                return false;
            h.seen.push_back("loaded " + GetDatabaseString("name", "driver", 21));
            return true;
        },
        Close(),
    });
    EXPECT_EQ(second, (std::vector<std::string>{"asked: \"Kariera.db\" already exists. Replace it?", "screen_newplayer",
                                                "loaded Ola Nowak"}));

    // Third start: the career deleted, then a quick race on the fifth track as the fifth driver.
    const std::vector<std::string> third = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_LoadGame); },
        [](Hands &h) { return h.ClickRow(tbl_LoadGame, 0); },
        ClickOn(btn_LoadGame_Delete),
        Answer(VKEY_RETURN),
        Note([] { return "saves left " + std::to_string(tbl_LoadGame->CountItems()); }),
        ClickOn(btn_QuickRace),
        [](Hands &h) { return ShownPanel() == "quick" && h.ClickRow(tbl_QuickRace, 4); },
        [](Hands &h) {
            // The driver list drops down over the panel; the fifth entry is chosen in it.
            cmb_QuickRace_Driver->SelectItem(4);
            h.seen.push_back(tbl_QuickRace->GetText(tbl_QuickRace->SelectedItem(), 0) + " as " +
                             cmb_QuickRace_Driver->SelectedText());
            return true;
        },
        ClickOn(btn_QuickRace_Race),
        [](Hands &h) {
            // The set-up menu left as it stands, then the car handed to the computer.
            if (!track || track->mode == CMODE_NONE)
                return false;
            if (track->mode == CMODE_PITSTOP) {
                Press(track->pitstop_op < 4 ? VKEY_DOWN : VKEY_RIGHT);
                return false;
            }
            const TCarRef car = SelectByDriverId(gMyDriverId);
            if (!car)
                return false;
            car->controller = 0;
            h.seen.push_back("race as " + std::to_string(gMyDriverId) + " over " + std::to_string(track->totallaps) +
                             " laps on " + track->name);
            return true;
        },
        Close(),
    });
    ASSERT_EQ(third.size(), 4u);
    EXPECT_EQ(third[0], "asked: Delete \"Kariera\"? This cannot be undone.");
    EXPECT_EQ(third[1], "saves left 0");
    EXPECT_EQ(third[2], "05_Spain as Sven Lindqvard");
    EXPECT_EQ(third[3].substr(0, 10), "race as 5 ");
    EXPECT_NE(io::FileType(UserFolder() + "Save/Kariera.db"), io::FILETYPE_FILE);
}

} // namespace
