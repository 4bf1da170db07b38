// Race and interface effects: crashes, surfaces, pit service, lights, alerts and the weather.
#include "sound_set.h"

#include <algorithm>
#include <cmath>

namespace snd {
namespace {

// Two partials that die within milliseconds give the pitch, and one noise grain at the same
// instant gives the tick. The Rng is local with its own seed, so extra draws here leave the other
// sounds as they are.
Sound click() {
    Buffer b = silence(0.05);
    Rng rng(31);
    add_partial(b, 0.0, 2100.0, 1.0, 0.0005, 0.006);
    add_partial(b, 0.0, 3400.0, 0.4, 0.0005, 0.003);
    mix_into(b, grain(rng, 5000.0, 1.0, 0.002), 0, 0.6, false);
    return finish(std::move(b), -6.0);
}

Sound open_panel() {
    // A short rising blip: something opens.
    Buffer b = silence(0.14);
    // The phase is summed in cycles, sample by sample, because the pitch moves. Putting a changing
    // hz straight into sin(2 pi hz t) would overshoot the pitch asked for during the rise.
    double phase = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        double t = at(i);
        double hz = 520.0 + 700.0 * smoothstep(0.0, 0.09, t);
        phase += hz / kRate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.045);
        b[static_cast<size_t>(i)] = env * (std::sin(kTwoPi * phase) + 0.2 * std::sin(kTwoPi * 2.0 * phase));
    }
    return finish(std::move(b), -6.0);
}

Sound warning() {
    // Two-tone alert, played twice: it must cut through the engines.
    Buffer b = silence(0.84);
    const double tones[] = {988.0, 740.0, 988.0, 740.0};
    for (int n = 0; n < 4; ++n) {
        // Tones start every 0.2 s and last 0.16 s, so 40 ms of silence separates them. The last
        // ends at 0.76 s, inside the 0.84 s buffer, which matters because the samples below are
        // written by index.
        const int first = samples(n * 0.2);
        const int len = samples(0.16);
        for (int i = 0; i < len; ++i) {
            double t = at(i);
            // The smallest limit wins: an 8 ms rise, a flat top, then a 20 ms fall to zero at 0.16
            // s, so no tone starts or stops with a click.
            double env = std::min({1.0, t / 0.008, (0.16 - t) / 0.02});
            double s = 0.0;
            for (int h = 1; h <= 7; h += 2)
                s += std::sin(kTwoPi * tones[n] * h * t) / (h * h);
            b[static_cast<size_t>(first + i)] += env * s;
        }
    }
    return finish(std::move(b), -6.0, -17.0);
}

Sound lights() {
    // One beep per start light, short enough for lights a second apart.
    Buffer b = silence(0.24);
    add_partial(b, 0.0, 1046.5, 1.0, 0.004, 0.09);
    add_partial(b, 0.0, 2093.0, 0.15, 0.004, 0.05);
    return finish(std::move(b), -6.0);
}

Sound new_record() {
    // A bright rising arpeggio on bell tones, ending on the octave.
    Buffer b = silence(1.5);
    const double notes[] = {79, 84, 88, 91, 96};
    for (int n = 0; n < 5; ++n) {
        double hz = midi_to_hz(notes[n]);
        double start = n * 0.09;
        // The last note, 96, lies an octave above 84 and gets 2.5 times the decay of the others.
        // The two partials above each note fade sooner, and 3.01 keeps the top one slightly off
        // the harmonic, as in a bell.
        double decay = n == 4 ? 0.45 : 0.18;
        add_partial(b, start, hz, 1.0, 0.003, decay);
        add_partial(b, start, hz * 2.0, 0.35, 0.002, decay * 0.5);
        add_partial(b, start, hz * 3.01, 0.12, 0.002, decay * 0.3);
    }
    return finish(std::move(b), -4.0);
}

Sound gravel() {
    // Loop of 2 s: a low rumble and a stream of stone grains, placed round the loop.
    const int n = samples(2.0);
    Rng rng(41);
    Buffer rumble = looped_rumble(n, rng, 350.0, 0.8);
    Buffer b(static_cast<size_t>(n));
    mix_into(b, rumble, 0, 3.0, true);
    for (int k = 0; k < 420; ++k) {
        // A grain may start just before the loop ends, so it is mixed with the last argument true,
        // like everything mixed into a loop buffer here; one-shot sounds pass false. 420 grains in
        // 2 s average 210 a second.
        long pos = static_cast<long>(rng.uniform() * n);
        Buffer g = grain(rng, rng.range(1200.0, 5500.0), rng.range(1.5, 4.0), rng.range(0.002, 0.008));
        mix_into(b, g, pos, rng.range(0.3, 1.0) * 2.0, true);
    }
    return finish_loop(std::move(b), -3.0, -15.0);
}

Sound kerb() {
    // Loop of 1 s: 20 thumps a second as the tyres hammer over the kerb blocks.
    const int n = samples(1.0);
    Rng rng(43);
    Buffer b(static_cast<size_t>(n));
    for (int k = 0; k < 20; ++k) {
        Buffer t = silence(0.06);
        add_thump(t, 0.0, 140.0, 70.0, 1.0, 0.018);
        mix_into(t, grain(rng, 900.0, 1.2, 0.004), 0, 0.6, false);
        // The twentieth thump starts at 0.95 s and lasts 0.06 s, so its tail passes the end by 10
        // ms and has to come round to the start. The even count also keeps strong and weak thumps
        // alternating across the seam.
        mix_into(b, t, samples(k * 0.05), k % 2 == 0 ? 1.0 : 0.8, true);
    }
    Buffer hum = looped_rumble(n, rng, 220.0, 0.7);
    mix_into(b, hum, 0, 1.5, true);
    return finish_loop(std::move(b), -3.0, -17.0);
}

Sound crash_car() {
    // Metal on metal: a sharp bang, ringing panels and a little debris.
    Buffer b = silence(0.9);
    Rng rng(51);
    add_thump(b, 0.0, 160.0, 55.0, 1.0, 0.09);
    Buffer bang = white_noise(samples(0.2), rng);
    for (size_t i = 0; i < bang.size(); ++i)
        bang[i] *= std::exp(-at(static_cast<int>(i)) / 0.025);
    Biquad lp;
    lp.lowpass(4000.0, 0.7);
    filter(bang, lp);
    mix_into(b, bang, 0, 1.2, false);
    // These pitches are not multiples of one base, so they sound like metal and not like a note.
    // The random factor below shifts each by up to 2 percent: 343 Hz lands between 336 and 350.
    const double panels[] = {343.0, 517.0, 788.0, 1123.0, 1597.0, 2311.0};
    for (double hz : panels)
        add_partial(b, 0.002, hz * rng.range(0.98, 1.02), rng.range(0.08, 0.2), 0.001, rng.range(0.08, 0.3));
    for (int k = 0; k < 40; ++k) {
        // Multiplying two uniform draws crowds the debris towards the impact: times reach from
        // 0.02 to 0.37 s but average about 0.11 s.
        double t = 0.02 + 0.35 * rng.uniform() * rng.uniform();
        mix_into(b, grain(rng, rng.range(1500.0, 6000.0), 3.0, 0.003), samples(t), rng.range(0.2, 0.8) * 2.5, false);
    }
    return finish(std::move(b), -3.0);
}

Sound crash_wall() {
    // A heavy hit against the barrier, a scrape along it and falling debris.
    Buffer b = silence(1.3);
    Rng rng(53);
    add_thump(b, 0.0, 120.0, 38.0, 1.3, 0.16);
    Buffer bang = white_noise(samples(0.4), rng);
    for (size_t i = 0; i < bang.size(); ++i)
        bang[i] *= std::exp(-at(static_cast<int>(i)) / 0.05);
    Biquad lp;
    lp.lowpass(2500.0, 0.7);
    filter(bang, lp);
    mix_into(b, bang, 0, 1.4, false);
    Buffer scrape = white_noise(samples(0.7), rng);
    for (size_t i = 0; i < scrape.size(); ++i) {
        double t = at(static_cast<int>(i));
        // The sine swings the level between 0.4 and 1.0, 31 times a second, which makes the scrape
        // judder instead of hissing evenly.
        scrape[i] *= smoothstep(0.0, 0.05, t) * std::exp(-t / 0.22) * (0.7 + 0.3 * std::sin(kTwoPi * 31.0 * t));
    }
    Biquad bp;
    bp.bandpass(1400.0, 2.0);
    filter(scrape, bp);
    mix_into(b, scrape, samples(0.04), 2.0, false);
    for (int k = 0; k < 60; ++k) {
        double t = 0.05 + 1.0 * rng.uniform() * rng.uniform();
        mix_into(b, grain(rng, rng.range(800.0, 4500.0), 2.5, rng.range(0.002, 0.006)), samples(t),
                 rng.range(0.1, 0.6) * 2.5 * std::exp(-t / 0.5), false);
    }
    return finish(std::move(b), -3.0);
}

Sound pit_service() {
    // Two rattles of the wheel gun with the hiss of its air line.
    Buffer b = silence(0.85);
    Rng rng(61);
    for (double burst : {0.02, 0.45}) {
        const double len = 0.26;
        // At 38 grains a second, ten fit into 0.26 s, the last at 9/38 s. The whine below swells
        // at 38 Hz too, so both pulse as one rattle.
        for (double t = 0.0; t < len; t += 1.0 / 38.0) {
            Buffer g = grain(rng, rng.range(2300.0, 2800.0), 6.0, 0.004);
            mix_into(b, g, samples(burst + t), 3.0, false);
        }
        const int first = samples(burst);
        for (int i = 0; i < samples(len); ++i) {
            double t = at(i);
            double env = std::min({1.0, t / 0.01, (len - t) / 0.03});
            b[static_cast<size_t>(first + i)] +=
                0.25 * env * std::sin(kTwoPi * 880.0 * t) * (0.6 + 0.4 * std::sin(kTwoPi * 38.0 * t));
        }
        Buffer hiss = white_noise(samples(0.3), rng);
        for (size_t i = 0; i < hiss.size(); ++i) {
            double t = at(static_cast<int>(i));
            hiss[i] *= std::min(1.0, t / 0.02) * std::exp(-t / 0.08);
        }
        Biquad hp;
        hp.highpass(4000.0, 0.7);
        filter(hiss, hp);
        mix_into(b, hiss, samples(burst + len), 0.4, false);
    }
    return finish(std::move(b), -4.0);
}

Sound rain() {
    // Loop of 4 s: a soft wash of noise and drops landing all round, placed round the loop.
    const int n = samples(4.0);
    Rng rng(71);
    Buffer wash = white_noise(n, rng);
    Biquad lp, hp;
    lp.lowpass(3500.0, 0.6);
    hp.highpass(250.0, 0.6);
    // The wash repeats, so it goes through filter_circular where the one-shot sounds use filter: a
    // filter starting from rest would leave a step where the loop's end meets its start.
    filter_circular(wash, lp);
    filter_circular(wash, hp);
    Buffer b(static_cast<size_t>(n));
    mix_into(b, wash, 0, 1.0, true);
    for (int k = 0; k < 900; ++k) {
        long pos = static_cast<long>(rng.uniform() * n);
        Buffer drop = silence(0.02);
        add_partial(drop, 0.0, rng.range(1800.0, 4800.0), 1.0, 0.0005, rng.range(0.002, 0.006));
        mix_into(b, drop, pos, rng.range(0.05, 0.4), true);
    }
    return finish_loop(std::move(b), -3.0, -20.0);
}

Sound radio_static() {
    // The crackle that opens and closes each team-radio call, in the radio's narrow band.
    Rng rng(81);
    Buffer b = white_noise(samples(0.32), rng);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        double env = std::min({1.0, t / 0.01, (0.32 - t) / 0.05});
        double flutter = 0.65 + 0.35 * std::sin(kTwoPi * 47.0 * t + 3.0 * std::sin(kTwoPi * 7.0 * t));
        // About one sample in 250 gets a spike. The spikes go in before the two filters, so they
        // are held to the same 300 to 3400 Hz band as the noise.
        double crackle = rng.uniform() < 0.004 ? rng.bipolar() * 6.0 : 0.0;
        b[i] = env * (b[i] * flutter + crackle);
    }
    Biquad hp, lp;
    hp.highpass(300.0, 0.7);
    lp.lowpass(3400.0, 0.7);
    filter(b, hp);
    filter(b, lp);
    // The tanh squashes what the spikes leave standing out: an input of 1 becomes 0.96, and larger
    // ones stay below or at 1, so the crackle does not push the rest of the sound down when the
    // level is set.
    for (double &v : b)
        v = std::tanh(2.0 * v);
    return finish(std::move(b), -6.0, -22.0);
}

} // namespace

// The table holds function pointers, so building it renders nothing; a sound is made when its
// entry's make is called.
std::vector<SoundJob> race_sounds() {
    return {
        {"Skin/Sounds/Click.ogg", click, 0.4f},
        {"Skin/Sounds/Open.ogg", open_panel, 0.4f},
        {"Media/Sounds/Warning1.ogg", warning, 0.4f},
        {"Media/Sounds/Lights1.ogg", lights, 0.4f},
        {"Media/Sounds/NewRecord.ogg", new_record, 0.4f},
        {"Media/Sounds/Gravel.ogg", gravel, 0.4f},
        {"Media/Sounds/Edge.ogg", kerb, 0.4f},
        {"Media/Sounds/Crash_Car.ogg", crash_car, 0.4f},
        {"Media/Sounds/Crash_Wall.ogg", crash_wall, 0.4f},
        {"Media/Sounds/Pits.ogg", pit_service, 0.4f},
        {"Media/Sounds/Rain.ogg", rain, 0.4f},
        {"Media/Sounds/Voice/Static.ogg", radio_static, 0.4f},
    };
}

} // namespace snd
