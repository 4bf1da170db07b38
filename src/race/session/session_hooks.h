#pragma once
// What the game loops ask of subsystems that come later: the front-end loop opens on the start
// screen, which the front end sets up. Start-up installs the real call; until then the
// stand-in leaves the current screen as it is and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

struct SessionHooks {
    SessionHooks();

    // SetUpScreen_Start(): the start screen current, its side panels closed.
    sys::Hook<int()> setUpStartScreen;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

SessionHooks &GetSessionHooks();
// Every hook back on its stand-in.
void ResetSessionHooks();
