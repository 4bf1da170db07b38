#pragma once
// What the race rules ask of subsystems above them: the race report, the radio, the on-screen
// messages, the ghost lap, the race-information table, the online game, the pit menu and the
// player's pit crew.
// Start-up installs the real calls as their owners arrive; until then each stand-in does the
// least and notes in the log that it is not wired.
#include <string>
#include <vector>

#include "platform/hook.h"

class TCar;

struct RaceHooks {
    RaceHooks();

    // OpRadio: 1 while the race engineer speaks.
    sys::Hook<int()> radioOn;
    // TRaceReport.AddLap: race time, driver name, lap (9999 for the finish), time, tyre letter, laps down.
    sys::Hook<void(int racetime, const std::string &name, int lap, int time, const std::string &tyre, int lapsdown)>
        reportLap;
    sys::Hook<void()> newRecordSound;
    // Empties the ghost lap and, when lap > 0, fills it with the car's recorded frames of that lap.
    sys::Hook<void(TCar &car, int lap)> takeGhostLap;
    // TCar.ResetGhostLap: the ghost starts its lap again.
    sys::Hook<void(TCar &car)> resetGhostLap;
    // Empties the car's recorded frames.
    sys::Hook<void(TCar &car)> clearRecording;
    // RadioTime: the spoken lap time.
    sys::Hook<void(int ms)> radioLapTime;
    // The "fuel low" radio call.
    sys::Hook<void()> radioFuelLow;
    // The laps of fuel left, shown large in the middle of the screen.
    sys::Hook<void(float laps)> fuelLapsMessage;
    // The gap beside the player: the other car, ahead (left side) or behind (right side), the gap
    // in ms and the lap difference (0: same lap, then the gap is shown).
    sys::Hook<void(const TCar &other, bool ahead, int gapMs, int laps)> gapMessage;
    // TOnline.SendRaceTime.
    sys::Hook<void(TCar &car)> sendRaceTime;
    // TOnline.SendLapTime: a lap of a car this machine drives, for the others' tables and record.
    sys::Hook<void(TCar &car)> sendLapTime;
    // TTrack.UpdateRaceInfoTable: in a race it re-sorts the car list and renumbers the places.
    sys::Hook<void()> updateRaceInfoTable;

    // TTrack.PitStop: opens the pit menu for the player's car that has just stopped in its bay.
    sys::Hook<void()> openPitMenu;
    // gRelPitCrew, 0..100: how keen the player's crew is (the speed of the player's service).
    sys::Hook<float()> pitCrew;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

RaceHooks &GetRaceHooks();
// Every hook back on its stand-in.
void ResetRaceHooks();
