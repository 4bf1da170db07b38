#include "race/hud/race_panels.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

RACE_PANEL_GADGETS(ZEL_DEFINE_GADGET)

gfx::ImageRef img_Fuel;
gfx::ImageRef img_FuelLarge;
gfx::ImageRef img_Damage;
gfx::ImageRef img_TyreSmall_Soft;
gfx::ImageRef img_TyreSmall_Hard;
gfx::ImageRef img_TyreSmall_Wet;
gfx::ImageRef img_TyreSoft;
gfx::ImageRef img_TyreHard;
gfx::ImageRef img_TyreWet;
gfx::ImageRef img_TyreTread;
gfx::ImageRef img_Speedo;
gfx::ImageRef img_Kers;
gfx::ImageRef img_Needle;
gfx::ImageRef img_SpeedBlocks;
std::array<float, 18> speedalpha{};
gfx::ImageRef imgLights;

audio::SoundRef snd_Lights1;
audio::SoundRef snd_Warning1;

void BindRacePanels() {
    RACE_PANEL_GADGETS(ZEL_BIND_GADGET)
}

void ResetRaceHudState() {
    RACE_PANEL_GADGETS(ZEL_NULL_GADGET)
    for (gfx::ImageRef *picture : {&img_Fuel, &img_FuelLarge, &img_Damage, &img_TyreSmall_Soft, &img_TyreSmall_Hard,
                                   &img_TyreSmall_Wet, &img_TyreSoft, &img_TyreHard, &img_TyreWet, &img_TyreTread,
                                   &img_Speedo, &img_Kers, &img_Needle, &img_SpeedBlocks, &imgLights}) {
        picture->reset();
    }
    speedalpha.fill(0.0f);
    snd_Lights1.reset();
    snd_Warning1.reset();
}
