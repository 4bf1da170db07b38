#pragma once
// Switches of what a race frame shows, flipped by the session keys and kept for the whole run.

// 1: the drivers' short names over the cars (always shown online).
extern int OpNames;
// 1: the practice ghost car.
extern int OpGhost;
// Debug: 1 draws the race HUD panels, and 1 draws the placed objects and what comes after them.
extern int gRenderText;
extern int gRenderObjects;

void ResetOverlayFlags();
