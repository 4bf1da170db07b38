/*
 * Stores the mode settings; a changed start value must also change in ResetGameMode.
 */
#include "career/game_mode.h"

int gQuickRace = 1;
int gMyDriverId = 1;
std::array<int, 25> pointsaward{};
int gNoofWeeks = 20;
int gNoofSeasons = 10;

void ResetGameMode() {
    gQuickRace = 1;
    gMyDriverId = 1;
    pointsaward = {};
    gNoofWeeks = 20;
    gNoofSeasons = 10;
}
