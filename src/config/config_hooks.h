#pragma once
// What the shared helpers ask of subsystems that come later: the credits ticker reads the game
// clock and queues on-screen messages. Start-up installs the real calls; until then the clock
// stands at 0 (so the ticker never moves), nothing is shown, and each stand-in notes in the log
// that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct ConfigHooks {
    ConfigHooks();

    // The game clock gMillisecs.
    sys::Hook<int()> gameClock;
    // TScreenMessage.Create(x, y, text, no picture, duration in ms, font code (1 small, 2 medium),
    // picture-centring flag).
    sys::Hook<void(int x, int y, const std::string &text, int durationMs, int font, int centre)> screenMessage;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

ConfigHooks &GetConfigHooks();
// Every hook back on its stand-in.
void ResetConfigHooks();
