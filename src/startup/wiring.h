#pragma once
// The one place where start-up installs the calls that lower subsystems make up to later ones
// (CareerHooks, TrackHooks, ConfigHooks, SessionHooks). The body calls each installer right
// after the owners of its hooks are set up.
#include <string>
#include <vector>

// Owners that need no set-up: the session weather and the program's end. Before the track
// object is made, since making it makes its weather.
void InstallHooksAtStart();
// The interface pictures and the backgrounds are loaded: the cash picture, the front end's
// background.
void InstallHooksAfterInterfaceAndBackgrounds();
// The gadget references are bound: the front end's start screen and its events.
void InstallHooksAfterGadgets();
// The online module is set up: its state; and the casino, set up just before it.
void InstallHooksAfterOnline();

// Every hook, in struct order, that still answers with its stand-in.
std::vector<std::string> HooksOnStandIns();
// Every hook back on its stand-in.
void ResetHooks();
