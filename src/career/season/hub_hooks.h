#pragma once
// What the hub's screens ask of subsystems above them: the start screen that a quit career
// returns to, and the leaderboard beside the track profile. Start-up installs the real calls;
// until then each stand-in does the least and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct HubHooks {
    HubHooks();

    // SetUpScreen_Start(): the start screen, in quick-race mode.
    sys::Hook<void()> showStartScreen;
    // SetUpPanel_LeaderboardControls(): the leaderboard of the viewed track, beside its profile.
    sys::Hook<void()> setUpPanelLeaderboardControls;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

HubHooks &GetHubHooks();
// Every hook back on its stand-in.
void ResetHubHooks();
