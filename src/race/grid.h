#pragma once
// The start of a session: race cars on the grid slots in place order, practice and qualifying
// cars in their pit bays, and everybody's starting fuel.
class TCar;

// Places the cars of the list where the loaded session begins and gives them their fuel.
// Returns 0.
int ResetStartingPositions();

// Whether the track can be raced from a start: it has a grid piece to start from and checkpoint
// lines to count laps by. A track half made in the editor may have neither.
bool TrackHasGridAndLines();
