// The start screen as a player meets it, on the real GL display and driven only with fed mouse
// clicks, keys and typing, over three starts of the program: every panel opened and switched,
// a career made on the new-career screen, its options confirmed and its welcome read; then the
// same save name again, declined, and the career loaded; then the career deleted and a quick
// race run on the fifth track as the fifth driver over three laps chosen on the options screen,
// handed to the computer and run to its results and back to the start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "config/display.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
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
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::Press;

using kvtest::Answer;
using kvtest::AtStart;
using kvtest::ClickOn;
using kvtest::Close;
using kvtest::Hands;
using kvtest::Note;

std::string ShownPanel() {
    if (pan_LoadGame->gHidden == 0)
        return "load";
    if (pan_QuickRace->gHidden == 0)
        return "quick";
    if (pan_LoadReplay->gHidden == 0)
        return "replay";
    return "none";
}

using StartScreenJourney = kvtest::JourneyTest;

TEST_F(StartScreenJourney, PanelsACareerMadeDeclinedLoadedAndDeletedThenAQuickRace) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\n");
    // The quick race's options, which a new career takes over but for its difficulty.
    home_.Folder().Write("Documents/Korvane/Settings/Options.ini",
                         "7\r\n3\r\n1.00000000\r\n1.00000000\r\n4\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"
                         "37\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n");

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
        // The new career's options come first, with no way back; their Proceed brings the
        // career's home and its welcome, once.
        [](Hands &h) {
            if (zel_ScreenName() != "screen_options")
                return false;
            h.seen.push_back("career " + GetDatabaseString("name", "driver", 21) + ", " +
                             std::to_string(GetDatabaseInt("laps", "options", 1)) + " laps, difficulty " +
                             std::to_string(OpDifficulty) +
                             (btn_Options_Cancel->gHidden != 0 ? ", options without cancel" : ", options"));
            return true;
        },
        ClickOn(btn_Options_Proceed),
        Answer(VKEY_RETURN),
        Note([] { return zel_ScreenName(); }),
        ClickOn(btn_Header_Options),
        ClickOn(btn_Options_Proceed),
        Note([] { return zel_ScreenName() + (bMessageBoxIsUp != 0 ? " asked again" : ""); }),
        Close(),
    });
    EXPECT_EQ(first,
              (std::vector<std::string>{
                  "load", "quick", "replay", "none", "career Ola Nowak, 7 laps, difficulty 2, options without cancel",
                  "asked: Welcome to your career! Your team expects points from the very first race. Good luck.",
                  "screen_home", "screen_home"}));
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

    // Third start: the career deleted, then a three-lap quick race on the fifth track as the fifth
    // driver, run to its end.
    const std::vector<std::string> third = Play({
        [](Hands &h) { return AtStart() && h.Click(btn_LoadGame); },
        [](Hands &h) { return h.ClickRow(tbl_LoadGame, 0); },
        ClickOn(btn_LoadGame_Delete),
        Answer(VKEY_RETURN),
        Note([] { return "saves left " + std::to_string(tbl_LoadGame->CountItems()); }),
        ClickOn(btn_QuickRace),
        // Three laps chosen on the options screen the panel opens: each click left of the knob
        // takes a lap off.
        ClickOn(btn_QuickRace_Options),
        kvtest::SlideLapsTo(3),
        ClickOn(btn_Options_Proceed),
        [](Hands &h) { return AtStart() && (ShownPanel() == "quick" || h.Click(btn_QuickRace)); },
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
        // The computer drives to the end; the results' Continue comes back to the start screen.
        ClickOn(btn_RaceInfoContinue),
        [](Hands &h) {
            if (!AtStart())
                return false;
            h.seen.push_back("back at the start, " + ShownPanel());
            return true;
        },
        Close(),
    });
    ASSERT_EQ(third.size(), 5u);
    EXPECT_EQ(third[0], "asked: Delete \"Kariera\"? This cannot be undone.");
    EXPECT_EQ(third[1], "saves left 0");
    EXPECT_EQ(third[2], "05_Spain as Sven Lindqvard");
    EXPECT_EQ(third[3], "race as 5 over 3 laps on 05_Spain");
    EXPECT_EQ(third[4].substr(0, 19), "back at the start, ");
    EXPECT_NE(io::FileType(UserFolder() + "Save/Kariera.db"), io::FILETYPE_FILE);
}

} // namespace
