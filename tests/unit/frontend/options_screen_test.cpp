// The options screen on the shipped skin: what its gadgets show for the stored values, what each
// row sets, how a paused race follows a new lap count, and Cancel and Proceed with the store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "car/car.h"
#include "career/game_mode.h"
#include "config/control_codes.h"
#include "config/folders.h"
#include "config/race_options.h"
#include "frontend/dialogs/control_capture.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/dialogs/options_store.h"
#include "frontend/event_dispatch.h"
#include "frontend/front_gadgets.h"
#include "race/hud/race_panels.h"
#include "race/session/radio.h"
#include "skin_fixture.h"
#include "support/temp_folder.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"

namespace {

// A button without a label gives a marker text, so a check fails with a readable message instead
// of following a null pointer.
std::string ButtonText(const zel_TButton *button) {
    return button->gLabel ? button->gLabel->GetText() : std::string("<no label>");
}

// Each test starts on screen_start with default options and an empty Settings folder. The helpers
// change a gadget and run the input pump once, which hands the event to the options code; the
// tests then compare the option globals, the gadgets and the stored file. Those globals outlive a
// test, so TearDown puts them back.
class OptionsScreen : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        SetUpKeyNames();
        savedSaveloc_ = gSaveloc;
        // Sends the store into the temporary folder. The closing slash is needed because file
        // names are appended directly to this path.
        gSaveloc = dir_.Root() + "/";
        dir_.MakeDir("Settings");
        ResetRaceOptions();
        // The radio and the controls are set by hand here and in TearDown, next to the reset of
        // the race options.
        OpRadio = 1;
        OpControls = kDefaultControls;
        // With a quick race the options live in Settings/Options.ini; in a career they would come
        // from the database row.
        gQuickRace = 1;
        ResetOptionsScreenState();
        ResetDialogHooks();
        // Logs the calls in order, so opening and leaving the screen reads "hidden shown ". The
        // hook holds this fixture and is therefore cleared in TearDown.
        GetDialogHooks().showHeader = [this](bool shown) { header += shown ? "shown " : "hidden "; };
        zel_SetScreen("screen_start");
    }
    void TearDown() override {
        SetCapturePassHook({});
        ResetDialogHooks();
        ResetOptionsScreenState();
        ResetRaceOptions();
        OpRadio = 1;
        OpControls = kDefaultControls;
        track.reset();
        TCar::list.reset();
        gSaveloc = savedSaveloc_;
        ShippedSkinTest::TearDown();
    }

    // A change as the player makes it: the gadget's new state with the event it posts, then the
    // pump's row for it.
    static void Slide(zel_TSlider *slider, int value) {
        // The slider posts its own change event when its value is set, so none is created here,
        // unlike for the check box below.
        slider->SetValue(value);
        CheckZelInput();
    }
    static void Tick(zel_TCheckBox *box, int state) {
        box->SetState(state);
        // Setting the state alone would not reach the pump; the event carries the new state along.
        zel_TEvent::Create(EVENT_GADGETACTION, box, state, 0, 0);
        CheckZelInput();
    }
    static void Press(zel_TGadget *button) {
        zel_TEvent::Create(EVENT_GADGETSELECT, button, 0, 0, 0);
        CheckZelInput();
    }

    std::string StoredFile() const { return dir_.Read("Settings/Options.ini").value_or("<missing>"); }

    kvtest::TempFolder dir_;
    std::string header;

private:
    std::string savedSaveloc_;
};

TEST_F(OptionsScreen, OpeningShowsTheStoredValues) {
    // Twelve option lines, then seven key codes. Written after SetUp, so the values can only come
    // from the load that opening the screen does. 100 laps and view 6 lie past the ends of their
    // sliders, and the labels must still show the true values.
    dir_.Write("Settings/Options.ini",
               "100\r\n6\r\n0.699999988\r\n0.300000012\r\n3\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n"
               "87\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n");
    Press(btn_Options);
    EXPECT_EQ(zel_ScreenName(), "screen_options");
    EXPECT_EQ(header, "hidden ");
    EXPECT_EQ(sld_Options_Laps->GetValue(), 60) << "a stored 100 shows at the slider's end";
    EXPECT_EQ(lbl_Options_Laps->GetText(), "100");
    EXPECT_EQ(sld_Options_View->GetValue(), 5);
    EXPECT_EQ(lbl_Options_View->GetText(), "6");
    // The stored 0.699999988 must land on step 7; cutting it off instead of rounding could give 6.
    EXPECT_EQ(sld_Options_SoundFX->GetValue(), 7);
    EXPECT_EQ(lbl_Options_SoundFX->GetText(), "70%");
    EXPECT_EQ(sld_Options_Music->GetValue(), 3);
    EXPECT_EQ(lbl_Options_Music->GetText(), "30%");
    EXPECT_EQ(chk_Options_Radio->GetState(), 0);
    EXPECT_EQ(chk_Options_Map->GetState(), 1);
    EXPECT_EQ(chk_Options_Kers->GetState(), 0);
    // The chosen difficulty, 3 here, is drawn at full alpha and the others at half.
    EXPECT_EQ(btn_Options_Hard->gAlpha, 1.0f);
    EXPECT_EQ(btn_Options_Easy->gAlpha, 0.5f);
    // The stored code 87 is the letter W.
    EXPECT_EQ(ButtonText(btn_Options_Left), "W");
    EXPECT_EQ(ButtonText(btn_Options_Right), keystring[VKEY_RIGHT]);
    // Filling the sliders posts change events. Left in the queue, the next pump would take them
    // for the player's moves and write the slider's 60 over the stored 100 laps.
    EXPECT_EQ(zel_PollEvent(), 0) << "the sliders' own change events are gone";
}

// The header's cash bar is hidden here, so the screen's own title says whose options they are.
TEST_F(OptionsScreen, TheTitleSaysWhoseOptionsTheyAre) {
    const struct {
        const char *from;
        const char *title;
    } cases[] = {
        {"screen_start", "Options"},
        {"screen_home", "Career options"},
        {"screen_slots", "Career options"},
        {"screen_online", "Online game options"},
    };
    for (const auto &c : cases) {
        // Must come before the options screen opens: the screen it was opened from decides the
        // title and is where Cancel goes back to.
        zel_SetScreen(c.from);
        SetUpScreen_Options();
        ASSERT_EQ(zel_ScreenName(), "screen_options") << c.from;
        EXPECT_EQ(lbl_Options_Title->GetText(), c.title) << c.from;
        OptionsCancel();
        EXPECT_EQ(zel_ScreenName(), c.from);
    }
}

TEST_F(OptionsScreen, EachRowSetsItsOptionAndTheScreenFollows) {
    SetUpScreen_Options();
    struct Case {
        const char *what;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    // The cases run on one open screen and build on each other. Easy is the default difficulty, so
    // it is tried after Extreme, where choosing it makes a visible change.
    const Case cases[] = {
        {"effects slider 7", [] { Slide(sld_Options_SoundFX, 7); },
         [] {
             // The volume is compared exactly: step 7 must give the same float as 0.7f, and the
             // slider must still stand at 7 afterwards.
             return OpVolumeFX == 0.7f && sld_Options_SoundFX->GetValue() == 7 &&
                    lbl_Options_SoundFX->GetText() == "70%";
         }},
        {"effects slider 9", [] { Slide(sld_Options_SoundFX, 9); },
         [] { return OpVolumeFX == 0.9f && lbl_Options_SoundFX->GetText() == "90%"; }},
        {"music slider 0", [] { Slide(sld_Options_Music, 0); },
         [] { return OpVolumeMusic == 0.0f && lbl_Options_Music->GetText() == "0%"; }},
        {"laps slider 20", [] { Slide(sld_Options_Laps, 20); },
         [] { return OpLaps == 20 && lbl_Options_Laps->GetText() == "20"; }},
        {"view slider 1", [] { Slide(sld_Options_View, 1); },
         [] { return OpView == 1 && lbl_Options_View->GetText() == "Very Low"; }},
        {"view slider 5", [] { Slide(sld_Options_View, 5); },
         [] { return OpView == 5 && lbl_Options_View->GetText() == "Very High"; }},
        {"fuel box off", [] { Tick(chk_Options_Fuel, 0); }, [] { return OpFuel == 0; }},
        {"damage box off", [] { Tick(chk_Options_Damage, 0); }, [] { return OpDamage == 0; }},
        {"radio box off", [] { Tick(chk_Options_Radio, 0); }, [] { return OpRadio == 0; }},
        {"speedometer box off", [] { Tick(chk_Options_Speedo, 0); }, [] { return OpSpeedo == 0; }},
        {"extreme", [] { Press(btn_Options_Extreme); },
         [] { return OpDifficulty == 4 && btn_Options_Extreme->gAlpha == 1.0f && btn_Options_Easy->gAlpha == 0.5f; }},
        {"easy", [] { Press(btn_Options_Easy); },
         [] { return OpDifficulty == 1 && btn_Options_Easy->gAlpha == 1.0f && btn_Options_Extreme->gAlpha == 0.5f; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(c.holds());
    }
    // Opening the screen with no file present wrote the defaults. They still read 5 laps here
    // although the slider has set 20.
    EXPECT_EQ(StoredFile(), "5\r\n3\r\n1.00000000\r\n1.00000000\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"
                            "37\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n")
        << "nothing is stored before Proceed";
}

TEST_F(OptionsScreen, AControlButtonBindsTheNextInput) {
    SetUpScreen_Options();
    // The press below does not return until an input is captured, so the key has to be fed from
    // inside the capture, in its second pass.
    SetCapturePassHook([](int pass) {
        if (pass == 2) {
            input::TestFeed().KeyPress('W');
        }
    });
    Press(btn_Options_Up);
    EXPECT_EQ(OpControls[CONTROL_ACCELERATE], 'W');
    EXPECT_EQ(ButtonText(btn_Options_Up), "W");
}

TEST_F(OptionsScreen, ProceedStoresAndCancelBringsTheStoredValuesBack) {
    SetUpScreen_Options();
    Slide(sld_Options_Laps, 3);
    Tick(chk_Options_Fuel, 0);
    Press(btn_Options_Hard);
    Press(btn_Options_Proceed);
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(header, "hidden shown ");
    // Just three lines differ from the defaults: the first (laps 3), the fifth (difficulty 3) and
    // the ninth (fuel 0).
    EXPECT_EQ(StoredFile(), "3\r\n3\r\n1.00000000\r\n1.00000000\r\n3\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n1\r\n"
                            "37\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n");

    // The second round changes the same three options again, so Cancel has to bring back what the
    // first round stored, not the defaults.
    SetUpScreen_Options();
    Slide(sld_Options_Laps, 40);
    Tick(chk_Options_Fuel, 1);
    Press(btn_Options_Easy);
    Press(btn_Options_Cancel);
    EXPECT_EQ(zel_ScreenName(), "screen_start");
    EXPECT_EQ(OpLaps, 3);
    EXPECT_EQ(OpFuel, 0);
    EXPECT_EQ(OpDifficulty, 3);
}

// Sets up a running race of 15 laps, paused, whose cars have done 12, 11 and 9, and opens the
// options from the pause screen. The lap option is still 5, so the tests can tell the race's own
// length from the stored one.
class PausedRaceOptions : public OptionsScreen {
protected:
    void SetUp() override {
        OptionsScreen::SetUp();
        track = std::make_unique<TTrack>();
        track->mode = CMODE_PAUSED;
        track->racestatus = CRACE_RUNNING;
        track->totallaps = 15;
        TCar::list.emplace();
        for (int laps : {12, 11, 9}) {
            auto car = std::make_shared<TCar>();
            car->lapscomplete = laps;
            // The car on 9 laps gets the full tank and the other two low ones, to show which tanks
            // a longer race fills.
            car->fuel = laps == 9 ? 80.0f : 20.0f;
            TCar::list->push_back(car);
        }
        zel_SetScreen("screen_racepaused");
        // The pause screen's button answers only at full alpha, so it is lit before the press.
        btn_RacePausedOptions->SetAlpha(1.0f);
        Press(btn_RacePausedOptions);
    }
    // Cars count in the order they were added: 0 is the leader with 12 laps, 2 the car with 80
    // fuel.
    float Fuel(size_t car) const { return (*TCar::list)[car]->fuel; }
};

TEST_F(PausedRaceOptions, TheRaceFollowsANewLapCount) {
    ASSERT_EQ(zel_ScreenName(), "screen_options");
    Slide(sld_Options_Laps, 10);
    // Ten laps are already behind the leader, so the race takes 12 + 1 instead. The option itself
    // keeps the 10 that was asked for.
    EXPECT_EQ(track->totallaps, 13) << "the leader has done 12: the race ends after the next lap";
    EXPECT_EQ(OpLaps, 10);
    // Going from 15 laps down to 13 adds no fuel.
    EXPECT_EQ(Fuel(0), 20.0f);

    Slide(sld_Options_Laps, 20);
    EXPECT_EQ(track->totallaps, 20);
    EXPECT_EQ(Fuel(0), 50.0f) << "low tanks are topped up for the longer race";
    // Topping up lifts a tank to 50 and leaves one that already holds more alone.
    EXPECT_EQ(Fuel(2), 80.0f);

    Press(btn_Options_Cancel);
    EXPECT_EQ(zel_ScreenName(), "screen_racepaused");
    EXPECT_EQ(OpLaps, 5) << "the stored length is back";
    // Cancel undoes the option only. Putting the stored 5 into the race would end it behind a
    // leader who has done 12.
    EXPECT_EQ(track->totallaps, 20) << "the race keeps what it was given";
}

TEST_F(PausedRaceOptions, PracticeAndQualifyingKeepTheirLaps) {
    for (int status : {CRACE_PRACTICE, CRACE_QUALIFYING}) {
        track->racestatus = status;
        // Set again for each status, so a change made in the first pass could not hide in the
        // second.
        track->totallaps = 15;
        Slide(sld_Options_Laps, 30);
        EXPECT_EQ(track->totallaps, 15);
        EXPECT_EQ(OpLaps, 30);
    }
}

TEST_F(PausedRaceOptions, ADimmedPauseButtonDoesNothing) {
    // The fixture has already opened the options, so the test first has to get back to the pause
    // screen.
    Press(btn_Options_Proceed);
    ASSERT_EQ(zel_ScreenName(), "screen_racepaused");
    btn_RacePausedOptions->SetAlpha(0.5f);
    // The event is posted although the button is dimmed, so it is the handler that has to look at
    // the alpha and refuse.
    Press(btn_RacePausedOptions);
    EXPECT_EQ(zel_ScreenName(), "screen_racepaused");
}

} // namespace
