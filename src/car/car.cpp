#include "car/car.h"

#include "car/car_sounds_out.h"
#include "car/car_spawn.h"
#include "career/driver.h"
#include "platform/log.h"

std::optional<std::vector<TCarRef>> TCar::list;
int TCar::sortby = 0;
int TCar::serialcount = 0;
unsigned TCar::sortcount = 0;
std::string TCar::folder;
std::string TCar::str_Gear;
std::string TCar::str_Throttle;
std::string TCar::str_Brake;
std::string TCar::str_Kers;
std::string TCar::str_LapTimeText;
std::string TCar::str_BestLapText;
std::string TCar::str_LastLapText;
std::string TCar::str_RecordText;
std::string TCar::str_PositionText;
std::string TCar::str_LapText;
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
    img.reset();
    mydriver.reset();
    l_particles.reset();
    l_blur.reset();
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
    return 0;
}

void ResetCarState() {
    if (TCar::list)
        TCar::ClearAll();
    TCar::list.reset();
    TCar::sortby = 0;
    TCar::serialcount = 0;
    TCar::folder.clear();
    for (std::string *text : {&TCar::str_Gear, &TCar::str_Throttle, &TCar::str_Brake, &TCar::str_Kers,
                              &TCar::str_LapTimeText, &TCar::str_BestLapText, &TCar::str_LastLapText,
                              &TCar::str_RecordText, &TCar::str_PositionText, &TCar::str_LapText})
        text->clear();
    TCar::replaycarid = 0;
    ResetSpawnPoint();
}
