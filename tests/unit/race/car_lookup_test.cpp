// Lookups of particular cars in the session's list and the place texts of the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/car_lookup.h"
#include "unit/car/car_fixture.h"

namespace {

// The tests build a session's car list from short rows and compare the looked-up car by its index
// in that list. The row order is the list order and is independent of the position field, which
// lets a test tell a search by place from a search by index. Controller 1 marks the local player,
// 2 a remote one and 0 a computer car. The lookups read the shared TCar::list and, for replays,
// TCar::replaycarid, so both are set before each call.
struct CarRow {
    int controller;
    int driverId;
    int team;
    int position;
};

class CarLookup : public cartest::CarTest {
protected:
    // The list holds exactly these cars, in this order.
    void MakeCars(const std::vector<CarRow> &rows) {
        // Replaces the list of an earlier case with an empty one, and also creates it where there
        // was none.
        TCar::list.emplace();
        for (const CarRow &row : rows) {
            TCar &car = AddCar(row.controller);
            car.mydriver->id = row.driverId;
            car.mydriver->team = row.team;
            car.position = row.position;
        }
    }
    // Index of the car in the list, -1 for none.
    static int IndexOf(const TCarRef &car) {
        // None has to be told apart first, as the loop below reads a list that may not exist.
        if (!car)
            return -1;
        for (size_t i = 0; i < TCar::list->size(); ++i)
            if ((*TCar::list)[i] == car)
                return static_cast<int>(i);
        // A car outside the list gets its own value, so it can't pass for none in a case that
        // expects -1.
        return -2;
    }
};

TEST_F(CarLookup, EveryLookupAnswersNoneWithoutCars) {
    // The list is optional, so having no list and having one without cars are two states, and each
    // lookup has to cope with both.
    for (const bool listMade : {false, true}) {
        TCar::list.reset();
        if (listMade) {
            MakeCars({{1, 1, 1, 1}});
            TCar::ClearAll();
        }
        SCOPED_TRACE(listMade ? "emptied list" : "no list yet");
        TCar::replaycarid = 1;
        EXPECT_EQ(SelectHumanCar(), nullptr);
        EXPECT_EQ(SelectByDriverId(1), nullptr);
        EXPECT_EQ(SelectReplayCar(), nullptr);
        EXPECT_EQ(GetCarByPosition(1), nullptr);
    }
}

// The local player wins over driver 1 and the leader, wherever it stands in the list. In the
// second case controller 2 is passed over and driver 1 at index 1 is taken; in the third neither
// exists and the car in place 1 is left.
TEST_F(CarLookup, TheHumanCarFallsBackToDriverOneThenTheLeader) {
    const struct Case {
        const char *what;
        std::vector<CarRow> cars;
        int expected;
    } cases[] = {
        {"the player in third place, not the leader", {{0, 4, 1, 1}, {0, 1, 2, 2}, {1, 21, 3, 3}}, 2},
        {"a remote player is not the local one", {{2, 5, 1, 1}, {0, 1, 2, 2}}, 1},
        {"all computer cars without driver 1", {{0, 7, 1, 1}, {0, 9, 2, 2}}, 0},
        {"the first of two local cars", {{0, 1, 1, 1}, {1, 3, 2, 2}, {1, 4, 3, 3}}, 1},
    };
    for (const Case &c : cases) {
        MakeCars(c.cars);
        EXPECT_EQ(IndexOf(SelectHumanCar()), c.expected) << c.what;
    }
}

// The driver id in replaycarid comes first, then the car with controller 1. Unlike the human car's
// lookup it stops there, so the last case yields none although driver 1 is present.
TEST_F(CarLookup, TheReplayCarIsTheFollowedDriverElseTheLocalPlayer) {
    const struct Case {
        const char *what;
        int replaycarid;
        std::vector<CarRow> cars;
        int expected;
    } cases[] = {
        {"followed driver behind the player", 8, {{1, 21, 1, 1}, {0, 8, 2, 2}}, 1},
        {"followed driver has no car", 30, {{0, 8, 1, 1}, {1, 21, 2, 2}}, 1},
        {"no player and no match: none, not driver 1", 30, {{0, 7, 1, 1}, {0, 1, 2, 2}}, -1},
    };
    for (const Case &c : cases) {
        MakeCars(c.cars);
        TCar::replaycarid = c.replaycarid;
        EXPECT_EQ(IndexOf(SelectReplayCar()), c.expected) << c.what;
    }
    MakeCars({{0, 7, 1, 1}, {0, 8, 1, 2}});
    EXPECT_EQ(IndexOf(SelectByDriverId(8)), 1);
    EXPECT_EQ(SelectByDriverId(9), nullptr);
}

TEST_F(CarLookup, PlacesFindTheFirstCarCarryingThem) {
    // Two cars share place 2, and the earlier one at index 1 is the answer. Place 3 is then found
    // at index 3, which shows that the place is compared and not the index.
    MakeCars({{0, 1, 1, 1}, {0, 2, 1, 2}, {0, 3, 2, 2}, {0, 4, 2, 3}});
    const struct {
        int position;
        int expected;
    } cases[] = {{1, 0}, {2, 1}, {3, 3}, {0, -1}, {-1, -1}, {4, -1}, {25, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(IndexOf(GetCarByPosition(c.position)), c.expected) << "place " << c.position;
}

// The answer is the first car in the list with the same team, the asking car included. That is why
// the leading car of a team gets itself back.
TEST_F(CarLookup, ATeamMateIsFoundOnlyFromBehindIt) {
    MakeCars({{0, 1, 1, 1}, {0, 2, 4, 2}, {0, 3, 2, 3}, {0, 4, 3, 4}, {0, 5, 4, 5}});
    const std::vector<TCarRef> &cars = *TCar::list;
    EXPECT_EQ(GetTeamMateCar(*cars[4]), cars[1]) << "place 5 finds its team mate in place 2";
    EXPECT_EQ(GetTeamMateCar(*cars[1]), cars[1]) << "place 2 finds itself";
    // A car made on its own has no driver and so no team to compare.
    TCar driverless;
    EXPECT_EQ(GetTeamMateCar(driverless), nullptr);
}

TEST(PositionText, OnlyTheFirstThreePlacesHaveTheirOwnEndings) {
    const struct {
        int position;
        const char *text;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {0, "0th"},   {4, "4th"},   {11, "11th"},
                 {12, "12th"}, {13, "13th"}, {21, "21th"}, {22, "22th"}, {23, "23th"}, {24, "24th"}};
    for (const auto &c : cases) {
        // The text depends on the position alone, so a bare car outside any list will do.
        TCar car;
        car.position = c.position;
        EXPECT_EQ(GetPositionString(car), c.text);
    }
}

} // namespace
