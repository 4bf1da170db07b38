#include "race/pits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "car/car_physics.h"
#include "career/driver.h"
#include "config/geometry.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/race_hooks.h"
#include "race/race_sounds_out.h"
#include "race/session_over.h"
#include "race/tyres.h"
#include "track/tile_geometry.h"
#include "track/track.h"

namespace {

constexpr float kCaptureDistance = 200.0f;
constexpr float kArrivalDistance = 40.0f;
// After a release the bay leaves the car alone this long, so it can drive out.
constexpr int kRecaptureLock = 10000;

// The player's car last let go from its bay, until it has once been out of the bay's reach: a
// player who sits in the bay after the stop must not be taken in and served again and again.
// The car is known by where it lives and when it was let go, so a car made later in the same
// place (a new session's) is never taken for it.
struct HeldInBay {
    const TCar *car = nullptr;
    int releasedAt = 0;
};
HeldInBay held;

bool StillHeld(const TCar &car) {
    return held.car == &car && held.releasedAt == car.lastpitstop;
}

// The car's spot in its team's garage, in the unturned tile; false for a team without a bay.
bool TeamSpot(const TCar &car, int &garage, tilegeo::Spot &spot) {
    const int team = car.mydriver ? car.mydriver->team : 0;
    if (team < 1 || team > 2 * tilegeo::kGarageTileCount)
        return false;
    garage = (team - 1) / 2;
    spot = tilegeo::kBays[static_cast<size_t>((team - 1) % 2)];
    if (car.mydriver->drivernumber == 2)
        spot.x += tilegeo::kSecondDriverStep;
    return true;
}

// The tile ids whose picture is a garage; a tile set normally has one each. Every computer car
// on its way in asks for its bay in every step, so the tile set is searched by name once and
// the answer kept for as long as the tile list is the same list and the kept ids still bear the
// garage's name. The spare places repeat the first id, so every cell is tested against all
// four without a branch per id.
struct GarageIds {
    const TTile *tiles = nullptr;
    size_t count = 0;
    std::string name;
    std::array<int, 4> ids{};
    size_t found = 0;
};
std::array<GarageIds, tilegeo::kGarageTileCount> gGarageIds;

bool StillNamed(const GarageIds &entry, const std::vector<TTile> &tiles) {
    if (entry.tiles != tiles.data() || entry.count != tiles.size() || entry.found == 0)
        return false;
    for (size_t i = 0; i < entry.found; ++i)
        if (tiles[static_cast<size_t>(entry.ids[i])].name != entry.name)
            return false;
    return true;
}

// Null when the tile set has no garage of that number.
const std::array<int, 4> *GarageTileIds(const TTileSet &set, int garage) {
    GarageIds &entry = gGarageIds[static_cast<size_t>(garage)];
    const std::vector<TTile> &tiles = set.tracktile_array;
    if (StillNamed(entry, tiles))
        return &entry.ids;
    entry = {};
    entry.name = tilegeo::GarageTileName(garage);
    // The names differ mostly in their digits, so those are looked at before the whole name.
    const size_t digit = entry.name.find('.') - 1;
    for (size_t id = 0; id < tiles.size() && entry.found < entry.ids.size(); ++id) {
        const std::string &name = tiles[id].name;
        if (name.size() == entry.name.size() && name[digit] == entry.name[digit] && name == entry.name)
            entry.ids[entry.found++] = static_cast<int>(id);
    }
    if (entry.found == 0)
        return nullptr;
    for (size_t i = entry.found; i < entry.ids.size(); ++i)
        entry.ids[i] = entry.ids[0];
    entry.tiles = tiles.data();
    entry.count = tiles.size();
    return &entry.ids;
}

bool SessionOver(TCar &car) {
    return RaceIsOver(car) != 0;
}

// Snapped, stopped and turned away from the pit-lane entry, so the car drives out forwards.
void HoldInBay(TCar &car, int rotation) {
    car.speed = car.drift = car.steer = car.xvel = car.yvel = 0.0f;
    car.direction = static_cast<float>(180 + rotation);
    if (car.direction > 360.0f)
        car.direction -= 360.0f;
    const TWayPointRef entry = track->GetWayPoint(1, track->l_pitwaypoints);
    if (entry) {
        const float ex = static_cast<float>(entry->x);
        const float ey = static_cast<float>(entry->y);
        switch (rotation) {
        case 0:
            if (ex < car.x) {
                car.direction = 360.0f;
                car.x += 10.0f;
            }
            break;
        case 90:
            if (ey < car.y) {
                car.direction = 90.0f;
                car.y += 10.0f;
            }
            break;
        case 180:
            if (ex > car.x) {
                car.direction = 180.0f;
                car.x -= 10.0f;
            }
            break;
        case 270:
            if (ey > car.y) {
                car.direction = 270.0f;
                car.y -= 10.0f;
            }
            break;
        default:
            break;
        }
    }
    if (car.direction > 360.0f)
        car.direction -= 360.0f;
}

// The fuel level the service fills to.
int FuelTarget(TCar &car) {
    switch (car.controller) {
    case 1:
        return static_cast<int>(track->pitstop_fuel);
    case 0: {
        ComChooseTyre(car);
        int target = 100;
        if (!(car.fuelconsumption < 1.0f)) {
            // The laps still to drive plus one; more than a tank holds is not worth the weight.
            target =
                static_cast<int>(car.fuelconsumption * static_cast<float>(track->totallaps + 1 - car.lapscomplete));
            if (target >= 100)
                target = 65;
        }
        if (track->racestatus == CRACE_QUALIFYING)
            target = 50;
        return target;
    }
    default:
        return 100;
    }
}

void ServiceStep(TCar &car, int rotation, int now) {
    CarHooks &hooks = GetCarHooks();
    const CarOptions options = CurrentCarOptions();
    if (!SessionOver(car))
        car.infoalpha = 5.0f;
    HoldInBay(car, rotation);

    const double rate = car.controller == 1 && hooks.netstatus() == 0 ? 0.15 + GetRaceHooks().pitCrew() / 500.0 : 0.2;
    car.damage = static_cast<float>(car.damage - rate * kGameSpeed);
    if (options.fuel != 0) {
        car.fuel = static_cast<float>(car.fuel + rate * kGameSpeed);
        // A lap with a refuelling says nothing about the car's consumption.
        car.fuellastlap = 0.0f;
    }
    if (car.damage < 0.0f)
        car.damage = 0.0f;

    int target = FuelTarget(car);
    // Never drained below what the car came in with.
    if (static_cast<float>(target) < car.fuel)
        target = static_cast<int>(car.fuel);
    if (car.fuel >= static_cast<float>(target))
        car.fuel = static_cast<float>(target);

    if (!SessionOver(car))
        GetRaceSoundsOut().PitWork(car, options.volumefx);

    const bool menuOpen = track->mode == CMODE_PITSTOP && car.controller == 1;
    const bool fuelled = car.fuel == static_cast<float>(target) || options.fuel == 0;
    if (!menuOpen && car.damage == 0.0f && fuelled && now > car.pitstop + car.minimumpit && !SessionOver(car)) {
        sys::LogLine("Exit pit bay");
        car.pitstop = 0;
        car.steer = car.speed = car.drift = 0.0f;
        car.lastpitstop = now;
        if (car.controller == 1)
            held = {&car, now};
    }
}

} // namespace

int FindPitBay(TCar &car, float &bayx, float &bayy, int direct) {
    if (!track || !track->tileset)
        return 0;
    CarHooks &hooks = GetCarHooks();
    if (car.controller == 1 && !SessionOver(car))
        car.pitting = 0;
    int garage = 0;
    tilegeo::Spot spot;
    if (!TeamSpot(car, garage, spot))
        return 0;
    const std::array<int, 4> *ids = GarageTileIds(*track->tileset, garage);
    if (!ids)
        return 0;
    const std::array<int, 4> &garageIds = *ids;
    const int g0 = garageIds[0], g1 = garageIds[1], g2 = garageIds[2], g3 = garageIds[3];
    auto isGarage = [g0, g1, g2, g3](int id) { return (id == g0) | (id == g1) | (id == g2) | (id == g3); };

    const int now = hooks.gameClock();
    // A computer car drives off by itself, and a finished car is taken in to park whatever it
    // did before.
    const bool mayRecapture = car.controller != 1 || !StillHeld(car) || SessionOver(car);
    bool inReach = false;
    const int columns = std::min(track->trackw, kTrackW);
    const int rows = std::min(track->trackh, kTrackH);
    // Away from a pit start only a bay within the capture distance does anything, and a bay lies
    // inside its tile, so the walk passes over the columns and rows of tiles out of that reach.
    // It measures from where the car is now: arriving in a bay moves it.
    auto outOfReach = [direct](float at, int cell) {
        const double from = static_cast<double>(cell) * tilegeo::kTileSize;
        return direct == 0 &&
               (at + double(kCaptureDistance) <= from || at - double(kCaptureDistance) >= from + tilegeo::kTileSize);
    };
    // The walk starts at the first cell that can be in reach and stops past the last, and
    // tests each cell between as before. The end is worked out again after every cell, as an
    // arrival moves the car; the cells before the start are passed before anything moves it.
    // A place that is no number leaves every cell in reach, as the test does.
    auto firstInReach = [direct](float at, int cells) {
        if (direct != 0 || std::isnan(at))
            return 0;
        const double first =
            std::floor((double(at) - double(kCaptureDistance) - tilegeo::kTileSize) / tilegeo::kTileSize);
        return static_cast<int>(std::clamp(first, 0.0, static_cast<double>(std::max(cells, 0))));
    };
    auto endOfReach = [direct](float at, int cells) {
        if (direct != 0 || std::isnan(at))
            return cells;
        const double end = std::floor((double(at) + double(kCaptureDistance)) / tilegeo::kTileSize) + 1.0;
        return static_cast<int>(std::clamp(end, 0.0, static_cast<double>(std::max(cells, 0))));
    };
    // The end only changes when the car does, so it is worked out again only then: the same
    // place (bit for bit) gives the same end.
    struct KnownEnd {
        std::uint32_t at = 0;
        int end = 0;
        bool known = false;
    };
    KnownEnd columnEnd, rowEnd;
    auto endFor = [&endOfReach](KnownEnd &known, float at, int cells) {
        const auto bits = std::bit_cast<std::uint32_t>(at);
        if (!known.known || known.at != bits)
            known = {bits, endOfReach(at, cells), true};
        return known.end;
    };
    for (int column = firstInReach(car.x, columns); column < endFor(columnEnd, car.x, columns); ++column) {
        if (outOfReach(car.x, column))
            continue;
        const auto &cells = track->tile_level[1][static_cast<size_t>(column)];
        for (int row = firstInReach(car.y, rows); row < endFor(rowEnd, car.y, rows); ++row) {
            if (outOfReach(car.y, row))
                continue;
            const TTileData &cell = cells[static_cast<size_t>(row)];
            if (!isGarage(cell.id))
                continue;
            const tilegeo::Spot turned = tilegeo::TurnInTile(spot, cell.rotation);
            const float px = static_cast<float>(column * tilegeo::kTileSize + turned.x);
            const float py = static_cast<float>(row * tilegeo::kTileSize + turned.y);
            const float distance = GetDistance(car.x, car.y, px, py);
            inReach = inReach || distance < kCaptureDistance;
            if (direct == 0 && !(distance < kCaptureDistance && now > car.lastpitstop + kRecaptureLock && mayRecapture))
                continue;
            if (car.controller == 1)
                car.pitting = 1;
            bayx = px;
            bayy = py;
            if (direct == 0 && !(distance < kArrivalDistance))
                continue;
            car.x = px;
            car.y = py;
            car.direction = static_cast<float>(cell.rotation + 180);
            if (car.pitstop == 0) {
                sys::LogLine("Enter pit bay");
                car.minimumpit = 1000 + sys::Rand(1, 100);
                if (car.controller == 1 && !SessionOver(car))
                    GetRaceHooks().openPitMenu();
                car.pitstop = now + 1;
                continue;
            }
            ServiceStep(car, cell.rotation, now);
        }
    }
    // Cells left out of the walk are out of reach too: their bays lie inside them.
    if (!inReach && StillHeld(car))
        held = {};
    return 0;
}
