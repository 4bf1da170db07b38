#pragma once
// What the race drawing reads from subsystems above it: the player's view options, the tuning values start-up keeps,
// and the parts of a frame that the HUD, the replay panel, the weather, the GUI and the on-screen messages draw.
// Start-up installs the real calls; until then each stand-in answers the value a new game starts with, draws nothing
// and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct DrawHooks {
    DrawHooks();

    // Tuning values read at start-up: gLimitScroll, OpPanelAlpha, gRainLight, gShowCollCircles.
    sys::Hook<int()> limitScroll;
    sys::Hook<float()> panelAlpha;
    sys::Hook<int()> rainLight;
    sys::Hook<int()> showCollCircles;
    // TWeather.Draw of the session weather: the rain drops.
    sys::Hook<void()> drawWeather;
    // The race HUD (TTrack.DrawInfo), the replay panel, the GUI and the on-screen messages.
    sys::Hook<void()> drawInfo;
    sys::Hook<void()> drawReplayInfo;
    sys::Hook<void()> drawGui;
    sys::Hook<void()> drawMessages;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

DrawHooks &GetDrawHooks();
// Every hook back on its stand-in.
void ResetDrawHooks();
