#pragma once
// Tyres and KERS: the sets every car starts a session on, the computer's pick at a pit stop,
// what fitting tyres or KERS adds to a stop, and the KERS charge at each lap start.
class TCar;

// Every car of the list: Hard for the player's driver, Soft or Hard by chance for the others
// (Soft for all of them in qualifying), Wet for everybody in the rain or on a soaked track.
int SetTyresAll();
// A computer car in its bay: wets when rain sets in, slicks when it dries, a fresh set when
// the old one is worn or the car is damaged or low on fuel. Runs on every service step.
int ComChooseTyre(TCar &car);
// Fits a new set of the type (0 soft, 1 hard, 2 wet); the stop lasts the tyre change time.
int ChangeTyre(TCar &car, int type);
// Fits (1) or removes (0) KERS on the driver's car; a change lengthens the stop.
int FitKers(TCar &car, int fit);
// The KERS store refilled at a lap start: full for the player, by difficulty for the others.
int AddKers(TCar &car);
// Milliseconds the crew adds to a tyre or KERS change.
int CrewDelay(const TCar &car);
// Closing the pit or set-up menu: the tyre code (1 keep, 2 hard, 3 soft, 4 wet) and the KERS
// choice. With the KERS option off the menu's choice is none, so a fitted KERS comes off.
void FitPitMenuChoice(TCar &car, int tyreCode, int kers);
