// Every car's engine: gear by share of top speed, rate by revs, the clips at gear changes and on
// the grid, the volume by distance from the player's car, and the pause.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "car/surroundings/car_sound_player.h"
#include "car/surroundings/car_sounds.h"
#include "car/surroundings/engine_sound.h"
#include "config/tuning.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "unit/car/car_media_fixture.h"

namespace {

using cartest::CarMediaTest;

// A clip long enough to be still playing when the test looks.
audio::SoundRef LongClip() {
    return audio::CreateSound(std::vector<short>(44100 * 30), 1, 44100);
}

class EngineSound : public CarMediaTest {
protected:
    void SetUp() override {
        CarMediaTest::SetUp();
        audio::InitSilentForTests();
        SeedEngineSound(3);
    }
    void TearDown() override {
        for (audio::SoundRef *sound : {&snd_EngineGear, &snd_EngineTopSpeed, &snd_EngineSports, &snd_Rev1})
            sound->reset();
        CSOUND_F1ENGINE = 1;
        CarMediaTest::TearDown();
        audio::Shutdown();
    }
};

TEST_F(EngineSound, TheGearFollowsTheShareOfTopSpeed) {
    const struct {
        float share;
        int gear;
    } cases[] = {
        {-0.5f, 0}, {0.0f, 0}, {0.001f, 1}, {0.2f, 1}, {0.21f, 2}, {0.4f, 2},  {0.41f, 3}, {0.6f, 3},
        {0.65f, 4}, {0.7f, 4}, {0.75f, 5},  {0.8f, 5}, {0.82f, 6}, {0.85f, 6}, {0.86f, 7}, {1.05f, 7},
    };
    TCar &car = AddCar(0);
    car.topspeed = 10.0f;
    for (const auto &c : cases) {
        car.speed = c.share * car.topspeed;
        DoEngineSound(car, 1.0f);
        EXPECT_EQ(car.gear, c.gear) << c.share;
    }
}

TEST_F(EngineSound, InARunningSessionTheRateFollowsTheRevs) {
    const struct {
        const char *what;
        float share;
        float revs;
        float rateLow, rateHigh; // the channel's rate lies in [low, high]
    } cases[] = {
        {"full speed", 1.0f, 1.1f, 1.1f, 1.1f},
        {"half speed", 0.5f, 0.6f, 0.6f, 0.6f},
        {"reversing at a tenth", -0.1f, 0.2f, 0.2f, 0.2f},
        {"standing idles with a waver", 0.0f, 0.1f, 0.55f, 0.65f},
    };
    for (const auto &c : cases) {
        ResetCarState();
        TCar &car = AddCar(0);
        car.speed = c.share * car.topspeed;
        std::set<float> rates;
        for (int step = 0; step < 20; ++step) {
            DoEngineSound(car, 1.0f);
            rates.insert(audio::ChannelRate(VoicesOf(car).engine));
        }
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(car.revs, c.revs);
        EXPECT_GE(*rates.begin(), c.rateLow - 1e-6f);
        EXPECT_LE(*rates.rbegin(), c.rateHigh + 1e-6f);
        EXPECT_EQ(rates.size() > 1, c.rateLow != c.rateHigh) << "the idle rate is drawn anew every step";
    }
}

TEST_F(EngineSound, AGearChangePlaysTheGearClipAndSportsCarsTheirOwnClip) {
    const struct {
        const char *what;
        int f1engine;
        const char *sportsname;
        bool gearClip; // which of the two long clips is loaded
    } cases[] = {
        {"racing car", 1, "", true},
        {"sports car", 1, "Roadster", false},
        {"every car with the single engine clip", 0, "", false},
    };
    for (const auto &c : cases) {
        ResetCarState();
        CSOUND_F1ENGINE = c.f1engine;
        snd_EngineGear = c.gearClip ? LongClip() : nullptr;
        snd_EngineSports = c.gearClip ? nullptr : LongClip();
        TCar &car = AddCar(0);
        car.sportsname = c.sportsname;
        car.speed = 0.5f * car.topspeed;
        DoEngineSound(car, 1.0f);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(car.gear, 3);
        EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(car).engine));
    }
    // A racing car with only the gear clip loaded: the running clip (none) follows only once the
    // gear clip has given way; holding the gear keeps it.
    ResetCarState();
    CSOUND_F1ENGINE = 1;
    snd_EngineGear = LongClip();
    snd_EngineSports = LongClip();
    TCar &car = AddCar(0);
    car.speed = 0.5f * car.topspeed;
    DoEngineSound(car, 1.0f);
    DoEngineSound(car, 1.0f);
    EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(car).engine));
}

TEST_F(EngineSound, AnEngineWhoseClipIsReleasedMidRaceFallsSilentAtItsNextGear) {
    snd_EngineTopSpeed = audio::CreateSound(std::vector<short>(441), 1, 44100, audio::SOUND_LOOP);
    TCar &car = AddCar(0);
    car.speed = 0.5f * car.topspeed;
    DoEngineSound(car, 1.0f);
    ASSERT_TRUE(audio::ChannelPlaying(VoicesOf(car).engine));
    // No engine clip is loaded any more, but the channel still holds the one it plays.
    snd_EngineTopSpeed.reset();
    DoEngineSound(car, 1.0f);
    EXPECT_TRUE(audio::ChannelPlaying(VoicesOf(car).engine)) << "the same gear keeps it";
    car.speed = 0.9f * car.topspeed;
    DoEngineSound(car, 1.0f);
    EXPECT_FALSE(audio::ChannelPlaying(VoicesOf(car).engine)) << "the next gear has nothing to play";
}

TEST_F(EngineSound, OnTheGridEnginesRevInBurstsAndShowNoRevs) {
    track->racestatus = CRACE_GRID;
    snd_Rev1 = audio::CreateSound(std::vector<short>(441), 1, 44100); // 10 ms
    TCar &car = AddCar(0);
    int bursts = 0;
    for (int step = 0; step < 480; ++step) {
        const bool wasPlaying = audio::ChannelPlaying(VoicesOf(car).engine);
        DoEngineSound(car, 1.0f);
        EXPECT_EQ(car.revs, 0.0f);
        EXPECT_EQ(car.gear, 0);
        if (!wasPlaying && audio::ChannelPlaying(VoicesOf(car).engine)) {
            ++bursts;
            const float rate = audio::ChannelRate(VoicesOf(car).engine);
            EXPECT_GT(rate, 0.9f);
            EXPECT_LE(rate, 1.2f);
        }
        // Let a burst end before the next step.
        while (audio::ChannelPlaying(VoicesOf(car).engine)) {
        }
    }
    // About one in 24 steps.
    EXPECT_GT(bursts, 8);
    EXPECT_LT(bursts, 40);
}

TEST_F(EngineSound, EnginesAreHeardFainterFartherFromThePlayersCar) {
    CVOL_ENGINE = 0.25f;
    TCar &player = AddCar(1, 1000.0f, 1000.0f);
    const struct {
        float dx;
        float share; // of effects volume x engine volume
    } cases[] = {{0.0f, 0.9f}, {100.0f, 0.9f}, {222.2f, 0.9f}, {400.0f, 0.5f}, {2000.0f, 0.1f}};
    for (const auto &c : cases) {
        TCar &car = AddCar(0, 1000.0f + c.dx, 1000.0f);
        DoEngineSound(car, 0.8f);
        EXPECT_NEAR(audio::ChannelVolume(VoicesOf(car).engine), c.share * 0.8f * 0.25f, 1e-5f) << c.dx;
    }
    DoEngineSound(player, 0.8f);
    EXPECT_FLOAT_EQ(audio::ChannelVolume(VoicesOf(player).engine), 0.8f * 0.25f) << "the player's own at full";
}

TEST_F(EngineSound, PausingSilencesEveryEngineAndSurfaceSoundUntilTheNextStep) {
    TCar &player = AddCar(1);
    TCar &other = AddCar(0);
    TCar &replay = AddCar(0); // made without channels
    DoEngineSound(player, 1.0f);
    DoEngineSound(other, 1.0f);
    VoicesOf(player).surface = audio::AllocChannel();
    audio::SetChannelVolume(VoicesOf(player).surface, 0.7f);
    PauseCarSounds();
    EXPECT_EQ(audio::ChannelVolume(VoicesOf(player).engine), 0.0f);
    EXPECT_EQ(audio::ChannelVolume(VoicesOf(other).engine), 0.0f);
    EXPECT_EQ(audio::ChannelVolume(VoicesOf(player).surface), 0.0f);
    EXPECT_FALSE(VoicesOf(replay).engine);
    DoEngineSound(player, 1.0f);
    EXPECT_GT(audio::ChannelVolume(VoicesOf(player).engine), 0.0f);
}

// A race run without the media layer: the model works out gears and revs as ever, and not a
// channel is made for any car.
TEST_F(EngineSound, WithoutASoundPlayerTheCarsAreSilent) {
    snd_EngineGear = LongClip();
    SetCarSoundsOut(nullptr);
    TCar &player = AddCar(1);
    TCar &other = AddCar(0, 300.0f, 0.0f);
    other.speed = 0.5f * other.topspeed;
    for (TCar *car : {&player, &other})
        DoEngineSound(*car, 1.0f);
    PauseCarSounds();
    EXPECT_EQ(other.gear, 3);
    EXPECT_FLOAT_EQ(other.revs, 0.6f);
    EXPECT_FALSE(player.voices);
    EXPECT_FALSE(other.voices);
}

TEST_F(EngineSound, EnginesNeverDrawFromTheRacesRandomNumbers) {
    track->racestatus = CRACE_GRID;
    sys::SeedRnd(11);
    const int expected = sys::Rand(1, 1000000);
    sys::SeedRnd(11);
    TCar &car = AddCar(0);
    for (int step = 0; step < 100; ++step)
        DoEngineSound(car, 1.0f);
    track->racestatus = CRACE_RUNNING;
    for (int step = 0; step < 100; ++step)
        DoEngineSound(car, 1.0f);
    EXPECT_EQ(sys::Rand(1, 1000000), expected);
}

} // namespace
