// Typing into a pop-up box as a new player meets it, on the real GL display with fed clicks and
// keys: a new career whose welcome is answered with a click on the box's button, a help page
// opened and closed, then the team screen's rename box. Its field opens taking the keys, and
// what is typed shows in the frame after, with the pointer resting on the rename button outside
// the box; Ctrl+A marks nothing, and Backspaces and typing replace the name. With
// KV_PICTURE_DIR set, the box is saved there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "career/season/team_screen.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel/utf8.h"

// Named, so that nothing here meets the names of the tests compiled in the same unit.
namespace popuptyping {

using kvtest::ClickOn;
using kvtest::Hands;
using kvtest::Note;
using kvtest::Press;

constexpr int kKeyF8 = 119; // the screenshot key

// Every message box on the way answered with a click on its button, as a player with a mouse
// does; the options a new career opens with confirmed; true on the home screen.
bool ClickThroughToHome(Hands &h) {
    if (bMessageBoxIsUp != 0) {
        h.seen.push_back("clicked away: " + lbl_MessageBox_Description->GetText());
        h.Click(btn_MessageBox_Yes);
        return false;
    }
    if (zel_ScreenName() == "screen_options") {
        h.Click(btn_Options_Proceed);
        return false;
    }
    return zel_ScreenName() == "screen_home";
}

std::string FieldText() {
    return txt_MessageBox_Txt->GetText();
}

class PopUpTypingJourney : public kvtest::JourneyTest {};

TEST_F(PopUpTypingJourney, TheRenameBoxTakesTypingAtOnceWithThePointerStillOutsideIt) {
    WriteSettings(kvtest::kWindowedSettings);
    keepPictures = true;
    std::string before;
    const std::vector<Hands::Stage> steps = {
        [](Hands &h) { return zel_ScreenName() == "screen_start" && h.Click(btn_NewGame); },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_Name, "Ola Nowak"); },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Typing"); },
        ClickOn(btn_NewPlayer_Proceed),
        ClickThroughToHome,
        ClickOn(btn_Header_Help),
        [](Hands &) { return bMessageBoxIsUp != 0; },
        ClickOn(btn_Help_Ok),
        [](Hands &) { return bMessageBoxIsUp == 0; },
        ClickOn(btn_NavBar_Team),
        [](Hands &) { return zel_ScreenName() == "screen_team"; },
        ClickOn(btn_TeamProfile_EditTeam),
        // A few frames of the open box, the pointer left where the rename button was clicked.
        [&before](Hands &h) {
            if (bMessageBoxIsUp == 0)
                return false;
            before = FieldText();
            h.Wait(4);
            return true;
        },
        [](Hands &h) {
            const bool outside = !pan_MessageBoxFore->PointerInside(0, 0);
            h.seen.push_back(std::string(outside ? "pointer outside" : "pointer inside") + " the box, field " +
                             (txt_MessageBox_Txt->gMode == zel_TTextField::INPUT_MODE ? "typing" : "idle"));
            input::TestFeed().TypeUtf8("XY");
            return true;
        },
        Note([&before] { return FieldText() == before + "XY" ? "XY shown" : "shown: " + FieldText(); }),
        [](Hands &) {
            Press(VKEY_BACK);
            return true;
        },
        Note([&before] { return FieldText() == before + "X" ? "Backspace shown" : "shown: " + FieldText(); }),
        [](Hands &h) {
            h.shotName = "rename_box_typed";
            Press(kKeyF8);
            h.Wait(2);
            return true;
        },
        // Ctrl+A, every key of it between two frames: the field has no selection, so the
        // Backspace after it takes one letter, not the name; a Backspace for each letter left
        // clears it for the new one.
        [](Hands &) {
            input::TestFeed().KeyPress(VKEY_LCONTROL);
            Press(VKEY_A);
            input::TestFeed().KeyRelease(VKEY_LCONTROL);
            return true;
        },
        [](Hands &) {
            Press(VKEY_BACK);
            return true;
        },
        Note([&before] { return FieldText() == before ? "Ctrl+A marked nothing" : "shown: " + FieldText(); }),
        [](Hands &) {
            for (size_t n = zel_Utf8Length(FieldText()); n > 0; --n)
                Press(VKEY_BACK);
            return true;
        },
        Note([] { return "shown: [" + FieldText() + "]"; }),
        [](Hands &) {
            input::TestFeed().TypeUtf8("Kaze Racing");
            return true;
        },
        Note([] { return "shown: " + FieldText(); }),
        // Enter ends the typing; the box takes the next one.
        [](Hands &h) {
            h.Key(VKEY_RETURN);
            return true;
        },
        [](Hands &h) {
            h.Key(VKEY_RETURN);
            return true;
        },
        [](Hands &) { return bMessageBoxIsUp == 0; },
        Note([] { return "team: " + lbl_TeamProfile_Name->GetText(); }),
        kvtest::Close(),
    };
    const std::vector<std::string> seen = Play(steps);
    const std::vector<std::string> expected = {
        "clicked away: Welcome to your career! Your team expects points from the very first race. Good luck.",
        "pointer outside the box, field typing",
        "XY shown",
        "Backspace shown",
        "Ctrl+A marked nothing",
        "shown: []",
        "shown: Kaze Racing",
        "team: Kaze Racing",
    };
    EXPECT_EQ(seen, expected) << "the name the box opened with: " << before;
    EXPECT_EQ(pictures.size(), 1u);
}

} // namespace popuptyping
