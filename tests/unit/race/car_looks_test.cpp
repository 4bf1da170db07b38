// The race drawing's looks of the cars: which picture a car is drawn with and about which handle
// it turns, chosen from what the car model knows of it, and one look kept per car of a session.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/graphics.h"
#include "race/draw/car_looks.h"
#include "unit/car/car_media_fixture.h"

namespace {

class CarLooks : public cartest::CarMediaTest {
protected:
    void SetUp() override {
        CarMediaTest::SetUp();
        ResetCarLooks();
        dir_.Write("app/Media/Cars/Cars.ini", "Shop_Rocket,3,4.5,6,32,16\r\n"
                                              "Shop_Twice,1,1,1,10,11\r\n"
                                              "Shop_Twice,1,1,1,20,21\r\n");
        // Team 3's two liveries told apart by their sizes; the spare sports car by its own.
        const std::string shipped = std::string(KV_SOURCE_DIR) + "/data/Media/Cars/";
        io::CopyFile(shipped + "Car_3a.png", gAppLoc + "Media/Cars/Car_3a.png");
        io::CopyFile(shipped + "Smoke.png", gAppLoc + "Media/Cars/Car_3b.png");
        io::CopyFile(shipped + "sportscar_1.png", gAppLoc + "Media/Cars/sportscar_1.png");
    }
    void TearDown() override {
        ResetCarLooks();
        CarMediaTest::TearDown();
    }
    const TCar &Last() const { return *TCar::list->back(); }
    static int Width(const TCar &car) { return gfx::ImageWidth(LookOf(car).picture); }
};

TEST_F(CarLooks, APictureByTheSportsCarsNameOrTheTeamsLiveryTurnedAboutItsHandle) {
    const struct {
        const char *what;
        int team, driver;
        const char *name;
        int width; // 0: no picture
        float hx, hy;
    } cases[] = {
        {"a sports car: the car list's handle", 3, 5, "Shop_Rocket", 48, 32, 16},
        {"listed twice: the last line's handle", 3, 5, "Shop_Twice", 48, 20, 21},
        {"a sports car without a picture: the spare", 3, 5, "Shop_Missing", 48, 0, 0},
        {"the team's first driver", 3, 5, "", 48, 24, 17},
        {"the team's second driver", 3, 105, "", 32, 24, 17},
        {"a driver without a seat", 3, 7, "", 0, 0, 0},
        {"a team past the twelve", 13, 5, "", 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto driver = Seat(c.team, 0, 0, 0, 5, 5);
        driver->id = c.driver;
        TCar::Create(0, driver, c.name);
        EXPECT_EQ(Width(Last()), c.width);
        if (c.hx != 0 || c.hy != 0) {
            ASSERT_TRUE(LookOf(Last()).picture);
            EXPECT_EQ(LookOf(Last()).picture->HandleX(), c.hx);
            EXPECT_EQ(LookOf(Last()).picture->HandleY(), c.hy);
        }
    }

    // Online every car of a team takes the first livery; the race makes its looks afresh before
    // its first frame. A replay's car takes its driver's.
    auto secondSeat = Seat(3, 0, 0, 0, 5, 5);
    secondSeat->id = 105;
    TCar::Create(0, secondSeat, "");
    TCar &online = *TCar::list->back();
    EXPECT_EQ(Width(online), 32);
    online.livery = 1;
    EXPECT_EQ(Width(online), 32) << "kept until the looks are made again";
    LoadCarLooks();
    EXPECT_EQ(Width(online), 48);
    auto second = Seat(3, 0, 0, 0, 5, 5);
    second->drivernumber = 2;
    EXPECT_EQ(Width(*TCar::CreateReplayCar(0, second)), 32);

    // A chosen mod without the picture leaves the car without one.
    gModLoc = dir_.MakeDir("user/Mods/Blue") + "/";
    TCar::Create(0, Seat(3, 0, 0, 0, 5, 5), "");
    EXPECT_EQ(Width(Last()), 0);
}

TEST_F(CarLooks, EachCarOfASessionKeepsItsOwnLookAndTheNextSessionsCarsGetTheirs) {
    TCar::Create(0, Seat(3, 0, 0, 0, 5, 5), "");
    auto second = Seat(3, 0, 0, 0, 5, 5);
    second->id = 105;
    TCar::Create(0, second, "");
    const TCar &first = *TCar::list->front();
    ASSERT_NE(first.slot, Last().slot);
    LookOf(first).infoText = "1st";
    LookOf(Last()).infoText = "2nd";
    EXPECT_EQ(LookOf(first).infoText, "1st");
    EXPECT_EQ(Width(first), 48);
    EXPECT_EQ(Width(Last()), 32);

    // The next session's first car takes the first slot again, with a look of its own.
    TCar::ClearAll();
    TCar::Create(0, second, "");
    EXPECT_EQ(Last().slot, 0);
    EXPECT_EQ(LookOf(Last()).infoText, "");
    EXPECT_EQ(Width(Last()), 32);
}

} // namespace
