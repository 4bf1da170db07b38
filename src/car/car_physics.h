#pragma once
// What the stages of one car's step share.
class TCar;

// The game speed factor: the single-precision 1.6, widened.
inline constexpr double kGameSpeed = static_cast<double>(1.6f);

// The computer driver's part of the step: target, mistakes, steering, throttle, braking, speed
// limit and pit decisions. road is the look-ahead verdict, rate the step's turn rate.
void DriveByComputer(TCar &car, int road, float rate);
// Steers the local player's car down the pit lane into its bay.
void PitAutopilot(TCar &car);
