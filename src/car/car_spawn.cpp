#include "car/car_spawn.h"

#include "track/track.h"

namespace {

SpawnPoint next;

// One car's width short of the right edge of the map.
constexpr int kLastSpawnX = kTrackW * 256 - 40;

} // namespace

SpawnPoint TakeSpawnPoint() {
    const SpawnPoint here = next;
    next.x += 40;
    if (next.x > kLastSpawnX)
        next.x = 10;
    next.y = next.y == 600 ? 660 : 600;
    return here;
}

void ResetSpawnPoint() {
    next = SpawnPoint{};
}
