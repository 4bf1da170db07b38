#include "race/hud/race_panels.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

RACE_PANEL_GADGETS(ZEL_DEFINE_GADGET)

gfx::ImageRef img_FuelLarge;
gfx::ImageRef img_TyreTread;
gfx::ImageRef img_Kers;
gfx::ImageRef imgLights;

audio::SoundRef snd_Lights1;
audio::SoundRef snd_Warning1;

void BindRacePanels() {
    RACE_PANEL_GADGETS(ZEL_BIND_GADGET)
}

void ResetRaceHudState() {
    RACE_PANEL_GADGETS(ZEL_NULL_GADGET)
    for (gfx::ImageRef *picture : {&img_FuelLarge, &img_TyreTread, &img_Kers, &imgLights}) {
        picture->reset();
    }
    snd_Lights1.reset();
    snd_Warning1.reset();
}
