#pragma once
// A session on a blank track whose tile set has the track tiles "Track_01.png" .. "Track_30.png"
// (tile id = number - 1), so the grid and garage tiles can be laid on the track layer. The race
// hooks are on their stand-ins but for a counted pit menu and a pit crew the test sets.
#include <gtest/gtest.h>

#include <memory>

#include "career/game_mode.h"
#include "race/race_hooks.h"
#include "track/tile_geometry.h"
#include "unit/car/car_fixture.h"

namespace racetest {

class RaceTest : public cartest::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        ResetRaceHooks();
        auto tiles = std::make_unique<TTileSet>();
        for (int number = 1; number <= 30; ++number) {
            TTile tile;
            tile.id = number - 1;
            tile.name = tilegeo::TileName(number);
            tiles->tracktile_array.push_back(tile);
        }
        const int status = track->racestatus;
        track = TTrack::CreateWithTileSet(std::move(tiles));
        track->racestatus = status;
        track->racestarttime = -100000;
        track->mode = CMODE_DRIVING;
        RaceHooks &race = GetRaceHooks();
        race.openPitMenu = [this] { ++pitMenus; };
        race.pitCrew = [this] { return crew; };
        GetCarHooks().raining = [this] { return raining; };
        gMyDriverId = 21;
    }
    void TearDown() override {
        ResetRaceHooks();
        CarTest::TearDown();
    }

    // Lays the track tile numbered like its picture ("Track_NN.png") on the track layer.
    static void Lay(int number, int column, int row, int rotation) {
        TTileData &cell = track->tile_level[1][static_cast<size_t>(column)][static_cast<size_t>(row)];
        cell.id = tilegeo::TileId(number);
        cell.rotation = rotation;
    }
    // A car of the team's given seat.
    TCar &AddTeamCar(int controller, int team, int seat, float x = 0.0f, float y = 0.0f) {
        TCar &car = AddCar(controller, x, y);
        car.mydriver->team = team;
        car.mydriver->drivernumber = seat;
        return car;
    }

    int pitMenus = 0;
    float crew = 70.0f;
    int raining = 0;
};

} // namespace racetest
