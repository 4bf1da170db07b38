#pragma once
#include "career/game_mode.h"

// The quick-race panel of the start screen: the track files of the user folder and the drivers
// of the quick-race database, and the race on the chosen track as the chosen driver.

// Opens the quick-race database (rebuilt when another program version made it), lists the
// user folder's ".trk" files and the database's drivers, and selects the first of each; every
// waiting GUI event is dropped. False when there is no database to race on (the player has been
// told why): the lists then offer no driver.
bool UpdateQuickRaceTable();
// Races the selected track as the selected driver until the session is over; nothing when no
// track is selected. Returns 0.
int QuickRace();
