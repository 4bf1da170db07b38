#pragma once
// What the stages of one car's step share.
#include <cstdint>
#include <memory>
#include <vector>

class TCar;

// The game speed factor: the single-precision 1.6, widened.
inline constexpr double kGameSpeed = static_cast<double>(1.6f);

// The gear a car at this speed is in, 0 standing still; the engine's sound sets it and the
// speedometer reads it.
int GearFor(float speed, float topspeed);
// The player's car: the first with controller 1, else the first of driver 1, else the first;
// none without cars. The engines and crashes are heard from it.
const TCar *HumanCarOfList();
// The cars' turns of a step run between these. Meanwhile no car changes its controller or its
// driver, so HumanCarOfList, asked by every car for its engine and its speed limit, keeps its
// answer until the list is sorted again or gains or loses a car. Outside them it always looks.
void BeginCarTurns();
void EndCarTurns();
// The cars of the step under way, in the order they take their turns (the list as it stood when
// the step began); empty between steps.
const std::vector<std::shared_ptr<TCar>> &CarsTakingTurns();
// How many steps of all cars have begun since the program started; what is cached from the
// track for the cars is checked against it once per step.
uint64_t CarStepCount();
// The computer driver's part of the step: target, mistakes, steering, throttle, braking, speed
// limit and pit decisions. road is the look-ahead verdict, rate the step's turn rate.
void DriveByComputer(TCar &car, int road, float rate);
// Steers the local player's car down the pit lane into its bay.
void PitAutopilot(TCar &car);
