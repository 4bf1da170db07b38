// The session weather: the start from each climate under a seeded clock, the cloud drift, rain
// starting and stopping with its fades, wetness rising and drying, and the host's weather on a
// client.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/display.h"
#include "config/hidden_settings.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/session/session_hooks.h"
#include "race/session/weather.h"
#include "unit/car/car_media_fixture.h"

namespace {

// Runs the weather on two clocks: the game clock, which Steps moves, and the millisecond clock,
// which some tests replace to fix the seed.
class Weather : public cartest::CarMediaTest {
protected:
    // The base comes first because the track is needed below, and the hooks are reset before the
    // test's own are put in. They capture this fixture, so they must not outlive it.
    void SetUp() override {
        CarMediaTest::SetUp();
        ResetSessionHooks();
        ResetWeatherState();
        // Reads the field when it is called, so a test can become the host after SetUp has run.
        GetSessionHooks().hosting = [this] { return hosting; };
        // Keeps the game time with the level, so that a test can check the gap between two
        // messages.
        GetSessionHooks().sendWeatherData = [this](int cloud, int, int, float) { sent.push_back({clock, cloud}); };
        track->totallaps = 5;
    }
    // The hooks go before the base is torn down, as they still point into this object.
    void TearDown() override {
        gDebugMode = 0;
        ResetWeatherState();
        ResetSessionHooks();
        CarMediaTest::TearDown();
    }

    // Steps of 25 ms of game clock.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            clock += 25;
            weather.Update();
        }
    }

    TWeather weather;
    int hosting = 0;
    struct Sent {
        int at;
        int cloud;
    };
    std::vector<Sent> sent;
};

TEST_F(Weather, EachClimateStartsFromItsOwnOdds) {
    struct Case {
        int climate;
        int rainyMin, rainyMax; // rainy starts out of 3000 seeds
        int lowest, highest;    // the starting levels seen
    };
    // Rain possible: 1 in 3, then 1..200 (101/600 rain); unlikely: 1 in 5, then 1..100 (1/500);
    // sunny: always 1.
    const Case cases[] = {{1, 420, 590, 1, 200}, {2, 0, 20, 1, 100}, {3, 0, 0, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.climate);
        sys::ManualClock millis;
        // Both start values lie outside the range of the levels, so the first seed replaces them.
        int rainy = 0, lowest = 1000, highest = -1000;
        for (int seed = 0; seed < 3000; ++seed) {
            // Spreads the seeds over the millisecond clock; the largest, 2999 * 7919, is about
            // 23.7 million and fits an int.
            millis.Set(seed * 7919);
            // One weather object serves the whole loop, so a dry start after a rainy one also
            // shows that the rain values were cleared.
            weather.SetUpWeather(c.climate);
            EXPECT_EQ(weather.weatherType, c.climate);
            lowest = std::min(lowest, weather.cloud);
            highest = std::max(highest, weather.cloud);
            const bool rain = weather.cloud >= 100;
            rainy += rain ? 1 : 0;
            // A session that starts in rain starts in full rain on a half-wet track.
            EXPECT_EQ(weather.doingweather, rain ? 1 : 0);
            EXPECT_EQ(weather.volRain, rain ? 1.0f : 0.0f);
            EXPECT_EQ(weather.alphaRain, rain ? 0.5f : 0.0f);
            EXPECT_EQ(weather.wetness, rain ? 0.5f : 0.0f);
        }
        // The odds predict 3000 * 101 / 600 = 505 rainy starts for climate 1 and 3000 / 500 = 6
        // for climate 2. The bounds leave room around these for the luck of the seeds.
        EXPECT_GE(rainy, c.rainyMin);
        EXPECT_LE(rainy, c.rainyMax);
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_LE(highest, c.highest);
    }
}

TEST_F(Weather, TheSameClockGivesTheSameWeather) {
    sys::ManualClock millis(123456);
    std::vector<int> levels;
    // Both runs begin with a new object, reset state and the same two clocks, since anything left
    // over from the first would make the comparison meaningless.
    for (int run = 0; run < 2; ++run) {
        weather = TWeather();
        ResetWeatherState();
        millis.Set(123456);
        clock = 100000;
        weather.SetUpWeather(1);
        // A short race brings frequent changes of direction, so the 120 seconds contain many
        // random draws that have to agree.
        track->totallaps = 1;
        Steps(40 * 120);
        levels.push_back(weather.cloud);
        levels.push_back(weather.cloudinc);
    }
    EXPECT_EQ(levels[0], levels[2]);
    EXPECT_EQ(levels[1], levels[3]);
}

TEST_F(Weather, AnUnknownClimateKeepsTheLastSessionsSky) {
    weather.cloud = 150;
    weather.cloudinc = -1;
    // Climate 0 sets no new level, but the rain flag is still worked out from the old one: 150 is
    // at least 100.
    weather.SetUpWeather(0);
    EXPECT_EQ(weather.cloud, 150);
    EXPECT_EQ(weather.cloudinc, -1);
    EXPECT_EQ(weather.doingweather, 1);
    // Its drift still runs.
    Steps(42);
    EXPECT_EQ(weather.cloud, 149);
}

TEST_F(Weather, SunnySkiesClearAtTheFirstStepAndStayClearThroughTheDebugKeys) {
    gDebugMode = 1;
    weather.SetUpWeather(3);
    EXPECT_EQ(weather.cloud, 1);
    input::TestFeed().KeyPress(VKEY_LCONTROL);
    // With Control this key toggles the rain under the unlikely climate, as a later test shows;
    // under a sunny sky it must change nothing.
    input::TestFeed().KeyPress(82);
    Steps(1);
    EXPECT_EQ(weather.cloud, 0);
    EXPECT_EQ(weather.cloudinc, 0);
    EXPECT_EQ(weather.doingweather, 0);
    Steps(40 * 30);
    EXPECT_EQ(weather.cloud, 0);
}

TEST_F(Weather, TheCloudMovesAtMostOncePerSecondAndRainsFromAHundred) {
    weather.weatherType = 1;
    weather.cloud = 97;
    weather.cloudinc = 1;
    track->totallaps = 100000; // practically never a new direction
    Steps(1);                  // the first step starts the drift timer
    std::vector<int> levels;
    for (int second = 0; second < 4; ++second) {
        // 41 steps are 1025 ms, just past the one second limit, so each round allows one move.
        Steps(41);
        levels.push_back(weather.cloud);
        EXPECT_EQ(weather.doingweather, weather.cloud >= 100 ? 1 : 0);
    }
    EXPECT_EQ(levels, (std::vector<int>{98, 99, 100, 101}));
    EXPECT_EQ(weather.doingweather, 1);
}

TEST_F(Weather, NoNewDirectionWhileTheRainSoundFades) {
    struct Case {
        const char *what;
        float volume;
        bool mayTurn;
    };
    const Case cases[] = {{"fading", 0.5f, false}, {"steady", 1.0f, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetWeatherState();
        weather = TWeather();
        weather.weatherType = 1;
        weather.cloud = 150;
        // Starting from no drift, a value other than 0 can only come from a new direction.
        weather.cloudinc = 0;
        weather.volRain = c.volume;
        track->totallaps = 1; // a new direction one second in three
        // Keep the sound where it is by stepping only the drift's seconds: the fade moves it by
        // 0.0002 a step, far from 0 or 1 over this run.
        bool turned = false;
        // 2400 steps raise the fading sound by at most 2400 * 0.0002 = 0.48, from 0.5 to 0.98, so
        // it is still short of 1 at the end. The steady case stops as soon as the direction has
        // changed.
        for (int i = 0; i < 40 * 60 && !turned; ++i) {
            Steps(1);
            turned = weather.cloudinc != 0;
            if (c.volume == 1.0f)
                weather.volRain = 1.0f;
        }
        EXPECT_EQ(turned, c.mayTurn);
    }
}

TEST_F(Weather, DropsAreSweptByTheCamerasLastStepTimesThePlayersSpeed) {
    screenW = 800;
    screenH = 600;
    struct Case {
        const char *what;
        std::vector<std::pair<int, float>> cars; // controller and speed, in list order
        float speed;                             // the speed that sweeps the drops
    } cases[] = {
        {"the player's car", {{0, 5.0f}, {1, 2.0f}}, 2.0f},
        {"no player: driver 1's car", {{0, 3.0f}, {2, 7.0f}}, 3.0f},
        {"no player, driver 1 elsewhere: the first car", {{2, 4.0f}, {0, 6.0f}}, 4.0f},
        {"no car", {}, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the whole list, so the row without cars runs with no list at all.
        TCar::list.reset();
        for (const auto &[controller, speed] : c.cars)
            AddCar(controller).speed = speed;
        // Renumbering the front car's driver leaves the list without a driver 1, so the choice
        // falls to the first car.
        if (c.what == std::string("no player, driver 1 elsewhere: the first car"))
            TCar::list->front()->mydriver->id = 9;
        weather.cloud = 150;
        weather.starfield.stars.assign(1, TStar::Create(400, 300));
        TStar &drop = weather.starfield.stars.front();
        // A drop at x and y 0 projects to the centre, (400, 300), whatever its depth, so what
        // remains is the sweep alone.
        drop.x = 0.0f;
        drop.y = 0.0f;
        drop.z = 100.0f;
        // The camera moved 6 px right and 2 px up over the last step; its origin is kept as it
        // was before that step, whatever the weather kept of its own.
        oldoriginx = 4.0f;
        originx = 10.0f;
        oldoriginy = 2.0f;
        originy = 0.0f;
        Steps(1);
        // The camera's step is 10 - 4 = 6 across and 0 - 2 = -2 down. At speed 2 the drop lands at
        // 400 + 6 * 2 * 3 = 436 and 300 - 2 * 2 * 3 = 288.
        EXPECT_FLOAT_EQ(drop.sx, 400.0f + 6.0f * c.speed * 3.0f);
        EXPECT_FLOAT_EQ(drop.sy, 300.0f - 2.0f * c.speed * 3.0f);
    }
    originx = originy = oldoriginx = oldoriginy = 0.0f;
}

TEST_F(Weather, RainWetsTheTrackAndFadesInThenDriesAndFadesOut) {
    weather.weatherType = 1;
    weather.cloud = 150;
    track->totallaps = 100000;
    weather.starfield.stars.assign(3, TStar::Create(400, 300));
    Steps(100);
    EXPECT_NEAR(weather.wetness, 100 * 0.0005f, 1e-4f);
    EXPECT_NEAR(weather.volRain, 100 * 0.0002f, 1e-4f);
    EXPECT_NEAR(weather.alphaRain, 100 * 0.0002f, 1e-4f);
    // Enough steps to reach the caps: wetness needs 2000 from dry, the picture 2500 and the sound
    // 5000, and 5300 have run by now. The values stop at the caps, so they can be compared
    // exactly.
    Steps(40 * 130);
    EXPECT_EQ(weather.wetness, 1.0f);
    EXPECT_EQ(weather.volRain, 1.0f);
    EXPECT_EQ(weather.alphaRain, 0.5f);

    weather.cloud = 0;
    Steps(100);
    EXPECT_EQ(weather.doingweather, 0);
    EXPECT_NEAR(weather.wetness, 1.0f - 100 * 0.00015f, 1e-4f);
    EXPECT_NEAR(weather.alphaRain, 0.5f - 100 * 0.0002f, 1e-4f);
    // Drying is the slowest, with 1 / 0.00015 or about 6667 steps; 6900 have run since the cloud
    // cleared.
    Steps(40 * 170);
    EXPECT_EQ(weather.wetness, 0.0f);
    EXPECT_EQ(weather.volRain, 0.0f);
    EXPECT_EQ(weather.alphaRain, 0.0f);
    // Once invisible the drops stop where they are.
    const TStar before = weather.starfield.stars.front();
    Steps(10);
    EXPECT_EQ(weather.starfield.stars.front().z, before.z);
    EXPECT_EQ(weather.starfield.stars.front().sx, before.sx);
}

TEST_F(Weather, TheLevelStaysInItsRangeWhateverPushesIt) {
    gDebugMode = 1;
    weather.weatherType = 1;
    track->totallaps = 100000;
    // 250 and -70 begin outside the range of -50 to 200, while 199 and -50 begin at its edges. The
    // key pushes outward from there, and one step has to bring or keep the level inside.
    for (const int start : {250, 199, -70, -50}) {
        SCOPED_TRACE(start);
        weather.cloud = start;
        weather.cloudinc = 0;
        const int key = start > 0 ? VKEY_ADD : VKEY_SUBTRACT;
        input::TestFeed().KeyPress(key);
        Steps(1);
        input::TestFeed().KeyRelease(key);
        EXPECT_GE(weather.cloud, -50);
        EXPECT_LE(weather.cloud, 200);
    }
}

TEST_F(Weather, TheDebugToggleStartsOrStopsRainOnADryTrack) {
    gDebugMode = 1;
    weather.weatherType = 2;
    track->totallaps = 100000;
    weather.cloud = 20;
    weather.wetness = 0.3f;
    input::TestFeed().KeyPress(VKEY_LCONTROL);
    input::TestFeed().KeyPress(82);
    Steps(1);
    EXPECT_EQ(weather.cloud, 100);
    EXPECT_EQ(weather.cloudinc, 1);
    EXPECT_EQ(weather.doingweather, 1);
    // The old wetness of 0.3 is dropped when the rain is switched on, and the same step then adds
    // the first 0.0005.
    EXPECT_NEAR(weather.wetness, 0.0005f, 1e-6f);
    // The key is let go and pressed again, with Control still held, so that the second press
    // counts as a new one.
    input::TestFeed().KeyRelease(82);
    input::TestFeed().KeyPress(82);
    Steps(1);
    EXPECT_EQ(weather.cloud, 0);
    EXPECT_EQ(weather.cloudinc, 0);
    EXPECT_EQ(weather.wetness, 0.0f);
}

TEST_F(Weather, TheHostSendsAChangedLevelAtMostOncePerSecond) {
    hosting = 1;
    netstatus = 5;
    weather.weatherType = 1;
    weather.cloud = 50;
    weather.cloudinc = 1;
    track->totallaps = 100000;
    // Ten seconds move the level by about nine from 50, well below the 100 where rain would begin.
    Steps(40 * 10);
    ASSERT_FALSE(sent.empty());
    for (size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GT(sent[i].at - sent[i - 1].at, 1000);
        EXPECT_NE(sent[i].cloud, sent[i - 1].cloud);
    }
    // A level that stands still is not sent again.
    weather.cloudinc = 0;
    const size_t before = sent.size();
    Steps(40 * 5);
    // One more message is allowed because the last change may still have been waiting for its
    // second to pass when the drift was stopped.
    EXPECT_LE(sent.size(), before + 1);
}

TEST_F(Weather, AClientFollowsTheHostAndChecksWhatArrives) {
    netstatus = 5;
    weather.weatherType = 1;
    weather.cloud = 50;
    weather.cloudinc = 1;
    Steps(40 * 10);
    EXPECT_EQ(weather.cloud, 50) << "a client never moves the level by itself";

    struct Case {
        const char *what;
        WeatherData data;
        int cloud, cloudinc, doing;
        float wetness;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The limits are -50 to 200 for the level, -1 to 1 for the drift, 0 or 1 for the rain flag and
    // 0 to 1 for wetness. The flag comes from the message and not from the level: the second row
    // ends at 200 with the flag at 0.
    const Case cases[] = {
        {"in range", {120, -1, 1, 0.25f}, 120, -1, 1, 0.25f},
        {"out of range", {9999, 7, -3, 4.0f}, 200, 1, 0, 1.0f},
        {"below range", {-9999, -7, 9, -1.0f}, -50, -1, 1, 0.0f},
        {"not a number", {10, 0, 0, nan}, 10, 0, 0, 0.4f},
        {"infinite", {10, 0, 0, -inf}, 10, 0, 0, 0.4f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The value that has to survive when the message's wetness is not a finite number; the
        // rest of such a message is still taken.
        weather.wetness = 0.4f;
        weather.ApplyHostData(c.data, false);
        EXPECT_EQ(weather.cloud, c.cloud);
        EXPECT_EQ(weather.cloudinc, c.cloudinc);
        EXPECT_EQ(weather.doingweather, c.doing);
        EXPECT_EQ(weather.wetness, c.wetness);
    }
    // A weather message on a wet track brings the rain in at once.
    weather.volRain = weather.alphaRain = 0.1f;
    weather.ApplyHostData({150, 0, 1, 0.6f}, true);
    EXPECT_EQ(weather.volRain, 0.5f);
    EXPECT_EQ(weather.alphaRain, 0.5f);
}

TEST_F(Weather, StoppingDriesTheTrackAndKeepsTheSky) {
    weather.cloud = 150;
    weather.cloudinc = 1;
    weather.doingweather = 1;
    weather.wetness = 0.8f;
    weather.volRain = 1.0f;
    weather.alphaRain = 0.5f;
    // The level and drift are left alone, and a next session with an unknown climate would go on
    // from them.
    weather.StopWeather();
    EXPECT_EQ(weather.wetness, 0.0f);
    EXPECT_EQ(weather.volRain, 0.0f);
    EXPECT_EQ(weather.alphaRain, 0.0f);
    EXPECT_EQ(weather.cloud, 150);
    EXPECT_EQ(weather.cloudinc, 1);
}

} // namespace
