/*
 * Holds the hub's shared view selections, each starting at 1.
 */
#include "career/season/hub_views.h"

int gViewTrack = 1;
int gViewTeam = 1;
int gViewHistory = 1;

void ResetHubViews() {
    gViewTrack = 1;
    gViewTeam = 1;
    gViewHistory = 1;
}
