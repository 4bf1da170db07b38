#include "frontend/dialogs/options_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "car/car.h"
#include "config/control_codes.h"
#include "config/debug_trace.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "frontend/dialogs/control_capture.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_store.h"
#include "locale/locale.h"
#include "race/draw/camera.h"
#include "race/hud/race_panels.h"
#include "race/session/radio.h"
#include "race/session/starter_hooks.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gui.h"

namespace {

std::string gPrevScreen;
bool gWelcomeShown = false;
// The options as the screen's load left them: what Cancel gives back, and what the game goes on
// with when the career's save refuses OK (it still holds them). Not a new read of the store:
// while another program holds the save that read is refused too, and the changes would stay in
// play. Kept as the options file's text, which holds every option and reads back exactly what a
// load left.
std::optional<std::string> gOpenedWith;

constexpr float kDimmed = 0.5f;
constexpr int kRefuelTo = 50;

// The header's title bar (the cash) is hidden here, so the title says whose options these are:
// the career's, including the first look after a new career, or the online game's before hosting.
const char *OptionsTitleKey(const std::string &family, const std::string &screen) {
    if (family == "career" || family == "casino") {
        return "Skin_CareerOptions";
    }
    if (screen == "screen_online") {
        return "Skin_OnlineGameOptions";
    }
    return "Skin_Options";
}

void SetText(zel_TLabel *label, const std::string &text) {
    if (label) {
        label->SetText(text);
    }
}

void SetTick(zel_TCheckBox *box, int value) {
    if (box) {
        box->SetState(value != 0 ? 1 : 0);
    }
}

// The value a volume slider shows: tenths, rounded (0.7 is stored as 0.699999988).
int VolumeTenths(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 10.0f));
}

std::string Percent(const zel_TSlider *slider) {
    return std::to_string((slider ? slider->GetValue() : 0) * 10) + "%";
}

void ApplyVolumes() {
    audio::SetChannelVolume(chn_FX, OpVolumeFX);
    audio::SetChannelVolume(chn_CasinoAmbience, OpVolumeFX);
    const bool paused = track && track->mode == CMODE_PAUSED;
    audio::SetChannelVolume(chn_Music, paused ? 0.0f : OpVolumeMusic);
}

// A race paused on the grid or running follows a new length at once, but never ends before
// the leader's next lap; a longer race tops every low tank up so it can be finished.
void AdaptPausedRace() {
    if (!track || track->mode != CMODE_PAUSED || track->racestatus == CRACE_PRACTICE ||
        track->racestatus == CRACE_QUALIFYING) {
        return;
    }
    DebugTrace("Update race");
    int leaderLaps = 0;
    if (TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            if (car) {
                leaderLaps = std::max(leaderLaps, car->lapscomplete);
            }
        }
    }
    if (OpLaps > leaderLaps) {
        track->totallaps = OpLaps;
        if (TCar::list) {
            for (const TCarRef &car : *TCar::list) {
                if (car && car->fuel < kRefuelTo) {
                    car->fuel = kRefuelTo;
                }
            }
        }
    } else {
        track->totallaps = leaderLaps + 1;
    }
    UpdateTrackScale(*track);
}

void ShowDifficulty() {
    const std::array<zel_TButton *, 4> buttons = {btn_Options_Easy, btn_Options_Normal, btn_Options_Hard,
                                                  btn_Options_Extreme};
    for (size_t level = 0; level < buttons.size(); ++level) {
        if (buttons[level]) {
            buttons[level]->SetAlpha(static_cast<int>(level) + 1 == OpDifficulty ? 1.0f : kDimmed);
        }
    }
}

std::array<zel_TButton *, 7> ControlButtons() {
    return {btn_Options_Left,  btn_Options_Right, btn_Options_Up,  btn_Options_Down,
            btn_Options_Pause, btn_Options_Info,  btn_Options_Kers};
}

void ShowControls() {
    DebugTrace("Update Control Buttons");
    const std::array<zel_TButton *, 7> buttons = ControlButtons();
    for (size_t action = 0; action < buttons.size(); ++action) {
        if (buttons[action]) {
            buttons[action]->SetText(GetButtonLabel(static_cast<int>(action)));
        }
    }
}

// The seven race check boxes with the option each one sets.
struct TickRow {
    zel_TCheckBox *const *box;
    int *value;
};

std::array<TickRow, 7> TickRows() {
    return {{{&chk_Options_Radio, &OpRadio},
             {&chk_Options_Map, &OpMap},
             {&chk_Options_Fuel, &OpFuel},
             {&chk_Options_Damage, &OpDamage},
             {&chk_Options_Tyres, &OpTyres},
             {&chk_Options_Speedo, &OpSpeedo},
             {&chk_Options_Kers, &OpKers}}};
}

void ShowHeader(bool shown) {
    GetDialogHooks().showHeader(shown);
}

// The options the screen opened with back in play, with the volumes they set; the race keeps
// what a changed lap count gave it until the panel is set up again.
void RestoreOpenedWith() {
    if (gOpenedWith) {
        ParseOptionsFile(*gOpenedWith);
    }
    ApplyVolumes();
}

} // namespace

std::string GetStringView() {
    switch (OpView) {
    case 1:
        return GetLocaleText("Very Low");
    case 2:
        return GetLocaleText("Low");
    case 3:
        return GetLocaleText("Medium");
    case 4:
        return GetLocaleText("High");
    case 5:
        return GetLocaleText("Very High");
    default:
        return std::to_string(OpView);
    }
}

int SetUpScreen_Options() {
    DebugTrace("SetUpScreen_Options");
    gPrevScreen = zel_ScreenName();
    const std::string family = zel_ScreenFamily();
    zel_SetScreen("screen_options", 1);
    SetText(lbl_Options_Title, GetLocaleText(OptionsTitleKey(family, gPrevScreen)));
    ShowHeader(false);
    if (btn_Options_Cancel) {
        btn_Options_Cancel->Show();
    }
    LoadOptions();
    gOpenedWith = FormatOptionsFile();
    SetUpPanel_Options();
    return 0;
}

int SetUpPanel_Options() {
    DebugTrace("SetUpPanel_Options");
    MyFlushJoy(0);
    ApplyVolumes();
    AdaptPausedRace();
    DebugTrace("Set Up Sliders");
    SetUpSlider(sld_Options_Laps, 3, 60, OpLaps, 1);
    SetUpSlider(sld_Options_View, 1, 5, OpView, 1);
    for (const TickRow &row : TickRows()) {
        SetTick(*row.box, *row.value);
    }
    SetTick(chk_Options_FullScreen, gFullscreen);
    SetUpSlider(sld_Options_SoundFX, 0, 10, VolumeTenths(OpVolumeFX), 1);
    SetUpSlider(sld_Options_Music, 0, 10, VolumeTenths(OpVolumeMusic), 1);
    SetText(lbl_Options_Laps, std::to_string(OpLaps));
    SetText(lbl_Options_View, GetStringView());
    SetText(lbl_Options_SoundFX, Percent(sld_Options_SoundFX));
    SetText(lbl_Options_Music, Percent(sld_Options_Music));
    ShowDifficulty();
    ShowControls();
    DebugTrace("PanelSetupComplete");
    return 0;
}

int OptionsProceed() {
    if (SaveOptions() != 0) {
        // The save kept what it held, and the box has said so. The game goes on with that too,
        // not with a set no save holds, and the screen stays open on it: the player sees which
        // changes were not kept, and can make them again once the other program lets go (or
        // cancel, where the screen offers it).
        RestoreOpenedWith();
        SetUpPanel_Options();
        return 0;
    }
    if (gPrevScreen == "screen_online") {
        GetDialogHooks().host();
    }
    zel_SetScreen(gPrevScreen, 1);
    // The header first: the welcome box would otherwise stand over an empty title bar.
    ShowHeader(true);
    StarterHooks &calendar = GetStarterHooks();
    if (!gWelcomeShown && gPrevScreen == "screen_home" && calendar.year() == 1 && calendar.day() == 1 &&
        calendar.week() == 1) {
        DoMessage("CMESSAGE_WELCOME", 0, "", "", "", "", 0);
        gWelcomeShown = true;
    }
    return 0;
}

int OptionsCancel() {
    ShowHeader(true);
    RestoreOpenedWith();
    zel_SetScreen(gPrevScreen, 1);
    return 0;
}

int OptionsChooseDifficulty(int level) {
    OpDifficulty = level;
    return SetUpPanel_Options();
}

int OptionsBindControl(int slot) {
    OpControls[slot] = GetNewControl(OpControls[slot]);
    return SetUpPanel_Options();
}

int OptionsTicked(const zel_TCheckBox *box, int &option) {
    option = box->GetState() != 0 ? 1 : 0;
    return 0;
}

int OptionsFullScreenTicked() {
    gFullscreen = chk_Options_FullScreen->GetState() != 0 ? 1 : 0;
    SetUpGraphicsWindow(gFullscreen);
    return 0;
}

int OptionsSlid(const zel_TSlider *slider, int &option) {
    option = slider->GetValue();
    return SetUpPanel_Options();
}

int OptionsVolumeSlid(const zel_TSlider *slider, float &volume) {
    volume = static_cast<float>(slider->GetValue() / 10.0);
    return SetUpPanel_Options();
}

void ResetOptionsScreenState() {
    gPrevScreen.clear();
    gWelcomeShown = false;
    gOpenedWith.reset();
}
