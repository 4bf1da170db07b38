/*
 * Debris and car particles take separate paths through the code. Collision throws bits into the
 * shared list, where UpdateParticlesAll moves them and fades them by the game clock.
 * UpdateCarParticles emits into the car's own pool and ages that pool in the same call, so its
 * particles fade by the number of calls, not by time. Both build their records with
 * CreateParticle, which draws a random number for each one, so a change in how many are made
 * shifts the later draws.
 */
#include "car/surroundings/particle.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "car/car.h"
#include "car/car_hooks.h"
#include "config/hex_colour.h"
#include "platform/random.h"

gfx::ImageRef TParticle::imgSpark;
gfx::ImageRef TParticle::imgSmoke;
gfx::ImageRef TParticle::imgBits;
FixedPool<TParticle, 2048> TParticle::list;

namespace {

double Cos(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180.0);
}

double Sin(double degrees) {
    return std::sin(degrees * std::numbers::pi / 180.0);
}

// The drift of a car's particles turns by whole degrees 1..360: their cosines and sines once.
struct DriftTable {
    // One entry more than 360, so that a whole degree is the index itself.
    float cosine[361];
    float sine[361];
    DriftTable() {
        for (int degrees = 0; degrees <= 360; ++degrees) {
            cosine[degrees] = static_cast<float>(Cos(degrees));
            sine[degrees] = static_cast<float>(Sin(degrees));
        }
    }
};

const DriftTable &Drift() {
    static const DriftTable table;
    return table;
}

// A point at distance from the car's centre in the given direction, cut to whole pixels.
void Behind(const TCar &car, float direction, float distance, int &x, int &y) {
    x = static_cast<int>(car.x + Cos(direction) * distance);
    y = static_cast<int>(car.y + Sin(direction) * distance);
}

// The two particles of dust or spray, rear left then rear right.
void EmitPair(CarParticles &pool, const TCar &car, float distance, float xd, float yd, float a, float scale, int r,
              int g, int b) {
    // Straight back is 180 degrees, so the two points lie 12 degrees to either side of it.
    for (const float side : {192.0f, 168.0f}) {
        int x = 0;
        int y = 0;
        Behind(car, car.direction + side, distance, x, y);
        pool.push_back(TParticle::CreateParticle(x, y, xd, yd, a, scale, r, g, b, 0));
    }
}

} // namespace

int TParticle::ClearAll() {
    list.clear();
    return 0;
}

TParticle TParticle::CreateParticle(int x, int y, float xvel, float yvel, float a, float scale, int r, int g, int b,
                                    int im) {
    TParticle p;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.xvel = xvel;
    p.yvel = yvel;
    p.a = a;
    p.scale = scale;
    p.r = r;
    p.g = g;
    p.b = b;
    p.im = im;
    p.rot = static_cast<float>(sys::Rand(1, 360));
    p.life = GetCarHooks().gameClock();
    return p;
}

int TParticle::Collision(int x, int y, float angle, float speed, std::string_view colour) {
    const int count = sys::Rand(2, 5);
    for (int i = 0; i < count; ++i) {
        // Drawn in statements of their own, because C++ leaves the order of draws within one
        // expression open.
        const double u = sys::Rnd(-2.0, 2.0);
        const double v = sys::Rnd(-2.0, 2.0);
        const auto xvel = static_cast<float>(speed * Cos(angle) + u);
        const auto yvel = static_cast<float>(speed * Sin(angle) + v);
        int r = 205;
        int g = 205;
        int b = 205;
        if (sys::Rand(1, 2) == 1)
            HexColour(colour, r, g, b);
        const int im = sys::Rand(0, 3);
        // Made even when the pool is full, so that the random sequence never depends on it.
        list.push_back(CreateParticle(x, y, xvel, yvel, 1.0f, 1.0f, r, g, b, im));
    }
    return 0;
}

int TParticle::UpdateParticlesAll() {
    if (list.empty())
        return 0;
    const int now = GetCarHooks().gameClock();
    size_t i = 0;
    while (i < list.size()) {
        TParticle &p = list[i];
        // The spin follows the sideways speed before it is slowed: 2 pixels right turns the bit by
        // 20 degrees, 2 pixels left by -20.
        p.rot += 10.0f * p.xvel;
        p.x += p.xvel;
        p.y += p.yvel;
        p.xvel *= 0.97f;
        p.yvel *= 0.97f;
        if (now > p.life + 1000) {
            // From alpha 1, 45 of these steps bring a bit below 0.1 (0.95 to the 45th is about
            // 0.099).
            p.a *= 0.95f;
            if (p.a < 0.1f) {
                // The last bit moves into this slot and is treated next, so none is skipped.
                list.swap_remove(i);
                continue;
            }
        }
        ++i;
    }
    return 0;
}

// The reference is good only while something still owns the pool that car.l_particles points to.
CarParticles &ParticlesOf(TCar &car) {
    if (!car.l_particles)
        car.l_particles = std::make_shared<CarParticles>();
    return *car.l_particles;
}

void UpdateCarParticles(TCar &car, int now, float wetness) {
    CarParticles &pool = ParticlesOf(car);
    // Two separate angles: the drift is not a unit vector, which spreads the cloud unevenly.
    const int p = sys::Rand(1, 360);
    const int q = sys::Rand(1, 360);
    const DriftTable &drift = Drift();
    const float xd = drift.cosine[p];
    const float yd = drift.sine[q];

    // The chance grows with damage: at 55 the draw must be 1..54 of 110, about one step in two. At
    // 10 or less nothing is drawn.
    if (car.damage > 10.0f && static_cast<float>(sys::Rand(1, 110)) < car.damage) {
        const double u = sys::Rnd(-5.0, 5.0);
        const double v = sys::Rnd(-5.0, 5.0);
        const auto x = static_cast<int>(car.x + u + 26.0 * Cos(car.direction + 180.0f));
        const auto y = static_cast<int>(car.y + v + 26.0 * Sin(car.direction + 180.0f));
        // More damage makes darker smoke: damage 50 gives a grey of 76..175.
        const auto grey = static_cast<int>(125.0f - car.damage + static_cast<float>(sys::Rand(1, 100)));
        pool.push_back(TParticle::CreateParticle(x, y, xd, yd, car.damage / 100.0f, 1.0f, grey, grey, grey, 0));
    }

    if (car.speed > 0.4f || car.speed < -0.4f) {
        // Grass or gravel. On these a wet track gives no spray, even while the dust waits out its
        // 50 ms, and both share the one lastparticle stamp.
        if (car.terrain == 3 || car.terrain == 4) {
            if (now > car.lastparticle + 50) {
                const int r = 150 + sys::Rand(1, 35);
                const int g = 120 + sys::Rand(1, 35);
                const int b = 30 + sys::Rand(1, 35);
                EmitPair(pool, car, 32.0f, xd, yd, 0.3f, 1.0f, r, g, b);
                car.lastparticle = now;
            }
        } else if (wetness > 0.01f && now > car.lastparticle + 20 && car.pitstop == 0) {
            const int w = 225 + sys::Rand(1, 25);
            EmitPair(pool, car, 22.0f, xd, yd, wetness * 0.2f, 2.5f, w, w, w);
            car.lastparticle = now;
        }
    }

    // Runs after the emission, so a new particle is aged once before this call returns; returning
    // true drops it. Slowing comes before the move, so a drift of 1 pixel per step carries at most
    // 19 pixels in all.
    pool.update_and_remove_if([](TParticle &part) {
        part.a *= 0.96f;
        part.scale *= 1.02f;
        part.xvel *= 0.95f;
        part.yvel *= 0.95f;
        part.x += part.xvel;
        part.y += part.yvel;
        return part.a < 0.05f;
    });
}
