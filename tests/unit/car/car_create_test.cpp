// Making the cars of a session: figures from the standard values, the team and the driver's
// skill; sports cars from the car list; liveries, colours, places and look-ahead circles.
#include <gtest/gtest.h>

#include <string>

#include "car/car_files.h"
#include "car/surroundings/car_sound_player.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "unit/car/car_media_fixture.h"

namespace {

using cartest::CarMediaTest;

// Each test starts with a small car list and a colour table in the sandbox's media folder, makes
// cars through Create or CreateReplayCar, and reads the result back from the end of TCar::list.
// Seat supplies the driver and adds the team row that the figures and livery are worked out from.
// The list, the slot count and the place counters are shared by all cars, so the order of Create
// and ClearAll calls within a test matters.
class CarCreation : public CarMediaTest {
protected:
    // The base set-up comes first because it makes the app/Media/Cars folder and points the game's
    // folders at the sandbox.
    void SetUp() override {
        CarMediaTest::SetUp();
        // The last two lines must match no car: a blank before the semicolon makes it part of a
        // name, and shop_rocket differs in case. If either counted, its 5 points would be added to
        // Shop_Rocket's 3 for handling and the figures below would fail.
        dir_.Write("app/Media/Cars/Cars.ini", "; name,handling,accel,top,hx,hy\r\n"
                                              "Shop_Rocket,3,4.5,6,32,16\r\n"
                                              "Shop_Short,3,3,3\r\n"
                                              "Shop_Twice,1,1,1,10,11\r\n"
                                              "Shop_Twice,1,1,1,20,21\r\n"
                                              " ;Shop_Rocket,5,5,5,1,1\n"
                                              "shop_rocket,5,5,5,1,1");
        // Two lines for car_3 show which one wins, the blank after the comma must survive, and the
        // last line has no comma at all.
        dir_.Write("app/Media/Cars/Colours.ini", "car_3,FF8000\r\n"
                                                 "car_3,1B2A56\r\n"
                                                 "Shop_Rocket, C8322D\r\n"
                                                 "Shop_Short\r\n");
    }
    // Needs a list with at least one car in it. The reference holds until ClearAll lets the car
    // go.
    const TCar &Last() const { return *TCar::list->back(); }
};

TEST_F(CarCreation, ANewCarStartsFromItsConstructionValues) {
    const TCar car;
    EXPECT_EQ(car.lapscomplete, -1);
    EXPECT_EQ(car.lastqualifyinglap, -99);
    EXPECT_EQ(car.lastpitstop, -100000);
    EXPECT_EQ(car.pittimedisplay, -100000);
    EXPECT_EQ(car.limitspeed, 1.0f);
    EXPECT_EQ(car.topspeed, 8.5f);
    for (float v : {car.x, car.y, car.oldx, car.oldy, car.gx, car.gy, car.oldgx, car.oldgy})
        EXPECT_EQ(v, 100.0f);
    EXPECT_FALSE(car.l_particles || car.l_blur) << "the effect pools are made at their first use";
    EXPECT_FALSE(car.l_ReplayFrames) << "creation makes the replay lists, construction does not";
}

// The team's ratings and the skill go in, and the car's figures come out. A rating point is worth
// 0.1 handling, 0.002 acceleration and 0.2 top speed; a skill point 0.01, 0.0001 and 0.005. So a
// top speed rating of -1 with skill 8 gives 9.0 - 0.2 + 0.04 = 8.84.
struct FigureCase {
    const char *what;
    int controller;
    int netstatus;
    float teamHandling, teamAccel, teamTop, skill;
    float handling, accel, topspeed;
};

TEST_F(CarCreation, FiguresComeFromStandardTeamAndSkill) {
    // Standard 2.1, 0.110, 9.0 from the built-in tuning.
    const FigureCase cases[] = {
        {"computer offline", 0, 0, 3, 2, -1, 8, 2.1f + 0.3f + 0.08f, 0.110f + 0.004f + 0.0008f, 9.0f - 0.2f + 0.04f},
        {"player offline: no skill", 1, 0, 3, 2, -1, 8, 2.1f + 0.3f, 0.110f + 0.004f, 9.0f - 0.2f},
        {"remote offline: no skill", 2, 0, 3, 2, -1, 8, 2.1f + 0.3f, 0.110f + 0.004f, 9.0f - 0.2f},
        {"computer online: standard", 0, 1, 3, 2, -1, 8, 2.1f, 0.110f, 9.0f},
        {"player online: standard", 1, 5, 5, 5, 5, 9, 2.1f, 0.110f, 9.0f},
    };
    int id = 1;
    for (const FigureCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Create reads this through the netstatus hook, so it has to be set before the car is
        // made. Both 1 and 5 count as online.
        netstatus = c.netstatus;
        // A fresh team and driver number for each case keeps an earlier case's team row from being
        // picked up.
        TCar::Create(c.controller, Seat(id, c.teamHandling, c.teamAccel, c.teamTop, c.skill, id), "");
        ++id;
        EXPECT_FLOAT_EQ(Last().handling, c.handling);
        EXPECT_FLOAT_EQ(Last().accel, c.accel);
        EXPECT_FLOAT_EQ(Last().topspeed, c.topspeed);
        EXPECT_EQ(Last().startaccel, Last().accel);
        EXPECT_EQ(Last().fuel, 100.0f);
        EXPECT_EQ(Last().tyrewear, 100.0f);
        const CarVoices *voices = FindVoices(Last());
        // Stops the test here, as the next checks look inside the voices.
        ASSERT_TRUE(voices);
        EXPECT_EQ(static_cast<bool>(voices->crash), c.controller == 1) << "crash channel for the player only";
        EXPECT_TRUE(voices->engine);
        EXPECT_TRUE(Last().sportsname.empty());
    }
}

struct SportsCase {
    const char *name;
    float handling, accel, topspeed, startaccel;
};

// The list's points are worth the same as a team's and are held to 5: Shop_Rocket's 6 for top
// speed adds 5 x 0.2 = 1.0. Shop_Twice gets 1 + 1 points, so 0.2 handling, 0.004 acceleration and
// 0.4 top speed.
TEST_F(CarCreation, SportsCarsTakeTheirRatingsFromTheCarList) {
    const SportsCase cases[] = {
        // 6 counts as 5.
        {"Shop_Rocket", 2.1f + 0.3f, 0.110f + 0.009f, 9.0f + 1.0f, 0.110f + 0.009f},
        // No handle fields: the top speed field is empty.
        {"Shop_Short", 2.1f + 0.3f, 0.110f + 0.006f, 9.0f, 0.110f + 0.006f},
        // Listed twice: added twice.
        {"Shop_Twice", 2.1f + 0.2f, 0.110f + 0.004f, 9.0f + 0.4f, 0.110f + 0.004f},
        // Not listed: the standard figures, and no launch acceleration.
        {"Shop_Missing", 2.1f, 0.110f, 9.0f, 0.0f},
    };
    for (const SportsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both controllers must get the same figures, although the seat has a team rated 5
        // throughout and a skill of 9: neither counts towards a sports car, not even for a
        // computer driver.
        for (int controller : {0, 1}) {
            TCar::Create(controller, Seat(controller + 1, 5, 5, 5, 9, 1 + controller), c.name);
            EXPECT_EQ(Last().sportsname, c.name);
            EXPECT_FLOAT_EQ(Last().handling, c.handling);
            EXPECT_FLOAT_EQ(Last().accel, c.accel);
            EXPECT_FLOAT_EQ(Last().topspeed, c.topspeed);
            EXPECT_FLOAT_EQ(Last().startaccel, c.startaccel);
            EXPECT_EQ(Last().livery, 0) << "a sports car is drawn by its name";
        }
    }
}

// Each field but the last needs a comma after it, and whatever is left goes to the last one. In
// "A,3,3,3" the final 3 therefore lands in handley, and the top speed reads as 0. Numbers are read
// as far as they make sense: " 1e1x" gives 10, "abc" gives 0, and 24.9 is cut to 24 for a
// whole-number field.
TEST_F(CarCreation, CarListFieldsReadAsTheFileFormatSays) {
    const struct {
        const char *line;
        const char *name;
        double handling, accel, topspeed;
        int hx, hy;
    } cases[] = {
        {"A,3,4.5,6,32,16", "A", 3, 4.5, 6, 32, 16},
        {"A,3,3,3", "A", 3, 3, 0, 0, 3},
        {"A, 1e1x,-2,abc,24.9,-7", "A", 10, -2, 0, 24, -7},
        {"A B,,,,,", "A B", 0, 0, 0, 0, 0},
        {"", "", 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const CarListLine line = ParseCarListLine(c.line);
        EXPECT_EQ(line.name, c.name);
        EXPECT_DOUBLE_EQ(line.handling, c.handling);
        EXPECT_DOUBLE_EQ(line.accel, c.accel);
        EXPECT_DOUBLE_EQ(line.topspeed, c.topspeed);
        EXPECT_EQ(line.handlex, c.hx);
        EXPECT_EQ(line.handley, c.hy);
    }
    // LF, NUL and the end of the file end lines; CR goes wherever it stands; only a leading ";"
    // makes a remark, and a blank line is data.
    const std::string text("a\r\nb\rc\0;d\n\n ;e\nf", 17);
    // The length is given because the text has a NUL in its middle. It is 17 for 16 characters, so
    // it takes in the literal's own closing NUL, which ends "f" without adding a blank line after
    // it.
    EXPECT_EQ(SplitCarListText(text), (std::vector<std::string>{"a", "bc", "", " ;e", "f"}));
}

// A team car is looked up as car_ and its team number, a sports car by its name.
TEST_F(CarCreation, ColourIsTheLastMatchingLineUnchanged) {
    TCar::Create(0, Seat(3, 0, 0, 0, 5, 5), "");
    EXPECT_EQ(Last().colour, "1B2A56");
    TCar::Create(0, Seat(4, 0, 0, 0, 5, 6), "");
    EXPECT_EQ(Last().colour, "") << "no line for team 4";
    TCar::Create(1, Seat(5, 0, 0, 0, 5, 7), "Shop_Rocket");
    EXPECT_EQ(Last().colour, " C8322D") << "stored as written, blank and all";
    TCar::Create(1, Seat(6, 0, 0, 0, 5, 8), "Shop_Short");
    EXPECT_EQ(Last().colour, "") << "a line without a comma has no key";
}

TEST_F(CarCreation, TheLiveryIsTheDriversSeatInTheTeamAndTheSlotCountsTheSession) {
    // Seat(.., 5) gives team 3 the drivers 5 and 105.
    for (const auto &[id, livery] : {std::pair{5, 1}, {105, 2}, {7, 0}}) {
        SCOPED_TRACE(id);
        auto driver = Seat(3, 0, 0, 0, 5, 5);
        // Changed after Seat has written the team row, so the row still lists 5 and 105. Driver 7
        // is then in neither seat and gets livery 0.
        driver->id = id;
        TCar::Create(0, driver, "");
        EXPECT_EQ(Last().livery, livery);
    }
    auto replayed = Seat(3, 0, 0, 0, 5, 5);
    // The driver's id is still 5, the first seat, so a livery of 2 can come only from this number.
    replayed->drivernumber = 2;
    // This is the fourth car of the session, after the three made above. The slots checked next
    // run from 0 to 3, so replay cars are counted too.
    EXPECT_EQ(TCar::CreateReplayCar(0, replayed)->livery, 2) << "a replay's car: its driver's number";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TCar::list->at(static_cast<size_t>(i))->slot, i);
    TCar::ClearAll();
    TCar::Create(0, replayed, "");
    EXPECT_EQ(Last().slot, 0) << "a new session counts from the first slot";

    // A chosen mod's folder is the cars' folder.
    gModLoc = dir_.MakeDir("user/Mods/Blue") + "/";
    TCar::Create(0, Seat(3, 0, 0, 0, 5, 9), "");
    // The folder is compared as plain text, so the closing slash added above is part of it.
    EXPECT_EQ(TCar::folder, gModLoc);
}

// Two counts run side by side. The place on the map carries on over ClearAll, while the position
// is the car's number in the current list.
TEST_F(CarCreation, PlacesAndPositionsRunOnOverTheRun) {
    for (int i = 0; i < 3; ++i)
        TCar::Create(0, Seat(i + 1, 0, 0, 0, 5, i + 1), "");
    // Places are 40 apart across, and down they alternate between 660 and 600.
    const float expected[][2] = {{10, 660}, {50, 600}, {90, 660}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TCar::list->at(i)->x, expected[i][0]);
        EXPECT_EQ(TCar::list->at(i)->y, expected[i][1]);
        EXPECT_EQ(TCar::list->at(i)->position, i + 1);
    }
    TCar::ClearAll();
    EXPECT_TRUE(TCar::list && TCar::list->empty());
    TCar::CreateReplayCar(0, Seat(7, 0, 0, 0, 5, 7));
    // 100 is the value a car is constructed with, so the place was left untouched.
    EXPECT_EQ(Last().x, 100.0f) << "replay cars take no place";
    EXPECT_FALSE(Last().coll_fleft);
    EXPECT_FALSE(FindVoices(Last())) << "replay cars make no sound";
    TCar::Create(0, Seat(8, 0, 0, 0, 5, 8), "");
    // The fourth place, 90 + 40, although the list was emptied and a replay car was made in
    // between.
    EXPECT_EQ(Last().x, 130.0f) << "the next session goes on from the last place";
    EXPECT_EQ(Last().y, 600.0f);
    // The replay car is first in the new list, so this one is second.
    EXPECT_EQ(Last().position, 2);

    // The counters wrap before the map's right edge.
    for (int i = 0; i < 200; ++i)
        TCar::Create(0, Seat(9, 0, 0, 0, 5, 9), "");
    // Without wrapping, 200 more cars at 40 apart would reach 130 + 8000 = 8130.
    for (const TCarRef &car : *TCar::list)
        EXPECT_LT(car->x, kTrackW * 256.0f);
}

TEST_F(CarCreation, LookAheadCirclesFromTheTuningKeys) {
    // A mod with its own tuning file.
    dir_.Write("user/Mods/Wide/Settings/Engine.ini", "collisioncheckdist_front=7\r\ncollisionangle_front=30\r\n"
                                                     "collisionsize_front=5\r\ncollisioncheckdist_side=2\r\n"
                                                     "collisionangle_side=400\r\ncollisionsize_side=3\r\n"
                                                     "collisioncheckdist_rear=6\r\ncollisionangle_rear=150\r\n"
                                                     "collisionsize_rear=2.5\r\n");
    // Has to be set before the car is made, since its circles are taken from the tuning at
    // creation.
    gModLoc = dir_.Path("user/Mods/Wide/");
    TCar::Create(0, Seat(1, 0, 0, 0, 5, 1), "");
    const TCar &car = Last();
    const struct {
        const TCollCircle *circle;
        float distance, angle, size;
    } cases[] = {
        {car.coll_fleft.get(), 7, -30, 5},     {car.coll_fright.get(), 7, 30, 5},
        {car.coll_left.get(), 2, -360, 3},     {car.coll_right.get(), 2, 360, 3}, // angle held to 0..360
        {car.coll_rleft.get(), 6, -150, 2.5f}, {car.coll_rright.get(), 6, 150, 2.5f},
    };
    // Each pair shares one distance, angle and size, and the left circle has the angle negated. A
    // side angle of 400 is first held to 360, which gives -360 and 360.
    for (const auto &c : cases) {
        ASSERT_NE(c.circle, nullptr);
        EXPECT_EQ(c.circle->distance, c.distance);
        EXPECT_EQ(c.circle->angle, c.angle);
        EXPECT_EQ(c.circle->size, c.size);
    }
}

TEST_F(CarCreation, ClearingASessionLetsEveryCarGo) {
    // Must work with no car made yet, when there is nothing to count or log.
    EXPECT_EQ(TCar::ClearAll(), 0);
    EXPECT_EQ(kvtest::ScopedGameFolders::TakeLog().find("TCar.Clear"), std::string::npos)
        << "nothing to clear before the first car";
    TCar::Create(1, Seat(1, 0, 0, 0, 5, 1), "");
    // A weak pointer does not keep the car alive, so it shows whether anything else still owns it
    // after the clearing. The car is the player's, with sounds attached, and those must not hold
    // on to it either.
    const std::weak_ptr<TCar> made = TCar::list->back();
    TCar::ClearAll();
    EXPECT_NE(kvtest::ScopedGameFolders::TakeLog().find("TCar.Clear"), std::string::npos);
    EXPECT_TRUE(TCar::list->empty());
    EXPECT_TRUE(made.expired());
}

} // namespace
