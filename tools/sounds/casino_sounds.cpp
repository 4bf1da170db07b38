// The casino: room ambience, cards, the roulette wheel, the slot machine and the pay-out.
#include "sound_set.h"

#include <algorithm>
#include <cmath>

namespace snd {
namespace {

// One wooden or plastic knock: two short partials over a click of noise.
void add_knock(Buffer &b, Rng &rng, double start, double hz, double gain) {
    add_partial(b, start, hz, gain, 0.0005, 0.012);
    add_partial(b, start, hz * 1.71, gain * 0.5, 0.0005, 0.007);
    mix_into(b, grain(rng, hz * 2.5, 2.0, 0.0015), samples(start), gain * 1.5, false);
}

Sound ambience() {
    // Loop of 8 s: a murmuring room (voices as formant-filtered noise that swells and fades
    // on periods that divide the loop), with far-off machines chiming now and then.
    const int n = samples(8.0);
    Rng rng(91);
    Buffer b(static_cast<size_t>(n));
    const double formants[] = {350.0, 520.0, 700.0, 900.0, 450.0, 620.0};
    for (int v = 0; v < 6; ++v) {
        Buffer voice = white_noise(n, rng);
        Biquad bp;
        bp.bandpass(formants[v], 3.0);
        filter_circular(voice, bp);
        const double rate = static_cast<double>(1 + v % 3) / 8.0 * 3.0; // whole cycles per loop
        const double offset = rng.uniform();
        for (int i = 0; i < n; ++i) {
            double t = at(i);
            double swell = 0.5 + 0.5 * std::sin(kTwoPi * (rate * t + offset));
            double syllables = 0.6 + 0.4 * std::sin(kTwoPi * (4.0 + v) * t + offset * 9.0);
            b[static_cast<size_t>(i)] += voice[static_cast<size_t>(i)] * swell * syllables * 2.0;
        }
    }
    const double chimes[] = {1.1, 3.4, 5.2, 6.9};
    for (double start : chimes) {
        Buffer chime = silence(0.5);
        const double base = 72 + 5 * static_cast<int>(rng.uniform() * 3.0);
        for (int k = 0; k < 3; ++k)
            add_partial(chime, k * 0.07, midi_to_hz(base + k * 4), 0.08, 0.003, 0.12);
        mix_into(b, chime, samples(start), 1.0, true);
    }
    Sound s = mono(std::move(b));
    s.loops = true;
    normalise(s, -9.0, -24.0);
    return s;
}

Sound card_sweep() {
    // A card sliding across the felt: noise whose band falls as it slows, and a soft landing.
    Buffer b = silence(0.24);
    Rng rng(93);
    Buffer swish = white_noise(static_cast<int>(b.size()), rng);
    Biquad bp;
    for (size_t i = 0; i < swish.size(); ++i) {
        double t = at(static_cast<int>(i));
        if (i % 32 == 0)
            bp.bandpass(4500.0 - 9000.0 * t, 1.5);
        double env = smoothstep(0.0, 0.03, t) * (1.0 - smoothstep(0.1, 0.18, t));
        swish[i] = bp.process(swish[i]) * env;
    }
    mix_into(b, swish, 0, 2.0, false);
    add_knock(b, rng, 0.17, 380.0, 0.3);
    return finish(std::move(b), -6.0);
}

Sound roulette_spin() {
    // Loop of 2 s: the ball runs round the rim, two laps a second, ticking over the frets.
    const int n = samples(2.0);
    Rng rng(95);
    Buffer roll = looped_rumble(n, rng, 700.0, 0.8);
    Buffer b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double lap = 0.75 + 0.25 * std::sin(kTwoPi * 2.0 * at(i));
        b[static_cast<size_t>(i)] = roll[static_cast<size_t>(i)] * lap * 2.0;
    }
    for (int k = 0; k < 36; ++k) {
        Buffer tick = silence(0.03);
        add_knock(tick, rng, 0.0, 2400.0 + 150.0 * rng.bipolar(), 0.12);
        mix_into(b, tick, samples(k * 2.0 / 36.0), 1.0, true);
    }
    Sound s = mono(std::move(b));
    s.loops = true;
    normalise(s, -6.0, -20.0);
    return s;
}

Sound roulette_hit() {
    Buffer b = silence(0.09);
    Rng rng(97);
    add_knock(b, rng, 0.0, 1900.0, 1.0);
    return finish(std::move(b), -6.0);
}

Sound roulette_land() {
    // Smaller and quicker bounces, then the ball rattles into its pocket.
    Buffer b = silence(0.75);
    Rng rng(99);
    const double bounces[] = {0.0, 0.16, 0.28, 0.37, 0.43, 0.47, 0.5};
    for (int k = 0; k < 7; ++k)
        add_knock(b, rng, bounces[k], 1900.0 - 90.0 * k, 1.0 - 0.12 * k);
    for (int k = 0; k < 6; ++k)
        add_knock(b, rng, 0.53 + k * 0.022, 2600.0, 0.15 * (1.0 - k / 6.0));
    add_knock(b, rng, 0.5, 420.0, 0.5);
    return finish(std::move(b), -6.0);
}

Sound slots_arm() {
    // The lever: a ratchet that speeds up, the spring, and the clunk at the bottom.
    Buffer b = silence(0.6);
    Rng rng(101);
    double t = 0.0;
    for (int k = 0; k < 12; ++k) {
        add_knock(b, rng, t, 3100.0, 0.35);
        t += 0.04 - 0.0022 * k;
    }
    for (int i = 0; i < samples(0.45); ++i) {
        double s = at(i);
        b[static_cast<size_t>(i)] +=
            0.15 * std::exp(-s / 0.15) * std::sin(kTwoPi * (190.0 * s + 0.8 * std::sin(kTwoPi * 9.0 * s)));
    }
    add_thump(b, t + 0.02, 180.0, 90.0, 0.8, 0.04);
    add_knock(b, rng, t + 0.02, 900.0, 0.6);
    return finish(std::move(b), -4.0);
}

Sound slots_stop() {
    Buffer b = silence(0.16);
    Rng rng(103);
    add_thump(b, 0.0, 220.0, 110.0, 1.0, 0.03);
    add_knock(b, rng, 0.0, 1300.0, 0.6);
    return finish(std::move(b), -5.0);
}

Sound slots_win() {
    // A quick chip-tune run up the major chord, then the top note held.
    Buffer b = silence(0.9);
    const double notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int k = 0; k < 7; ++k) {
        const double hz = midi_to_hz(notes[k]);
        const int first = samples(k * 0.06);
        const double len = k == 6 ? 0.45 : 0.07;
        for (int i = 0; i < samples(len); ++i) {
            double t = at(i);
            double env = std::min(1.0, t / 0.003) * (k == 6 ? std::exp(-t / 0.18) : 1.0 - t / len);
            double phase = std::fmod(hz * t, 1.0);
            b[static_cast<size_t>(first + i)] += 0.5 * env * pulse(phase, hz / kRate, 0.25);
        }
    }
    Biquad lp;
    lp.lowpass(7000.0, 0.7);
    filter(b, lp);
    return finish(std::move(b), -6.0, -16.0);
}

Sound cash() {
    // The till: the drawer's clunk and the two bells of a pay-out.
    Buffer b = silence(1.0);
    Rng rng(105);
    add_thump(b, 0.0, 200.0, 90.0, 0.7, 0.05);
    add_knock(b, rng, 0.0, 800.0, 0.5);
    for (double start : {0.06, 0.11}) {
        const double hz = start < 0.1 ? 2637.0 : 3136.0;
        add_partial(b, start, hz, 0.5, 0.001, 0.35);
        add_partial(b, start, hz * 2.32, 0.2, 0.001, 0.15);
        add_partial(b, start, hz * 3.87, 0.08, 0.001, 0.08);
    }
    return finish(std::move(b), -4.0);
}

} // namespace

std::vector<SoundJob> casino_sounds() {
    return {
        {"Skin/Sounds/CasinoAmbience.ogg", ambience, 0.3f},
        {"Skin/Sounds/BlackJackSweep.ogg", card_sweep, 0.4f},
        {"Skin/Sounds/RouletteSpin.ogg", roulette_spin, 0.4f},
        {"Skin/Sounds/RouletteHit.ogg", roulette_hit, 0.4f},
        {"Skin/Sounds/RouletteLand.ogg", roulette_land, 0.4f},
        {"Skin/Sounds/SlotsArm.ogg", slots_arm, 0.4f},
        {"Skin/Sounds/SlotsStop.ogg", slots_stop, 0.4f},
        {"Skin/Sounds/SlotsWin.ogg", slots_win, 0.4f},
        {"Skin/Sounds/Cash.ogg", cash, 0.4f},
    };
}

} // namespace snd
