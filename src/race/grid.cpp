#include "race/grid.h"

#include <algorithm>
#include <array>
#include <string>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "platform/log.h"
#include "platform/random.h"
#include "race/car_lookup.h"
#include "race/pits.h"
#include "track/tile_geometry.h"
#include "track/track.h"

namespace {

// Tile id -> the grid tile it is (0 for positions 1-4 .. 5), -1 for any other tile.
std::vector<int> GridIndexByTileId(const TTileSet &tiles) {
    std::array<std::string, tilegeo::kGridTileCount> names;
    for (int i = 0; i < tilegeo::kGridTileCount; ++i)
        names[static_cast<size_t>(i)] = tilegeo::GridTileName(i);
    std::vector<int> index(tiles.tracktile_array.size(), -1);
    for (size_t id = 0; id < index.size(); ++id) {
        const auto found = std::find(names.begin(), names.end(), tiles.tracktile_array[id].name);
        if (found != names.end())
            index[id] = static_cast<int>(found - names.begin());
    }
    return index;
}

// Calls place(column, row, rotation, grid index) for every grid tile, column by column.
template <typename Place> void ForEachGridTile(Place place) {
    const std::vector<int> index = GridIndexByTileId(*track->tileset);
    const int columns = std::min(track->trackw, kTrackW);
    const int rows = std::min(track->trackh, kTrackH);
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const TTileData &cell = track->tile_level[1][static_cast<size_t>(column)][static_cast<size_t>(row)];
            if (cell.id < 0 || cell.id >= static_cast<int>(index.size()) || index[static_cast<size_t>(cell.id)] < 0)
                continue;
            place(column, row, cell.rotation, index[static_cast<size_t>(cell.id)]);
        }
}

void PlaceOnSlot(TCar &car, int column, int row, int rotation, int slot) {
    const tilegeo::Spot p = tilegeo::TurnInTile(tilegeo::kGridSlots[static_cast<size_t>(slot)], rotation);
    car.x = static_cast<float>(column * tilegeo::kTileSize + p.x);
    car.y = static_cast<float>(row * tilegeo::kTileSize + p.y);
    car.direction = static_cast<float>(rotation);
    car.placed = true;
    // The computer driver starts from the first point of the racing line.
    car.nextwp.reset();
}

bool PlayersDriver(const TCar &car) {
    return car.mydriver && car.mydriver->id == gMyDriverId;
}

// Practice and qualifying: a short tank for the player's own driver, a fuller one for the rest.
void TrialFuel(TCar &car, bool fuelOn) {
    car.fuel = PlayersDriver(car) ? 10.0f : 30.0f;
    if (!fuelOn)
        car.fuel = 75.0f;
}

// Into the team's bay at once; the pit stop begins there.
TWayPointRef StartInBay(TCar &car) {
    float bayx = car.x;
    float bayy = car.y;
    FindPitBay(car, bayx, bayy, 1);
    car.pitting = 1;
    return track->GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), track->l_pitwaypoints);
}

void RaceFuel(bool fuelOn) {
    for (const TCarRef &car : *TCar::list) {
        if (car->controller == 1)
            car->fuel = 10.0f;
        else if (car->tyretype == 0)
            car->fuel = static_cast<float>(35 + sys::Rand(1, 15));
        else if (car->tyretype == 1 || car->tyretype == 2)
            car->fuel = static_cast<float>(65 + sys::Rand(1, 15));
    }
    if (!fuelOn)
        for (const TCarRef &car : *TCar::list)
            car->fuel = 100.0f;
}

} // namespace

int ResetStartingPositions() {
    sys::LogLine("ResetStartingPositions");
    if (!track || !track->tileset)
        return 0;
    if (!TCar::list)
        return 0;
    CarHooks &hooks = GetCarHooks();
    const bool fuelOn = CurrentCarOptions().fuel != 0;

    if (hooks.netstatus() != 0 && hooks.onlineQualifying() != 0) {
        // Cars do not touch in online qualifying, so all of them can share the pole slot.
        ForEachGridTile([](int column, int row, int rotation, int grid) {
            if (grid != 0)
                return;
            for (const TCarRef &car : *TCar::list) {
                car->fuel = 10.0f;
                PlaceOnSlot(*car, column, row, rotation, 0);
            }
        });
        return 0;
    }

    switch (track->racestatus) {
    case CRACE_PRACTICE: {
        const TCarRef car = SelectHumanCar();
        if (!car)
            return 0;
        TrialFuel(*car, fuelOn);
        car->nextwp = StartInBay(*car);
        return 0;
    }
    case CRACE_QUALIFYING:
        for (const TCarRef &car : *TCar::list) {
            TrialFuel(*car, fuelOn);
            const TWayPointRef nearest = StartInBay(*car);
            // Qualifying cars aim past the nearest pit-lane point, towards the exit.
            car->nextwp = nearest ? track->GetWayPoint(nearest->id + 1, track->l_pitwaypoints) : nullptr;
        }
        return 0;
    default:
        break;
    }

    RaceFuel(fuelOn);
    ForEachGridTile([](int column, int row, int rotation, int grid) {
        for (int slot = 0; slot < 4; ++slot)
            if (const TCarRef car = GetCarByPosition(grid * 4 + slot + 1))
                PlaceOnSlot(*car, column, row, rotation, slot);
    });
    return 0;
}
