/*
 * Defines the HUD's shared gadgets, pictures and sounds, and puts them and the state of the
 * neighbouring HUD modules back to their start values. One gadget list, expanded with different
 * macros, serves to define, bind and null the same set.
 */
#include "race/hud/race_panels.h"

#include "race/hud/pit_panel.h"
#include "race/hud/race_info.h"
#include "race/hud/screen_message.h"
#include "race/hud/start_lights.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

RACE_PANEL_GADGETS(ZEL_DEFINE_GADGET)

gfx::ImageRef img_FuelLarge;
gfx::ImageRef img_TyreTread;
gfx::ImageRef img_Kers;
gfx::ImageRef img_RecordStar;
gfx::ImageRef imgLights;

audio::SoundRef snd_Lights1;
audio::SoundRef snd_Warning1;
audio::ChannelRef chn_HudFX;

void BindRacePanels() {
    RACE_PANEL_GADGETS(ZEL_BIND_GADGET)
}

void ResetRaceHudState() {
    RACE_PANEL_GADGETS(ZEL_NULL_GADGET)
    for (gfx::ImageRef *picture : {&img_FuelLarge, &img_TyreTread, &img_Kers, &img_RecordStar, &imgLights}) {
        picture->reset();
    }
    snd_Lights1.reset();
    snd_Warning1.reset();
    chn_HudFX.reset();
    ResetRaceInfoState();
    // ResetRaceInfoState leaves the words alone; a fresh value has looked false, so their next use
    // fetches them again.
    hudLabels = RaceInfoLabels{};
    ResetScreenMessages();
    ResetPitPanelTexts();
    ResetStartLights();
}
