// The orders of the car list: each comparison key, the stable merge sort they rely on and the
// race order after a step.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "car/replay_frame.h"
#include "config/geometry.h"
#include "race/race_order.h"
#include "unit/car/car_fixture.h"

namespace {

// Only the fields an order reads; a car at racing-line point n stands at x = 100 n, y = 0.
struct CarSpec {
    int laps = 1;
    int line = 1;
    float x = 1000.0f;
    float damage = 0.0f;
    int lapsdown = 0;
    int racetime = 0;
    int bestlap = 0;
    int position = 1;
    int frame = -1; // recorded place of the shown replay frame, -1 for none
    int randno = 500;
    int driverId = 1;
    int serial = 1;
};

class RaceOrder : public cartest::CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        for (int id = 1; id <= 4; ++id)
            track->l_waylines.push_back(TWayLine::Create(id, 0, 0));
        for (int id = 1; id <= 40; ++id)
            track->l_waypoints.push_back(TWayPoint::Create(id, 100 * id, 0));
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
        // As start-up wires it: every step below passes over a list already in order.
        GetCarHooks().inOrder = [](const std::vector<TCarRef> &cars) { return CarsInOrder(cars); };
    }

    TCar &Add(const CarSpec &s) {
        TCar &car = AddCar(0, s.x, 0.0f);
        car.lapscomplete = s.laps;
        car.lastwayline = s.line;
        car.damage = s.damage;
        car.mydriver->iwaslapped = s.lapsdown;
        car.mydriver->lastracetime = s.racetime;
        car.mydriver->id = s.driverId;
        car.bestlaptime = s.bestlap;
        car.position = s.position;
        car.randno = s.randno;
        car.serial = s.serial;
        if (s.frame >= 0) {
            TReplayFrame frame;
            frame.pos = static_cast<std::uint8_t>(s.frame);
            car.l_ReplayFrames = std::make_shared<std::vector<TReplayFrame>>(1, frame);
            car.link_CurrentFrame = 0;
        }
        return car;
    }
    // The driver ids of the list, front first.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const TCarRef &car : *TCar::list)
            ids.push_back(car->mydriver->id);
        return ids;
    }
    static TCar &ById(int id) {
        for (const TCarRef &car : *TCar::list)
            if (car->mydriver->id == id)
                return *car;
        throw std::logic_error("no car of driver " + std::to_string(id));
    }
    static std::vector<int> Places() {
        std::vector<int> places;
        for (const TCarRef &car : *TCar::list)
            places.push_back(car->position);
        return places;
    }
};

TEST_F(RaceOrder, EachKeyDecidesWhichCarGoesFirst) {
    const struct Case {
        const char *what;
        int code;
        CarSpec a, b;
        bool aFirst;
    } cases[] = {
        // Race order.
        {"both on the grid", 4, {.laps = -1}, {.laps = -1}, true},
        {"a car that has started passes one on the grid", 4, {.laps = -1}, {.laps = 0}, false},
        {"a wreck with more laps stays behind", 4, {.laps = 2}, {.laps = 3, .damage = 100}, true},
        {"damage 99.9 is no wreck", 4, {.laps = 2}, {.laps = 3, .damage = 99.9f}, false},
        {"a wreck ahead keeps its place by laps", 4, {.laps = 3, .damage = 100}, {.laps = 2}, true},
        {"more laps first", 4, {.laps = 2}, {.laps = 3}, false},
        {"fewer laps down first", 4, {.lapsdown = 1}, {.lapsdown = 0}, false},
        {"a later checkpoint line first, wherever the car is",
         4,
         {.line = 2, .x = 3000},
         {.line = 3, .x = 1000},
         false},
        {"a line number beyond the track counts as line 1", 4, {.line = 9, .x = 3000}, {.line = 2, .x = 1000}, false},
        {"nearer a later racing-line point first", 4, {.x = 1200}, {.x = 1400}, false},
        {"same point: closer to the following point first", 4, {.x = 1420}, {.x = 1390}, true},
        {"same point, both short of it: closer to the following point first", 4, {.x = 1360}, {.x = 1380}, false},
        {"end of the lap at point 1 beats point 40 in the same stretch",
         4,
         {.line = 4, .x = 100},
         {.line = 4, .x = 4000},
         true},
        {"the same with the cars swapped", 4, {.line = 4, .x = 4000}, {.line = 4, .x = 100}, false},
        {"both at the end of the lap: the second car goes first",
         4,
         {.line = 4, .x = 100},
         {.line = 4, .x = 120},
         false},
        {"point 1 at the start of a lap is not the end", 4, {.line = 1, .x = 100}, {.line = 1, .x = 200}, false},
        {"level on every key: the car made first", 4, {.serial = 2}, {.serial = 1}, false},
        // Result order.
        {"result: more laps first", 3, {.laps = 4, .racetime = 90000}, {.laps = 5, .racetime = 95000}, false},
        {"result: fewer laps down first", 3, {.lapsdown = 2, .racetime = 1}, {.lapsdown = 1, .racetime = 9}, false},
        {"result: the shorter time first", 3, {.racetime = 61000}, {.racetime = 60000}, false},
        {"result: a time beats no time", 3, {.racetime = 0, .position = 1}, {.racetime = 500000, .position = 9}, false},
        {"result: without times the place numbers decide", 3, {.position = 5}, {.position = 3}, false},
        {"result: equal times, the car made first",
         3,
         {.racetime = 60000, .serial = 4},
         {.racetime = 60000, .serial = 3},
         false},
        // Qualifying order.
        {"qualifying: 61,249 beats 61,250", 5, {.bestlap = 61250}, {.bestlap = 61249}, false},
        {"qualifying: no lap behind the slowest lap", 5, {.bestlap = 0}, {.bestlap = 300000}, false},
        {"qualifying: without laps the place numbers decide", 5, {.position = 2}, {.position = 7}, true},
        // Replay order.
        {"replay: a car without a frame goes behind", 6, {.frame = -1}, {.frame = 12}, false},
        {"replay: the frame with a car before one without", 6, {.frame = 12}, {.frame = -1}, true},
        {"replay: the smaller recorded place first", 6, {.frame = 3}, {.frame = 2}, false},
        {"replay: places are unsigned bytes", 6, {.frame = 200}, {.frame = 100}, false},
        {"replay: equal places, the car made first", 6, {.frame = 4, .serial = 1}, {.frame = 4, .serial = 2}, true},
        // Random and driver-id orders.
        {"random: the larger number first", 9, {.randno = 57}, {.randno = 200}, false},
        {"random: equal draws by descending driver id",
         9,
         {.driverId = 3, .serial = 1},
         {.driverId = 14, .serial = 2},
         false},
        {"driver id: the larger id first", 10, {.driverId = 3}, {.driverId = 21}, false},
        {"driver id: equal ids, the car made first", 10, {.serial = 5}, {.serial = 6}, true},
        // Unknown codes.
        {"code 0: the car made first", 0, {.laps = 9, .serial = 2}, {.laps = 1, .serial = 1}, false},
        {"code 7: the car made first", 7, {.bestlap = 1, .serial = 1}, {.bestlap = 9, .serial = 2}, true},
    };
    for (const Case &c : cases) {
        TCar::list.emplace();
        const TCar &a = Add(c.a);
        const TCar &b = Add(c.b);
        TCar::sortby = c.code;
        const int result = CompareCars(a, b);
        EXPECT_EQ(result < 0, c.aFirst) << c.what << " (result " << result << ")";
        EXPECT_NE(result, 0) << c.what;
    }
}

TEST_F(RaceOrder, SortsAreStableAndSetTheCode) {
    const struct Case {
        int code;
        std::vector<CarSpec> cars;
        std::vector<int> ids;
    } cases[] = {
        {10, {{.driverId = 21}, {.driverId = 3}, {.driverId = 14}}, {21, 14, 3}},
        // Equal draws by descending driver id, then the car made first.
        {9,
         {{.randno = 57, .driverId = 1},
          {.randno = 200, .driverId = 2},
          {.randno = 57, .driverId = 9},
          {.randno = 200, .driverId = 4}},
         {4, 2, 9, 1}},
        {0, {{.driverId = 1, .serial = 3}, {.driverId = 2, .serial = 1}, {.driverId = 3, .serial = 2}}, {2, 3, 1}},
        {8, {{.driverId = 1, .serial = 3}, {.driverId = 2, .serial = 1}, {.driverId = 3, .serial = 2}}, {2, 3, 1}},
        // Cars level on every key and made together keep their order.
        {5, {{.driverId = 1, .serial = 0}, {.driverId = 2, .serial = 0}, {.driverId = 3, .serial = 0}}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        TCar::list.emplace();
        for (const CarSpec &s : c.cars)
            Add(s);
        SortCars(c.code);
        EXPECT_EQ(TCar::sortby, c.code);
        EXPECT_EQ(Ids(), c.ids) << "code " << c.code;
    }
    TCar::list.reset();
    SortCars(4); // no list yet: nothing to sort, nothing breaks
    EXPECT_FALSE(TCar::list.has_value());
}

TEST_F(RaceOrder, AfterEachStepTheListStandsInRaceOrderWithPlaces) {
    // Five cars as the grid left them: nobody has crossed the start line.
    for (int id = 1; id <= 5; ++id)
        Add({.laps = -1, .x = 4000.0f - 100.0f * id, .position = id, .driverId = id, .serial = id});
    TCar::UpdatePositionsAll();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5})) << "the grid order stands";

    // Lights out: two cars on their second lap, two on their first, one still behind the line.
    const struct {
        int laps;
        int line;
        float x;
    } race[] = {{0, 2, 1500}, {1, 1, 200}, {0, 3, 2000}, {1, 1, 400}, {-1, 0, 3500}}; // drivers 1..5
    for (const TCarRef &car : *TCar::list) {
        const auto &r = race[car->mydriver->id - 1];
        car->lapscomplete = r.laps;
        car->lastwayline = r.line;
        car->x = r.x;
    }
    TCar::UpdatePositionsAll();
    EXPECT_EQ(TCar::sortby, 4);
    EXPECT_EQ(Ids(), (std::vector<int>{4, 2, 3, 1, 5}));
    EXPECT_EQ(Places(), (std::vector<int>{1, 2, 3, 4, 5}));

    // 2 is wrecked in second place; 3 gets past it on the racing line, then 1 closer to the
    // next point. Rolled on past 1, the wreck still never gains the place back.
    const struct {
        int id;
        int laps;
        float x;
        float damage;
        std::vector<int> ids;
    } steps[] = {{2, 1, 200, 100, {4, 2, 3, 1, 5}},
                 {3, 1, 300, 0, {4, 3, 2, 1, 5}},
                 {1, 1, 240, 0, {4, 3, 1, 2, 5}},
                 {2, 1, 290, 100, {4, 3, 1, 2, 5}}};
    for (const auto &s : steps) {
        TCar &car = ById(s.id);
        car.lapscomplete = s.laps;
        car.lastwayline = 1;
        car.x = s.x;
        car.damage = s.damage;
        TCar::UpdatePositionsAll();
        EXPECT_EQ(Ids(), s.ids) << "driver " << s.id << " to x " << s.x;
    }

    // Qualifying: best laps, untimed cars last in their place order.
    track->racestatus = CRACE_QUALIFYING;
    const int best[] = {0, 61250, 0, 61249, 70000}; // by driver id 1..5
    for (const TCarRef &car : *TCar::list)
        car->bestlaptime = best[car->mydriver->id - 1];
    TCar::UpdatePositionsAll();
    EXPECT_EQ(TCar::sortby, 5);
    EXPECT_EQ(Ids(), (std::vector<int>{4, 2, 5, 3, 1}));
    EXPECT_EQ(Places(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RaceOrder, TwoCarsAtTheEndOfTheLapSwapPlacesEveryStep) {
    Add({.line = 4, .x = 110, .driverId = 1, .serial = 1});
    Add({.line = 4, .x = 90, .driverId = 2, .serial = 2});
    const std::vector<int> steps[] = {{2, 1}, {1, 2}, {2, 1}};
    for (const std::vector<int> &ids : steps) {
        TCar::UpdatePositionsAll();
        EXPECT_EQ(Ids(), ids);
    }
}

TEST_F(RaceOrder, AListFoundInOrderIsOneTheSortLeavesAsItStands) {
    // Fields of six, sorted and then disturbed a little, with every turn of the race order in
    // the mix: cars behind the start line, wrecks, laps down, shared lines and racing-line
    // points, cars at the end of their lap, cars level on every key but their number.
    std::mt19937 random(11);
    const auto pick = [&random](std::initializer_list<int> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(random));
    };
    int found = 0;
    int fields = 0;
    for (int field = 0; field < 2000; ++field) {
        TCar::list->clear();
        // A third of the fields with cars behind the line or wrecked.
        const bool rough = random() % 3 == 0;
        for (int i = 1; i <= 6; ++i) {
            const float x = static_cast<float>(pick({100, 110, 150, 1000, 1010, 1040, 1050, 3990, 4000}));
            Add({.laps = rough ? pick({-1, 1, 2}) : pick({1, 1, 2}),
                 .line = pick({1, 2, 4, 4}),
                 .x = x,
                 .damage = rough ? static_cast<float>(pick({0, 0, 100})) : 0.0f,
                 .lapsdown = pick({0, 0, 0, 0, 0, 1}),
                 .driverId = i,
                 .serial = pick({i, i, i, 1})});
        }
        SortCars(4);
        if (random() % 2 != 0) {
            const size_t at = random() % 5;
            std::swap((*TCar::list)[at], (*TCar::list)[at + 1]);
        }
        ++TCar::sortcount;
        const bool holds = CarsInOrder(*TCar::list);
        const std::vector<int> before = Ids();
        SortCars(4);
        if (holds) {
            ++found;
            EXPECT_EQ(Ids(), before) << "field " << field;
        }
        ++fields;
    }
    // Many fields, sorted, take none of the comparison's one-sided turns and are seen in order.
    EXPECT_GT(found, fields / 8);
    TCar::sortby = 3;
    EXPECT_FALSE(CarsInOrder(*TCar::list)) << "only the race order is looked at";
}

TEST_F(RaceOrder, EverySortMeasuresTheCarsOnTheRacingLineAsItIsNow) {
    // Two cars side by side near point 10: the one nearer point 11 leads.
    Add({.x = 1010, .driverId = 1, .serial = 1});
    Add({.x = 990, .driverId = 2, .serial = 2});
    TCar::UpdatePositionsAll();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
    // The racing line is redrawn to run the other way while the cars stand still.
    for (const TWayPointRef &p : track->l_waypoints)
        p->x = 4100 - p->x;
    TCar::UpdatePositionsAll();
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1})) << "the second sort sees the new line";
    SortCars(4);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1}));
    // A car that moves between two sorts is measured where it is.
    ById(1).x = 900;
    SortCars(4);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
}

TEST_F(RaceOrder, CarsAreMeasuredFromThePointTheTracksOwnSearchFinds) {
    // Racing lines that try a quicker search: points on cell corners, two points level with a
    // car between them, one spot twice, ids out of list order, points off the map and so far
    // beyond it that no grid should hold them.
    struct Point {
        int id, x, y;
    };
    const std::vector<Point> lines[] = {
        {{1, 256, 256}, {2, 512, 256}, {3, 768, 512}, {4, 768, 512}, {5, 1024, 1280}, {6, 3000, 3000}},
        {{3, 1000, 1000}, {1, 1512, 1000}, {2, 2000, 1408}, {7, 2560, 3072}, {5, 1000, 1000}},
        {{1, -320, 192}, {2, 7000, 5600}, {3, 3968, 2944}, {4, -5000000, 0}, {5, 6000000, 128}},
    };
    // What the race order has to find: the track's nearest point, then the distance on to the
    // point after it.
    auto expected = [](const TCar &a, const TCar &b) {
        const WayPointList &points = track->l_waypoints;
        const TWayPointRef nearA = track->GetNearestWaypoint(int(a.x), int(a.y), points);
        const TWayPointRef nearB = track->GetNearestWaypoint(int(b.x), int(b.y), points);
        if (nearA->id != nearB->id)
            return nearA->id > nearB->id;
        const TWayPointRef next = track->GetWayPoint(nearA->id + 1, points);
        const float toA = GetDistance(a.x, a.y, float(next->x), float(next->y));
        const float toB = GetDistance(b.x, b.y, float(next->x), float(next->y));
        return toA != toB ? toA < toB : a.serial < b.serial;
    };
    TCar &a = Add({.driverId = 1, .serial = 1});
    TCar &b = Add({.driverId = 2, .serial = 2});
    for (size_t n = 0; n < std::size(lines); ++n) {
        track->l_waypoints.clear();
        for (const Point &p : lines[n])
            track->l_waypoints.push_back(TWayPoint::Create(p.id, p.x, p.y));
        b.x = float(lines[n][1].x);
        b.y = float(lines[n][1].y);
        SortCars(4);
        int wrong = 0;
        for (int y = -640; y <= 6400; y += 64)
            for (int x = -640; x <= 8320; x += 64) {
                a.x = float(x);
                a.y = float(y);
                if ((CompareCars(a, b) < 0) != expected(a, b) && ++wrong <= 3)
                    ADD_FAILURE() << "line " << n << ": car at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << "line " << n;
    }
}

TEST_F(RaceOrder, TracksWithoutLinesOrRacingLineKeepTheOrder) {
    for (const bool lines : {false, true}) {
        TCar::list.emplace();
        if (!lines)
            track->l_waylines.clear();
        track->l_waypoints.clear();
        Add({.laps = 0, .line = 1, .x = 100, .driverId = 1, .serial = 2});
        Add({.laps = 0, .line = 1, .x = 900, .driverId = 2, .serial = 1});
        TCar::UpdatePositionsAll();
        EXPECT_EQ(Ids(), (std::vector<int>{1, 2})) << (lines ? "no racing line" : "no checkpoint lines");
    }
}

TEST_F(RaceOrder, CarsNumberedFarApartOrAlikeAreOrderedAsCarsNumberedInARow) {
    // Five cars on their first lap, then three steps of them moving; each list of creation
    // numbers must give the orders the numbers 1 to 5 give. Numbers far apart, or shared, leave
    // a car without a place of its own in the sort; a car numbered well past the others, met
    // second in a comparison, makes room for itself while the first car's place is in hand.
    const struct {
        int line;
        float x;
    } steps[][5] = {
        {{1, 1000}, {1, 1500}, {2, 1200}, {1, 1480}, {2, 2500}},
        {{2, 1700}, {1, 1550}, {2, 1300}, {1, 1560}, {2, 2600}},
        {{2, 1710}, {2, 1705}, {3, 1400}, {1, 1590}, {2, 2650}},
    };
    const std::vector<int> serials[] = {
        {1, 2, 3, 4, 5}, {10, 11, 12, 13, 200}, {7000, 3, 900, 2, 260},
        {4, 4, 4, 4, 4}, {9, 8, 7, 6, 5},       {70000, 70001, 5, 6, 7},
    };
    std::vector<std::vector<int>> want;
    for (const std::vector<int> &numbers : serials) {
        TCar::list.emplace();
        for (int id = 1; id <= 5; ++id)
            Add({.laps = 0, .driverId = id, .serial = numbers[static_cast<size_t>(id - 1)]});
        std::vector<std::vector<int>> got;
        for (const auto &step : steps) {
            for (const TCarRef &car : *TCar::list) {
                car->lastwayline = step[car->mydriver->id - 1].line;
                car->x = step[car->mydriver->id - 1].x;
            }
            TCar::UpdatePositionsAll();
            got.push_back(Ids());
        }
        if (want.empty())
            want = got;
        EXPECT_EQ(got, want) << "numbers " << numbers[0] << " " << numbers[1] << " " << numbers[2] << "...";
    }
    EXPECT_EQ(want.back(), (std::vector<int>{3, 5, 1, 2, 4}));
}

TEST_F(RaceOrder, ACheckpointLineCountsAsTheTracksOwnLookupFindsIt) {
    // Line numbers out of order, repeated, below 1, and spread too far for a table of them.
    const std::vector<int> lists[] = {{1, 5, 3, 9}, {-2, 7, 7, 30}, {4, 3, 2, 1}, {1, 9000, 20}};
    TCar &a = Add({.x = 1000, .driverId = 1, .serial = 1});
    TCar &b = Add({.x = 1000, .driverId = 2, .serial = 2});
    for (const std::vector<int> &ids : lists) {
        track->l_waylines.clear();
        for (const int id : ids)
            track->l_waylines.push_back(TWayLine::Create(id, 0, 0));
        SortCars(4);
        std::vector<int> passed;
        for (const int n : {-5, -2, -1, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 20, 21, 29, 30, 31, 4500, 9000, 9001}) {
            a.lastwayline = n;
            for (const int m : ids) {
                b.lastwayline = m;
                const int lineA = track->GetWayLine(n)->id;
                const int lineB = track->GetWayLine(m)->id;
                // Level on the line, the two stand level on the racing line: the first made leads.
                const bool aFirst = lineA != lineB ? lineA > lineB : true;
                if ((CompareCars(a, b) < 0) != aFirst)
                    ADD_FAILURE() << "line " << n << " against " << m << " of " << ids.size() << " lines from "
                                  << ids.front();
            }
        }
    }
}

TEST_F(RaceOrder, CarsAreNumberedInTheOrderTheyAreMade) {
    for (int expected = 1; expected <= 3; ++expected)
        EXPECT_EQ(TCar::CreateReplayCar(0, nullptr)->serial, expected);
    ResetCarState();
    EXPECT_EQ(TCar::CreateReplayCar(0, nullptr)->serial, 1) << "a new run counts from 1 again";
}

} // namespace
