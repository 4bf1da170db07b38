/*
 * Holds the pictures and block opacities that the race drawing shares, and clears them in one go
 * with the camera, the car looks and the dashboard's words.
 */
#include "race/draw/draw_pictures.h"

#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/car_panels.h"
#include "race/draw/draw_hooks.h"

gfx::ImageRef img_HiLite;
gfx::ImageRef img_Fuel;
gfx::ImageRef img_Damage;
gfx::ImageRef img_TyreSmall_Soft;
gfx::ImageRef img_TyreSmall_Hard;
gfx::ImageRef img_TyreSmall_Wet;
gfx::ImageRef img_TyreSoft;
gfx::ImageRef img_TyreHard;
gfx::ImageRef img_TyreWet;
gfx::ImageRef img_Speedo;
gfx::ImageRef img_Needle;
gfx::ImageRef img_SpeedBlocks;
std::array<float, 18> speedalpha{};

// The list is kept by hand: a picture added above must be added here too, or it outlives the
// reset.
void ResetRaceDrawState() {
    for (gfx::ImageRef *picture :
         {&img_HiLite, &img_Fuel, &img_Damage, &img_TyreSmall_Soft, &img_TyreSmall_Hard, &img_TyreSmall_Wet,
          &img_TyreSoft, &img_TyreHard, &img_TyreWet, &img_Speedo, &img_Needle, &img_SpeedBlocks}) {
        picture->reset();
    }
    speedalpha.fill(0.0f);
    ResetCameraState();
    ResetCarLooks();
    dashboardLabels = DashboardLabels{};
}
