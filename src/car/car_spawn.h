#pragma once
// Where the next created car first stands. The counters run on over the whole run, across
// sessions, and wrap before they leave the map.

struct SpawnPoint {
    int x = 10;
    int y = 660;
};

// The place for the next car; moves the counters on.
SpawnPoint TakeSpawnPoint();
// Back to the first place of the run.
void ResetSpawnPoint();
