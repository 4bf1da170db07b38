// What other players' machines send is not trusted: non-finite figures are dropped and every
// value is held to its range; only remote cars listen.
#include <gtest/gtest.h>

#include <limits>

#include "car/car_messages.h"
#include "car_fixture.h"

namespace {

using cartest::CarTest;
using CarMessages = CarTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(CarMessages, ARemoteCarTakesSaneValuesOnly) {
    TCar &car = AddCar(2, 100, 100);
    car.speed = 3;
    car.drift = 0.5f;
    CarStateMessage state;
    state.gassing = 7;
    state.steering = -9;
    state.boost = 200;
    state.direction = -90;
    state.x = 300;
    state.y = kNaN;
    state.speed = kInf;
    state.drift = kNaN;
    state.steer = 1e9f;
    state.xvel = -1e30f;
    state.yvel = 2;
    car.ReceiveState(state);
    EXPECT_EQ(car.controls, (CarControls{.left = true, .accelerate = true, .kers = true}));
    EXPECT_EQ(car.gassing, 1);
    EXPECT_EQ(car.steering, -1);
    EXPECT_EQ(car.boost, 1);
    EXPECT_EQ(car.direction, 270.0f);
    EXPECT_EQ(car.x, 100.0f) << "a position with a broken half is dropped whole";
    EXPECT_EQ(car.y, 100.0f);
    EXPECT_EQ(car.speed, 3.0f);
    EXPECT_EQ(car.drift, 0.5f);
    EXPECT_EQ(car.steer, 180.0f);
    EXPECT_EQ(car.xvel, -100.0f);
    EXPECT_EQ(car.yvel, 2.0f);
    state.y = 300;
    car.ReceiveState(state);
    EXPECT_EQ(car.x, 200.0f) << "half-way to the predicted position";
    EXPECT_EQ(car.y, 200.0f);

    CarInfoMessage info{9, kNaN, 250, -4};
    car.tyrewear = 60;
    car.ReceiveInfo(info);
    EXPECT_EQ(car.tyretype, 2);
    EXPECT_EQ(car.tyrewear, 60.0f);
    EXPECT_EQ(car.damage, 100.0f);
    EXPECT_EQ(car.fuel, 0.0f);

    // A car driven on this machine ignores what arrives for it.
    TCar &local = AddCar(1, 100, 100);
    local.ReceiveState(state);
    local.ReceiveInfo(info);
    EXPECT_EQ(local.x, 100.0f);
    EXPECT_EQ(local.gassing, 0);
    EXPECT_EQ(local.damage, 0.0f);
}

} // namespace
