#pragma once
// The car fixture with the media side that the car code itself no longer reaches: the input feed
// that the session's keys read, and the cars' sounds on real (silent) channels, which the sound
// tests look at.
#include "car/surroundings/car_sound_player.h"
#include "platform/input.h"
#include "unit/car/car_fixture.h"

namespace cartest {

class CarMediaTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        input::UseFeed(true);
        SetCarSoundsOut(&TheCarSoundPlayer());
    }
    void TearDown() override {
        CarTest::TearDown();
        SetCarSoundsOut(nullptr);
        input::UseFeed(false);
    }
};

} // namespace cartest
