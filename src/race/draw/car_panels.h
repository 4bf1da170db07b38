#pragma once
// The panels drawn for a car in screen pixels, whatever the view scale: the info panel above a
// car, the player's driver order panel at the lower left and the player's speedometer.
#include <string>

class TCar;

// The dashboard's words in the chosen language, looked up at their first use.
struct DashboardLabels {
    std::string gear, throttle, brake, boost;
    bool looked = false;
};
extern DashboardLabels dashboardLabels;

// TCar.DrawMiniInfo: the panel above the car whose screen point is (originX + carX, originY +
// carY). In driving mode it also brings the panel's text line (the car's look's) up to date: the
// race position, or the pit-stop time while the car stands in its bay and for 3.5 s after.
// Returns 0.
int DrawMiniInfo(TCar &car, float originX, float originY, float carX, float carY);
// TCar.DrawDriverOrderPanel: every car of the session in race order, the player's row yellow.
int DrawDriverOrderPanel(const TCar &car);
// TCar.DrawSpeedo: the dashboard at the lower left; nothing for a sports car.
int DrawSpeedo(const TCar &car);

// The dashboard's layout units per screen pixel.
inline constexpr float kSpeedoScale = 0.6666667f;
