#pragma once
// What the game loops and the session ask of subsystems above them: the front end's start
// screen, background, GUI events and screenshots, the friends' relationship and the online
// game. Start-up installs the real calls; until then each stand-in does the least
// (nothing is drawn, saved or sent, the events are drained unanswered) and notes in the log that
// it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"
#include "platform/image_handle.h"

struct SessionHooks {
    SessionHooks();

    // SetUpScreen_Start(): the start screen current, its side panels closed.
    sys::Hook<int()> setUpStartScreen;
    // The current front-end screen's background, behind its GUI.
    sys::Hook<int()> drawFrontEndBackground;
    // CheckZelInput: the GUI events of one step or pass to their handlers; true when the player
    // asked to leave the game or a handler ended the running session.
    sys::Hook<bool()> frontEndEvents;
    // PrintScreen: the back buffer saved into the screenshots folder.
    sys::Hook<void()> printScreen;

    // The sounds only a race plays, before its first step; loaded once, kept for later races.
    sys::Hook<void()> loadRaceSounds;
    // TOnline.hosting, TOnline.SendNetStatus and TOnline.SendLightsInfo.
    sys::Hook<int()> hosting;
    sys::Hook<void(int status)> sendNetStatus;
    sys::Hook<void()> sendLightsInfo;
    // gRelFriends, 0..100.
    sys::Hook<float()> relFriends;
    // TOnline.SendWeatherData: the host's cloud level, its drift, the raining flag and the
    // wetness to every client.
    sys::Hook<void(int cloud, int cloudinc, int doingweather, float wetness)> sendWeatherData;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

SessionHooks &GetSessionHooks();
// Every hook back on its stand-in.
void ResetSessionHooks();
