#pragma once
// What the game loops ask of subsystems that come later: the front-end loop opens on the front
// end's start screen, draws its background and hands each pass's GUI events to the front end.
// Start-up installs the real calls; until then the stand-ins leave the current screen as it is,
// draw no background, drain the events unanswered, and note in the log that they are not wired.
#include <string>
#include <vector>

#include "platform/hook.h"
#include "platform/image_handle.h"

struct SessionHooks {
    SessionHooks();

    // SetUpScreen_Start(): the start screen current, its side panels closed.
    sys::Hook<int()> setUpStartScreen;
    // img_Bg, stretched over the window behind every front-end screen.
    sys::Hook<gfx::ImageRef()> frontEndBackground;
    // The front end's handling of the GUI events of one pass: true when the player asked to
    // leave the game.
    sys::Hook<bool()> frontEndEvents;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

SessionHooks &GetSessionHooks();
// Every hook back on its stand-in.
void ResetSessionHooks();
