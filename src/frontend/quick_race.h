#pragma once
#include "career/game_mode.h"

// Opens the quick-race database in db, made from the template first when missing; false when
// it could not be made or opened.
bool OpenQuickRaceDatabase();

// Current wiring until the quick-race screens exist: the start screen's quick-race button opens
// the quick-race database (made from the template when missing) and races the first season
// track with the default settings, driven by the database's first driver. Returns 0.
int StartDefaultQuickRace();
