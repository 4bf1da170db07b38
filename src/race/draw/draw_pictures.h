#pragma once
// The race drawing's pictures loaded at start-up: the player's car highlight (centred).
#include "platform/graphics.h"

extern gfx::ImageRef img_HiLite;

void ResetRaceDrawState();
