#pragma once
// What a driver asks of a car for one step: held or not, as the player's keys and joystick
// give them or a remote player's machine sent them. Filled once before the car's update; the
// car's driving reads the player's wishes from here alone, so the same list of controls drives
// the same race on any machine, with or without a keyboard.
struct CarControls {
    bool left = false;
    bool right = false;
    bool accelerate = false;
    bool brake = false;
    bool kers = false;

    bool operator==(const CarControls &) const = default;
};
