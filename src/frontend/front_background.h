#pragma once
// What each front-end screen shows behind its GUI: the home, finances, leaderboards, team and
// news screens have pictures of their own, the casino screens their tables and machines; any
// other screen shows the default background.
#include <string>

#include "platform/image_handle.h"

// The picture drawn over the whole display behind that screen.
gfx::ImageRef FrontEndBackgroundFor(const std::string &screen);

// The current screen's background with what belongs over it. Returns 0.
int DrawFrontEndBackground();
