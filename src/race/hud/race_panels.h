#pragma once
// The race's pause and information panels, and the pictures and sounds of the race HUD: gauges,
// tyres, the speedometer, the start lights. Bound and loaded once at start-up.
#include <array>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "race/draw/draw_pictures.h"
#include "zel/gadget_binding.h"

#define RACE_PANEL_GADGETS(X)                                                                                          \
    X(zel_TLabel, lbl_RacePaused, "pan_racepaused/lbl_title")                                                          \
    X(zel_TButton, btn_RacePausedQuit, "pan_racepaused/btn_quit")                                                      \
    X(zel_TButton, btn_RacePausedOptions, "pan_racepaused/btn_options")                                                \
    X(zel_TButton, btn_RacePausedReplay, "pan_racepaused/btn_replay")                                                  \
    X(zel_TButton, btn_RacePausedContinue, "pan_racepaused/btn_continue")                                              \
    X(zel_TLabel, lbl_RaceInfo_Title, "pan_raceinfo/lbl_title")                                                        \
    X(zel_TTable, tbl_RaceInfo, "pan_raceinfo/tbl_info")                                                               \
    X(zel_TButton, btn_RaceInfoReplay, "pan_raceinfo/btn_replay")                                                      \
    X(zel_TButton, btn_RaceInfoContinue, "pan_raceinfo/btn_continue")

RACE_PANEL_GADGETS(ZEL_DECLARE_GADGET)

// The HUD's own gauges, always from the install folder; each is empty when its file is missing.
// The speedometer's and the car panels' pictures are the race drawing's.
extern gfx::ImageRef img_FuelLarge;
extern gfx::ImageRef img_TyreTread;
extern gfx::ImageRef img_Kers; // handle at its centre
// Beside the lap record while the player holds it; the career's star picture.
extern gfx::ImageRef img_RecordStar;
// Start lights: six frames of 240 x 112.
extern gfx::ImageRef imgLights;

// The start lights' beep and the warning tone.
extern audio::SoundRef snd_Lights1;
extern audio::SoundRef snd_Warning1;
// The effects channel they play on, shared with the rest of the game's effects.
extern audio::ChannelRef chn_HudFX;

void BindRacePanels();

// Every global above back to its start value; pictures and sounds released, no on-screen
// message left, the race information's words to be looked up again.
void ResetRaceHudState();

namespace hud {
// The panels are laid out in whole pixels and drawn with float coordinates.
inline float F(int v) {
    return static_cast<float>(v);
}
} // namespace hud
