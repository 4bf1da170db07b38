// The common physics of one car's step, whoever drives it: friction, acceleration, slipstream,
// KERS, speed, fuel, tyres, damage, the speed cap, heading, motion, drift and state sending.
// Fields are 32-bit floats; each assignment is worked out in double and stored back, so the
// worked examples and step counts come out exactly.
#include "car/car_physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/car_options.h"
#include "career/driver.h"
#include "config/geometry.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "track/track.h"

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

float Friction(int terrain) {
    switch (terrain) {
    case 1:
        return CFRIC_TARMAC;
    case 2:
        return CFRIC_RUMBLE;
    case 3:
        return CFRIC_GRASS;
    case 4:
        return CFRIC_GRAVEL;
    case 5:
        return CFRIC_PITLANE;
    default:
        return 0.05f;
    }
}

float TyreWearRate(int terrain) {
    switch (terrain) {
    case 1:
        return CTYRE_WEAR_TARMAC;
    case 2:
        return CTYRE_WEAR_RUMBLE;
    case 3:
        return CTYRE_WEAR_GRASS;
    case 4:
        return CTYRE_WEAR_GRAVEL;
    default:
        return 0.0f;
    }
}

// pow for a call whose base is mostly the one of the call before: the friction of the same
// surface, a speed limit the computer drivers share, the same exponent all race. Every car pays
// for up to four pows a step, and most give the answer of the last. The numbers are told
// apart by their bits, so -0 and NaN come out as pow gives them.
class RepeatedPow {
public:
    double operator()(double base, double exponent) {
        const auto b = std::bit_cast<uint64_t>(base);
        const auto e = std::bit_cast<uint64_t>(exponent);
        if (!known_ || b != base_ || e != exponent_) {
            value_ = std::pow(base, exponent);
            base_ = b;
            exponent_ = e;
            known_ = true;
        }
        return value_;
    }

private:
    bool known_ = false;
    uint64_t base_ = 0;
    uint64_t exponent_ = 0;
    double value_ = 0.0;
};

RepeatedPow gFrictionDecay;
RepeatedPow gSpeedLimit;
RepeatedPow gImpulseDecay;

// A tuning file could ask for a slide that never dies away; it always does.
constexpr double kLargestDriftFactor = 0.999;

} // namespace

int TCar::ValidateDamage() {
    if (damage > 100.0f)
        damage = 100.0f;
    if (GetCarHooks().netstatus() != 0 && controller == 1 && damage > 99.0f)
        damage = 99.0f;
    return 0;
}

void TCar::Physics(int road) {
    CarHooks &hooks = GetCarHooks();
    const double gs = kGameSpeed;
    const int ups = std::max(1, hooks.stepsPerSecond());
    const double power = 60.0 / ups;
    const int now = hooks.gameClock();
    const CarOptions options = CurrentCarOptions();
    const float wetness = hooks.wetness();

    // Steering eases in and out.
    steer = static_cast<float>(steer * 0.5);
    const float fric = Friction(terrain);
    float accelnow = accel;
    if (track && now < track->racestarttime + 3500)
        accelnow = startaccel;
    if (tyretype == 0)
        accelnow = static_cast<float>(accelnow + 0.001);

    // Slipstream: the meter fills behind a fast car, in its wake, at most once per step.
    slipstream = static_cast<float>(slipstream - 0.01 * gs);
    // A computer driver blocked or turning loses the slipstream below whatever the wake gives,
    // so the wake is not looked for: the rest of the step comes out the same.
    const bool slipstreamDropped = controller == 0 && (road == 0 || std::fabs(dir2wp) > 5.0f);
    if (controller != 2 && list && !slipstreamDropped) {
        // Read once: the loop runs over every other car for every car in every step.
        const float fast = CTOPSPEED_STANDARD * CSLIPSTREAM_MIN;
        const float reach = CSLIPSTREAM_DIST;
        const float atx = x;
        const float aty = y;
        for (const TCarRef &other : *list) {
            const TCar &car = *other;
            if (!(car.speed > fast) || &car == this)
                continue;
            // A car as far off on either axis is no closer; the differences of two floats are
            // exact in double, so this turns away no car the distance would take.
            if (!(std::fabs(double{car.x} - atx) < reach && std::fabs(double{car.y} - aty) < reach))
                continue;
            if (!CloserThan(atx, aty, car.x, car.y, reach))
                continue;
            if (!(GetDiffBetweenTwoAngles(GetDirection(atx, aty, car.x, car.y), car.direction, 1) < CSLIPSTREAM_ANGLE))
                continue;
            slipstream = static_cast<float>(slipstream + CSLIPSTREAM_GAIN * gs);
            break;
        }
    }
    if (!CarsMeet())
        slipstream = 0.0f;
    if (slipstreamDropped)
        slipstream = 0.0f;
    slipstream = std::clamp(slipstream, 0.0f, 0.5f);

    // KERS: the player on the button; the computer freely while passing, else spread over the lap.
    boost = 0;
    if (options.kers != 0 && mydriver && mydriver->kersfitted != 0 && kers > 0.0f && pitting == 0 &&
        sportsname.empty() && terrain != 5) {
        if (controller == 1) {
            boost = controls.kers ? 1 : 0;
        } else if (controller == 0) {
            if (road == 1 || road == 2) {
                boost = std::fabs(dir2wp) < 6.5f ? 1 : 0;
            } else if (road == 3 && track && !track->l_waylines.empty()) {
                const double lines = static_cast<double>(track->l_waylines.size());
                const float reserve = static_cast<float>(100.0 - 100.0 * lastwayline / lines);
                boost = std::fabs(dir2wp) < 5.0f && kers > reserve ? 1 : 0;
            }
        }
    }
    if (boost == 1) {
        accelnow = static_cast<float>(accelnow * (1.05 * gs));
        kers = static_cast<float>(kers - 0.4 * gs);
        if (kers < 0.0f)
            kers = 0.0f;
    } else if (slipstream > 0.1f) {
        accelnow = static_cast<float>(accelnow * (1.07 * gs));
    }

    // Speed by the throttle; fuel weighs against the engine and adds to the brakes.
    const float fuelload = options.fuel == 0 ? 50.0f : fuel;
    const double decay = gFrictionDecay(static_cast<double>(fric), power);
    if (gassing == 1) {
        speed = static_cast<float>(speed + (accelnow - fuelload / CFUELWEIGHT) * gs);
        speed = static_cast<float>(speed * decay);
    } else if (gassing == -1) {
        speed = static_cast<float>(speed - (accelnow + fuelload / CFUELWEIGHT) * 0.5 * gs);
        speed = static_cast<float>(speed * decay);
    } else {
        // Coasting never gains speed, whatever the tuning file says.
        const double coast = std::min(static_cast<double>(fric) + 0.01, 1.0);
        speed = static_cast<float>(speed * std::pow(coast, power));
    }

    BurnFuelAndTyres(options, fuelload, wetness);
    CapSpeedAndTurn(wetness, power);
    Motion(wetness, power);
    SendState();
}

void TCar::BurnFuelAndTyres(const CarOptions &options, float fuelload, float wetness) {
    CarHooks &hooks = GetCarHooks();
    if (hooks.raceIsOver(*this) != 0 || controller == 2)
        return;
    const double gs = kGameSpeed;
    const double lapsfactor = 10.0 / std::max(static_cast<double>(options.laps), 10.0);
    const float fuelrate = static_cast<float>(CFUEL_CONSUMPTION * lapsfactor);
    if (options.fuel != 0 && pitting == 0) {
        if (boost != 0)
            fuel = static_cast<float>(fuel - std::fabs(speed * 0.95) * fuelrate * gs);
        else if (gassing != 0)
            fuel = static_cast<float>(fuel - std::fabs(static_cast<double>(speed)) * fuelrate * gs);
    }
    if (!(fuel > 0.0f)) {
        damage = static_cast<float>(damage + 0.01 * gs);
        ValidateDamage();
        if (controller == 1 && fuelload > 0.0f)
            hooks.fuelEmptyMessage(GetLocaleText("Fuel empty!"));
        fuel = 0.0f;
    }
    if (options.tyres == 0)
        return;
    float wearrate = static_cast<float>(TyreWearRate(terrain) * lapsfactor);
    if (tyretype == 0)
        wearrate = static_cast<float>(wearrate * 1.75);
    else if (tyretype == 2)
        wearrate = static_cast<float>(wearrate * 1.1);
    if (gassing == -1)
        wearrate = static_cast<float>(wearrate * (std::fabs(steer) > 3.0f ? 2.0 : 1.5));
    const float wearstep = static_cast<float>(std::fabs(static_cast<double>(speed)) * wearrate * gs);
    tyrewear = static_cast<float>(tyrewear - wearstep);
    if (tyrewear < 10.0f)
        damage = static_cast<float>(damage + 0.5 * wearstep);
    ValidateDamage();
    if ((tyretype == 2 && wetness < 0.2f) || (tyretype != 2 && wetness > 0.8f))
        tyrewear = static_cast<float>(tyrewear - wearstep);
    if (tyrewear < 0.0f)
        tyrewear = 0.0f;
}

void TCar::CapSpeedAndTurn(float wetness, double power) {
    speed = static_cast<float>(speed * gSpeedLimit(static_cast<double>(limitspeed), power));
    double speedcap = topspeed / 3.0 + (topspeed / 100.0) * (100.0 - damage);
    if (damage >= 100.0f)
        speedcap = 0.0;
    if (speedcap > topspeed)
        speedcap = topspeed;
    if (boost != 0 || slipstream != 0.0f)
        speedcap *= 1.04;
    if (mydriver && mydriver->kersfitted != 0)
        speedcap *= 0.95;
    if (tyretype != 2) {
        if (wetness > 0.75f)
            speedcap *= 0.8;
        else if (wetness > 0.5f)
            speedcap *= 0.85;
        else if (wetness > 0.25f)
            speedcap *= 0.9;
    }
    if (tyretype == 1)
        speedcap *= 0.975;
    if (tyretype == 2)
        speedcap *= 0.8;
    if (gassing == -1 && speed < 0.0f)
        speedcap *= 0.4;
    if (fuel <= 0.0f && speed > 0.0f)
        speedcap *= 0.5;
    if (speed > speedcap)
        speed = static_cast<float>(speedcap);
    if (speed < -speedcap)
        speed = static_cast<float>(-speedcap);

    direction = static_cast<float>(direction + steer);
    if (direction < 0.0f)
        direction = static_cast<float>(direction + 360.0);
    if (direction > 359.0f)
        direction = static_cast<float>(direction - 360.0);
}

void TCar::Motion(float wetness, double power) {
    const double gs = kGameSpeed;
    if (!motionahead.For(direction))
        motionahead.Keep(direction, std::cos(Radians(direction)), std::sin(Radians(direction)));
    x = static_cast<float>(x + motionahead.cos * speed * gs);
    y = static_cast<float>(y + motionahead.sin * speed * gs);
    drift = static_cast<float>(drift + steer * speed * -0.01);
    double driftfactor = CDRIFT;
    if (wetness > 0.0f) {
        double wet = wetness;
        if (controller == 0)
            wet *= 0.5;
        if (tyretype == 0 || tyretype == 1)
            driftfactor += 0.02 * wet;
    }
    driftfactor += (100.0 - tyrewear) / 10000.0;
    driftfactor = std::min(driftfactor, kLargestDriftFactor);
    drift = static_cast<float>(drift * std::pow(driftfactor, power));
    if (drift > 0.0f) {
        if (!motionright.For(direction))
            motionright.Keep(direction, std::cos(Radians(direction + 90.0)), std::sin(Radians(direction + 90.0)));
        x = static_cast<float>(x + motionright.cos * drift * gs);
        y = static_cast<float>(y + motionright.sin * drift * gs);
    } else if (drift < 0.0f) {
        if (!motionleft.For(direction))
            motionleft.Keep(direction, std::cos(Radians(direction - 90.0)), std::sin(Radians(direction - 90.0)));
        x = static_cast<float>(x - motionleft.cos * drift * gs);
        y = static_cast<float>(y - motionleft.sin * drift * gs);
    }
    const double impulse = gImpulseDecay(0.95, power);
    xvel = static_cast<float>(xvel * impulse);
    yvel = static_cast<float>(yvel * impulse);
    x = static_cast<float>(x + xvel * gs);
    y = static_cast<float>(y + yvel * gs);
}

void TCar::SendState() {
    CarHooks &hooks = GetCarHooks();
    if (hooks.netstatus() != 5 || controller == 2)
        return;
    const int now = hooks.gameClock();
    if (now > lastsendcar + hooks.packetSendRate()) {
        lastsendcar = now;
        hooks.sendCarData(*this);
    }
    if (now > lastsendcarinfo + 2500) {
        lastsendcarinfo = now;
        hooks.sendCarInfo(*this);
    }
}

int GearFor(float speed, float topspeed) {
    int gear = 0;
    static constexpr struct {
        float share;
        int gear;
    } kShifts[] = {{0.2f, 2}, {0.4f, 3}, {0.6f, 4}, {0.7f, 5}, {0.8f, 6}, {0.85f, 7}};
    if (speed > 0.0f)
        gear = 1;
    for (const auto &shift : kShifts)
        if (speed > shift.share * topspeed)
            gear = shift.gear;
    return gear;
}
