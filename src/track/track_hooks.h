#pragma once
// What loading, saving and editing a track ask of subsystems that come later: the message box,
// the cars, particles, on-screen messages, the view scale, the game clock, the session, the
// online state and the weather. Start-up installs the real calls;
// until then each stand-in does the least the track needs to work on its own and notes in the
// log that it is not wired.
#include <memory>
#include <string>
#include <vector>

#include "platform/hook.h"

class TWeather;

struct TrackHooks {
    TrackHooks();

    // DoMessage(key, kind, item, "", "", "", 0): 1 for the first button.
    sys::Hook<int(const std::string &key, int kind, const std::string &item)> doMessage;
    // TCar.SetTyresAll, TCar.ResetStartingPositions, TParticle.ClearAll, TScreenMessage.ClearAll.
    sys::Hook<void()> setTyresAll;
    sys::Hook<void()> resetStartingPositions;
    sys::Hook<void()> clearParticles;
    sys::Hook<void()> clearMessages;
    // TTrack.UpdateTrackScale, which belongs to the race drawing.
    sys::Hook<void()> updateTrackScale;
    // The game clock gMillisecs.
    sys::Hook<int()> gameClock;
    // TTrack.Quit for the editor session: it ends the session and shows the start screen.
    sys::Hook<void()> quitSession;
    // TOnline.netstatus.
    sys::Hook<int()> netstatus;
    // The session weather the track carries: made with the track, set up from its climate code.
    sys::Hook<std::shared_ptr<TWeather>()> createWeather;
    sys::Hook<void(TWeather &weather, int climate)> setUpWeather;
    // Ends the program after a career's own track was found nowhere.
    sys::Hook<void()> endProgram;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

TrackHooks &GetTrackHooks();
// Every hook back on its stand-in.
void ResetTrackHooks();
