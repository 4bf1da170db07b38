// Engine voices. The game bends their pitch by channel rate: about 0.1 + speed / top speed
// while racing and 0.55..0.65 at idle, so every voice is tuned to sound right near rate 1 at
// top speed, and the looping ones hold whole cycles of every component.
#include "sound_set.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace snd {
namespace {

struct EngineVoice {
    double base_hz;     // firing frequency at rate 1
    double half_orders; // level of the half orders: the roughness of an uneven firing order
    double rolloff;     // spectral tilt of the firing pulses
    double formant1_hz, formant1_gain;
    double formant2_hz, formant2_gain;
    double noise; // exhaust noise, pulsed with the firing
    double am_hz; // slow beat of the cylinders against each other, and its depth
    double am_depth;
    double drive; // saturation of the exhaust
    std::uint64_t seed;
};

double bump(double hz, double centre, double width_octaves) {
    double d = std::log2(hz / centre) / width_octaves;
    return std::exp(-d * d);
}

// ratio(t) scales the firing frequency, throttle(t) the loudness, both over seconds t.
// For loops, base_hz / 2 and am_hz must fit whole cycles into the length, and the noise is
// filtered circularly.
Buffer render_engine(const EngineVoice &v, double seconds, const std::function<double(double)> &ratio,
                     const std::function<double(double)> &throttle, bool loop) {
    const int n = samples(seconds);
    Rng rng(v.seed);
    const int orders = 160; // in half orders; the top ones are muted above 12 kHz
    std::vector<double> phase_offset(orders + 1);
    for (double &p : phase_offset)
        p = rng.uniform();

    Buffer noise = white_noise(n, rng);
    Biquad nf;
    nf.bandpass(v.formant1_hz * 1.5, 0.7);
    if (loop)
        filter_circular(noise, nf);
    else
        filter(noise, nf);

    Buffer out(static_cast<size_t>(n));
    std::vector<double> amp(orders + 1, 0.0);
    double norm = 1.0;
    double half_phase = 0.0; // cycles of the half-order component
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = v.base_hz * ratio(t);
        if (i % 64 == 0) {
            for (int k = 1; k <= orders; ++k) {
                double hz = f * k * 0.5;
                double a = (k % 2 == 0 ? 1.0 : v.half_orders) * std::pow(k * 0.5, -v.rolloff);
                a *= 1.0 + v.formant1_gain * bump(hz, v.formant1_hz, 0.6) +
                     v.formant2_gain * bump(hz, v.formant2_hz, 0.5);
                amp[static_cast<size_t>(k)] = hz < 12000.0 ? a : 0.0;
            }
            double power = 0.0;
            for (double a : amp)
                power += a * a;
            // Holds the summed orders near unit RMS, so drive alone sets how hard the exhaust clips.
            norm = 1.0 / std::sqrt(0.5 * power + 1e-9);
        }
        double s = 0.0;
        for (int k = 1; k <= orders; ++k) {
            double a = amp[static_cast<size_t>(k)];
            if (a != 0.0)
                s += a * std::sin(kTwoPi * (k * half_phase + phase_offset[static_cast<size_t>(k)]));
        }
        double firing = 0.5 + 0.5 * std::sin(kTwoPi * 2.0 * half_phase);
        s = s * norm + v.noise * firing * firing * noise[static_cast<size_t>(i)] * 8.0;
        s *= 1.0 + v.am_depth * std::sin(kTwoPi * v.am_hz * t);
        out[static_cast<size_t>(i)] = std::tanh(v.drive * s * throttle(t) * 0.5);
        half_phase += f * 0.5 / kRate;
        half_phase -= std::floor(half_phase);
    }
    return out;
}

// The racing engine: a high, hard-edged scream with strong upper orders.
const EngineVoice kRacing{220.0, 0.25, 0.9, 900.0, 1.6, 2600.0, 1.0, 0.05, 20.0, 0.08, 1.4, 11};
// The sports car: a lower, rounder burble with loud half orders.
const EngineVoice kSports{120.0, 0.7, 1.0, 480.0, 1.8, 1500.0, 0.6, 0.08, 10.0, 0.12, 1.8, 12};

double constant(double) {
    return 1.0;
}

Sound top_speed() {
    // 1 s holds 110 half-order cycles and 20 beats, so the loop closes on itself.
    Sound s = mono(render_engine(kRacing, 1.0, constant, constant, true));
    s.loops = true;
    normalise(s, -3.0, -13.0);
    return s;
}

Sound sports_engine() {
    // 2 s: 120 half-order cycles and 20 beats; the game restarts it back to back.
    Sound s = mono(render_engine(kSports, 2.0, constant, constant, true));
    s.loops = true;
    normalise(s, -3.0, -13.0);
    return s;
}

Sound gear_change() {
    // The throttle lifts, the revs drop and pick up again; a clunk from the gearbox at the lift.
    auto dip = [](double t) { return smoothstep(0.0, 0.04, t) * (1.0 - smoothstep(0.08, 0.36, t)); };
    Buffer b = render_engine(
        kRacing, 0.42, [&](double t) { return 1.0 - 0.22 * dip(t); }, [&](double t) { return 1.0 - 0.55 * dip(t); },
        false);
    Rng rng(21);
    Buffer clunk(static_cast<size_t>(samples(0.12)));
    for (size_t i = 0; i < clunk.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        clunk[i] = std::exp(-t / 0.025) * (std::sin(kTwoPi * 95.0 * t) + 0.3 * rng.bipolar());
    }
    mix_into(b, clunk, samples(0.03), 0.35, false);
    fade_in(b, 0.004);
    fade_out(b, 0.01);
    Sound s = mono(std::move(b));
    normalise(s, -3.0, -13.0);
    return s;
}

Sound grid_rev() {
    // Two blips of the throttle on the grid, the second smaller, then the revs settle.
    auto rev = [](double t) {
        double up1 = smoothstep(0.02, 0.32, t) * (1.0 - smoothstep(0.38, 0.72, t));
        double up2 = smoothstep(0.74, 0.92, t) * (1.0 - smoothstep(0.95, 1.35, t));
        return 0.55 + 0.45 * up1 + 0.28 * up2;
    };
    auto throttle = [](double t) {
        double on = smoothstep(0.0, 0.05, t) * (1.0 - smoothstep(0.3, 0.42, t)) +
                    smoothstep(0.72, 0.76, t) * (1.0 - smoothstep(0.9, 0.98, t));
        return (0.55 + 0.45 * on) * (1.0 - smoothstep(1.25, 1.5, t));
    };
    Buffer b = render_engine(kRacing, 1.5, rev, throttle, false);
    fade_in(b, 0.02);
    fade_out(b, 0.02);
    Sound s = mono(std::move(b));
    normalise(s, -3.0, -13.0);
    return s;
}

} // namespace

std::vector<SoundJob> engine_sounds() {
    return {
        {"Media/Sounds/MyTopSpeed2.ogg", top_speed, 0.4f},
        {"Media/Sounds/Engine.ogg", sports_engine, 0.4f},
        {"Media/Sounds/Gear2.ogg", gear_change, 0.4f},
        {"Media/Sounds/Rev1.ogg", grid_rev, 0.4f},
    };
}

} // namespace snd
