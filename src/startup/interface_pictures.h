#pragma once
// The race-interface, race-display and career pictures loaded behind the loading screen, always
// from the install folder (a mod cannot replace them). Each is empty when its file is missing.
#include <array>

#include "platform/graphics.h"

// Gauges, tyres and the speedometer.
extern gfx::ImageRef img_Fuel;
extern gfx::ImageRef img_FuelLarge;
extern gfx::ImageRef img_Damage;
extern gfx::ImageRef img_TyreSmall_Soft;
extern gfx::ImageRef img_TyreSmall_Hard;
extern gfx::ImageRef img_TyreSmall_Wet;
extern gfx::ImageRef img_TyreSoft;
extern gfx::ImageRef img_TyreHard;
extern gfx::ImageRef img_TyreWet;
extern gfx::ImageRef img_TyreTread;
extern gfx::ImageRef img_Speedo;
extern gfx::ImageRef img_Kers;        // handle at its centre
extern gfx::ImageRef img_Needle;      // handle at 15, 33, the needle's pivot
extern gfx::ImageRef img_SpeedBlocks; // nine frames of 38 x 38
// Opacity of each of the speed bar's 18 blocks; carried from one session into the next.
extern std::array<float, 18> speedalpha;

// Start lights (six frames of 240 x 112) and the player's car highlight (centred).
extern gfx::ImageRef imgLights;
extern gfx::ImageRef img_HiLite;
// Relationship portraits, cash and stars, smileys.
extern gfx::ImageRef imgRelationsBoss;
extern gfx::ImageRef imgRelationsPitCrew;
extern gfx::ImageRef imgRelationsFans;
extern gfx::ImageRef imgRelationsFriends;
extern gfx::ImageRef imgCash;
extern gfx::ImageRef imgStar;
extern gfx::ImageRef imgStarLarge;
extern gfx::ImageRef imgSmiley_1; // a gain
extern gfx::ImageRef imgSmiley_2; // no change
extern gfx::ImageRef imgSmiley_3; // a loss
