/*
 * Holds the class-wide car state and tears it down at two depths: ClearAll empties the list for
 * another session, while ResetCarState also discards it and rewinds the counters, except
 * sortcount.
 */
#include "car/car.h"

#include "car/car_sounds_out.h"
#include "car/car_spawn.h"
#include "career/driver.h"
#include "platform/log.h"

std::optional<std::vector<TCarRef>> TCar::list;
int TCar::sortby = 0;
int TCar::serialcount = 0;
int TCar::slotcount = 0;
unsigned TCar::sortcount = 0;
std::string TCar::folder;
int TCar::replaycarid = 0;

std::shared_ptr<TCollCircle> TCollCircle::Create(float distance, float angle, float size) {
    auto circle = std::make_shared<TCollCircle>();
    circle->distance = distance;
    circle->angle = angle;
    circle->size = size;
    return circle;
}

TCar::TCar() = default;

int TCar::Clear() {
    mydriver.reset();
    l_particles.reset();
    l_blur.reset();
    // The indices go to -1 along with the emptied frames, so neither points into a cleared vector.
    link_CurrentFrame = -1;
    link_CurrentGhostFrame = -1;
    if (l_ReplayFrames)
        l_ReplayFrames->clear();
    if (l_GhostLap)
        l_GhostLap->clear();
    GetCarSoundsOut().ReleaseVoices(*this);
    return 0;
}

int TCar::ClearAll() {
    if (!list)
        return 0;
    sys::LogLine("TCar.Clear");
    for (const TCarRef &car : *list)
        car->Clear();
    list->clear();
    // Slots restart at 0, but serialcount runs on.
    slotcount = 0;
    return 0;
}

void ResetCarState() {
    // Clearing comes first, since discarding the list alone would not release the cars' voices.
    if (TCar::list)
        TCar::ClearAll();
    TCar::list.reset();
    TCar::sortby = 0;
    TCar::serialcount = 0;
    TCar::slotcount = 0;
    TCar::folder.clear();
    TCar::replaycarid = 0;
    ResetSpawnPoint();
}
