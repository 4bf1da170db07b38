#pragma once
// What the options screen asks of the screens above it: the career header's buttons, which
// are hidden while the options are up, and the online lobby's hosting, which the options screen
// finishes when it was opened to choose a hosted race's options; and the hub's relationship
// portraits, which the help pages show. Start-up installs the real calls; until then each
// stand-in does the least and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"
#include "platform/image_handle.h"

class zel_TGadget;

struct DialogHooks {
    DialogHooks();

    // Shows or hides the header's Quit and Options buttons and its title bar.
    sys::Hook<void(bool shown)> showHeader;
    // TOnline.Host: hosting, once the host has confirmed the race options.
    sys::Hook<void()> host;
    // CheckZelButtonControls(restrictTo): the driving controls move the pointer between the
    // buttons of restrictTo and the info or KERS control clicks the nearest one (the message box).
    sys::Hook<int(zel_TGadget *restrictTo)> buttonControls;
    // TOnline.HoldNetwork: the online game's connections served while a box waits on the player.
    sys::Hook<void()> serviceNetwork;
    // The career hub's relationship portrait 1 boss, 2 pit crew, 3 fans or 4 friends, which the
    // help pages show beside their text (null for none).
    sys::Hook<gfx::ImageRef(int relationship)> relationshipPicture;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

DialogHooks &GetDialogHooks();
// Every hook back on its stand-in.
void ResetDialogHooks();
