#pragma once
// The first two screens of a run: the splash picture fading in from black, and the loading
// screen with a car that drives to the right as loading advances.
#include "platform/graphics.h"

// The splash picture, also the loading screen's background.
extern gfx::ImageRef img_Loading;

// Fades the picture in over 51 frames, holds it for holdMs, and ends early on Escape or a click.
// A window-close request ends the program. Returns 1 when the program goes on.
int DoSplashScreen(const gfx::ImageRef &picture, int holdMs);
// One frame of the loading screen with the car at x = (screenW / 100) * percent. The first call
// picks one of the ten car pictures at random. Returns 0.
int DoLoading(int percent);
