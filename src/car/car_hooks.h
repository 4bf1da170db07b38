#pragma once
// What the cars ask of subsystems that come later: the game clock and the session's
// weather, the surroundings (engine sound, terrain, collisions, look-ahead, smoke and blur), the
// race rules (end of a car's session, checkpoints, order, pit bay), on-screen messages and the
// online game. Start-up installs the real calls; until then each stand-in does the least a car
// needs to drive on its own and notes in the log that it is not wired.
#include <memory>
#include <string>
#include <vector>

#include "car/car_controls.h"
#include "platform/hook.h"

class TCar;

struct CarHooks {
    CarHooks();

    // gMillisecs, TOnline.netstatus, ups and gLowDetail.
    sys::Hook<int()> gameClock;
    sys::Hook<int()> netstatus;
    sys::Hook<int()> stepsPerSecond;
    sys::Hook<int()> lowDetail;
    // What the player holds on the keyboard or joystick for this step.
    sys::Hook<CarControls()> playerControls;
    // The session weather: its wetness, 0 dry .. 1, and 1 while it rains.
    sys::Hook<float()> wetness;
    sys::Hook<int()> raining;

    // Surroundings: DoEngineSound, CheckRoadClear (3 clear), UpdateTerrain, CheckCollisions,
    // UpdateParticles, UpdateBlur.
    sys::Hook<void(TCar &car)> engineSound;
    sys::Hook<int(TCar &car)> checkRoadClear;
    sys::Hook<void(TCar &car)> updateTerrain;
    sys::Hook<void(TCar &car)> checkCollisions;
    sys::Hook<void(TCar &car)> updateParticles;
    sys::Hook<void(TCar &car)> updateBlur;

    // Race rules: RaceIsOver, CheckWayLines, Compare under TCar.sortby (negative: a first),
    // FindPitBay(x, y, mode).
    sys::Hook<int(TCar &car)> raceIsOver;
    sys::Hook<void(TCar &car)> checkWayLines;
    sys::Hook<int(const TCar &a, const TCar &b)> compare;
    // True when sorting the list by compare would leave it as it stands (CarsInOrder); false
    // when unsure, which costs a sort.
    sys::Hook<bool(const std::vector<std::shared_ptr<TCar>> &cars)> inOrder;
    sys::Hook<void(TCar &car, float &x, float &y, int mode)> findPitBay;

    // The "Fuel empty!" message with the unhappy face, for the player's car.
    sys::Hook<void(const std::string &text)> fuelEmptyMessage;

    // Online: TOnline.UpdateNetwork, SendCarData, SendCarInfo, the lobby's qualifying and
    // collisions boxes (1 ticked) and the packet rate in ms.
    sys::Hook<void()> updateNetwork;
    sys::Hook<void(TCar &car)> sendCarData;
    sys::Hook<void(TCar &car)> sendCarInfo;
    sys::Hook<int()> onlineQualifying;
    sys::Hook<int()> onlineCollisions;
    sys::Hook<int()> packetSendRate;

    // Names of the hooks still on their stand-ins.
    std::vector<std::string> StandIns() const;
};

// Inline: a computer car asks for its hooks a dozen times and more in every step.
inline CarHooks &GetCarHooks() {
    static CarHooks hooks;
    return hooks;
}
// Every hook back on its stand-in.
void ResetCarHooks();

// Whether cars meet one another: always offline; online only in a race whose lobby has
// collisions ticked. Cars that do not meet pass through each other.
inline bool CarsMeet() {
    CarHooks &hooks = GetCarHooks();
    return hooks.netstatus() == 0 || (hooks.onlineQualifying() == 0 && hooks.onlineCollisions() != 0);
}
