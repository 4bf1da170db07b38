#pragma once
// The start of a session: race cars on the grid slots in place order, practice and qualifying
// cars in their pit bays, and everybody's starting fuel.
class TCar;

// Places the cars of the list where the loaded session begins and gives them their fuel.
// Returns 0.
int ResetStartingPositions();
