#pragma once
// The race drawing's pictures, loaded once at start-up: the player's car highlight (centred), the
// speedometer's dial, needle and speed blocks, the gauges' icons and the tyre pictures. Each is
// empty when its file is missing, and then draws nothing.
#include <array>

#include "platform/graphics.h"

extern gfx::ImageRef img_HiLite;
extern gfx::ImageRef img_Fuel;
extern gfx::ImageRef img_Damage;
extern gfx::ImageRef img_TyreSmall_Soft;
extern gfx::ImageRef img_TyreSmall_Hard;
extern gfx::ImageRef img_TyreSmall_Wet;
extern gfx::ImageRef img_TyreSoft;
extern gfx::ImageRef img_TyreHard;
extern gfx::ImageRef img_TyreWet;
extern gfx::ImageRef img_Speedo;
extern gfx::ImageRef img_Needle;      // handle at 15, 33, the needle's pivot
extern gfx::ImageRef img_SpeedBlocks; // nine frames of 38 x 38
// Opacity of each of the speed bar's 18 blocks; carried from one session into the next.
extern std::array<float, 18> speedalpha;

// Every picture above released and the speed blocks dark; the camera back to its start, no car
// looks and the dashboard's words to be looked up again.
void ResetRaceDrawState();
