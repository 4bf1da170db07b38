// The menu music: a driving synth track in A minor at 126 BPM, 40 bars (about 76 s) that
// loop seamlessly. Every note and every effect tail is written round the end of the buffer,
// so the last bar flows straight into the first when the game loops the sound.
#include "sound_set.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snd {
namespace {

constexpr long kStep = 5250; // one sixteenth at 126 BPM, a whole number of samples
constexpr int kStepsPerBar = 16;
constexpr int kBars = 40;
constexpr long kBar = kStep * kStepsPerBar;
constexpr long kLength = kBar * kBars;

struct Stereo {
    Buffer l = Buffer(kLength, 0.0);
    Buffer r = Buffer(kLength, 0.0);

    // Constant-power pan, -1 left .. 1 right; everything wraps round the loop.
    void add(const Buffer &src, long at, double gain, double pan) {
        // Maps pan to 0 .. pi/2, so the squares of the two gains sum to 1: pan 0 gives 0.707 on
        // each side, pan -1 gives 1 and 0.
        const double angle = (pan + 1.0) * kPi / 4.0;
        mix_into(l, src, at, gain * std::cos(angle), true);
        mix_into(r, src, at, gain * std::sin(angle), true);
    }
    void add(const Stereo &other, double gain) {
        for (long i = 0; i < kLength; ++i) {
            l[static_cast<size_t>(i)] += gain * other.l[static_cast<size_t>(i)];
            r[static_cast<size_t>(i)] += gain * other.r[static_cast<size_t>(i)];
        }
    }
};

// ---- The score ----------------------------------------------------------------------------

struct Chord {
    int bass;                 // root for the bass line
    std::array<int, 3> tones; // voicing for pad and arpeggio
};

const Chord kAm{45, {57, 60, 64}};
const Chord kF{41, {57, 60, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kG{43, {55, 59, 62}};
const Chord kDm{38, {57, 62, 65}};
const Chord kE{40, {56, 59, 64}};

// The returned reference points at one of the constants above, so it stays valid. Bar 28 gives 28
// % 4 = 0, so the climax opens on Am, and bar 39 gives G, which leads back to the Am of bar 0. The
// middle table has to agree with kBridge, which play_lead starts at bar 20.
const Chord &chord_of_bar(int bar) {
    // Bars 20-27 are the middle eight over a darker turn; the rest is the main progression.
    if (bar >= 20 && bar < 28) {
        static const Chord *middle[] = {&kDm, &kAm, &kF, &kG, &kDm, &kAm, &kF, &kE};
        return *middle[bar - 20];
    }
    static const Chord *main_turn[] = {&kAm, &kF, &kC, &kG};
    return *main_turn[bar % 4];
}

// Each phrase table below fills 128 steps, or 8 bars, which lets play_lead set them end to end:
// the last theme note starts at 124 and lasts 4.
struct Note {
    int step; // sixteenths from the start of the phrase
    int length;
    int pitch;
};

// Theme over Am F C G, twice: the second time it climbs back towards the tonic.
const std::vector<Note> kTheme = {
    {0, 3, 69},   {3, 3, 72},   {6, 4, 76},   {10, 2, 74},  {12, 4, 72},  {16, 3, 69},  {19, 3, 72},
    {22, 6, 77},  {28, 4, 76},  {32, 3, 76},  {35, 3, 74},  {38, 4, 72},  {42, 2, 74},  {44, 4, 76},
    {48, 6, 74},  {54, 4, 71},  {58, 6, 67},  {64, 3, 69},  {67, 3, 72},  {70, 4, 76},  {74, 2, 74},
    {76, 4, 72},  {80, 3, 69},  {83, 3, 72},  {86, 6, 77},  {92, 4, 76},  {96, 3, 76},  {99, 3, 74},
    {102, 4, 72}, {106, 2, 74}, {108, 4, 76}, {112, 4, 71}, {116, 4, 74}, {120, 4, 79}, {124, 4, 76},
};

// The middle eight: long notes over Dm Am F G, Dm Am F E, ending on the leading tone.
const std::vector<Note> kBridge = {
    {0, 8, 77},  {8, 4, 76},   {12, 4, 74},  {16, 8, 72},  {24, 8, 76},  {32, 8, 81},  {40, 4, 79},
    {44, 4, 77}, {48, 12, 79}, {60, 4, 74},  {64, 8, 77},  {72, 4, 76},  {76, 4, 74},  {80, 8, 72},
    {88, 8, 76}, {96, 8, 77},  {104, 4, 76}, {108, 4, 72}, {112, 8, 71}, {120, 8, 68},
};

// The theme an octave up and busier, for the last full section.
const std::vector<Note> kClimax = {
    {0, 2, 76},   {2, 2, 81},   {4, 4, 84},   {8, 2, 83},   {10, 2, 81},  {12, 4, 76},  {16, 2, 77},
    {18, 2, 81},  {20, 4, 84},  {24, 4, 81},  {28, 4, 77},  {32, 2, 79},  {34, 2, 84},  {36, 4, 88},
    {40, 2, 86},  {42, 2, 84},  {44, 4, 79},  {48, 4, 83},  {52, 4, 86},  {56, 8, 79},  {64, 2, 76},
    {66, 2, 81},  {68, 4, 84},  {72, 2, 83},  {74, 2, 81},  {76, 4, 76},  {80, 2, 77},  {82, 2, 81},
    {84, 4, 84},  {88, 4, 81},  {92, 4, 77},  {96, 2, 79},  {98, 2, 84},  {100, 4, 88}, {104, 2, 86},
    {106, 2, 84}, {108, 4, 79}, {112, 4, 83}, {116, 2, 84}, {118, 6, 86}, {124, 4, 88},
};

// Which parts play in a bar.
struct Arrangement {
    bool kick, snare, bass;
    double hats;     // 0 silent .. 1 full
    double arp_open; // arpeggio filter, 0 closed .. 1 open
    bool long_bass;  // whole notes instead of the driving eighths
    bool open_hats;  // open hat on the last off-beat
};

// Starts from the full groove and lets a section change only what differs, so bars 4 to 19 and 36
// to 39 play the defaults. The braces fill the fields in declaration order, so reordering the
// struct means changing this line too.
Arrangement arrangement(int bar) {
    Arrangement a{true, true, true, 1.0, 1.0, false, false};
    if (bar < 4) { // intro: pad and a filtered arpeggio, the groove comes in halfway
        a.kick = a.bass = bar >= 2;
        a.long_bass = bar < 2;
        a.snare = false;
        a.hats = bar >= 2 ? 0.6 : 0.3;
        a.arp_open = 0.3 + 0.15 * bar;
    } else if (bar >= 20 && bar < 24) { // middle eight, first half: no kick, held bass
        // bass stays true here, but play_bass tests long_bass first, so the held note wins.
        a.kick = a.snare = false;
        a.long_bass = true;
        a.hats = 0.5;
        a.arp_open = 0.45;
    } else if (bar >= 24 && bar < 28) {
        a.arp_open = 0.6 + 0.1 * (bar - 24);
    } else if (bar >= 28 && bar < 36) {
        a.open_hats = true;
    }
    return a;
}

// ---- Instruments ----------------------------------------------------------------------------

Buffer kick_drum() {
    Buffer b(static_cast<size_t>(samples(0.45)));
    Rng rng(201);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        double hz = 48.0 + 120.0 * std::exp(-t / 0.035);
        phase += hz / kRate;
        double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22) * std::min(1.0, t / 0.001);
        double click = t < 0.004 ? rng.bipolar() * (1.0 - t / 0.004) * 0.3 : 0.0;
        b[i] = std::tanh(1.5 * (body + click));
    }
    fade_out(b, 0.02);
    return b;
}

Buffer snare_drum() {
    Buffer b(static_cast<size_t>(samples(0.35)));
    Rng rng(203);
    Buffer noise = white_noise(static_cast<int>(b.size()), rng);
    Biquad hp, bp;
    hp.highpass(1200.0, 0.7);
    bp.bandpass(3000.0, 0.6);
    filter(noise, hp);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        double tone = (std::sin(kTwoPi * 185.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) * std::exp(-t / 0.05);
        // bp keeps state from one sample to the next, so it must run exactly once per sample, in
        // order. It adds a hump round 3 kHz to noise that hp has already thinned.
        b[i] = 0.6 * tone + (noise[i] + 0.7 * bp.process(noise[i])) * std::exp(-t / 0.1);
        b[i] *= std::min(1.0, t / 0.0008);
    }
    fade_out(b, 0.03);
    return b;
}

// decay is a time constant in seconds. Six of them leave about 0.25% of the level for fade_out to
// remove, so 0.035 gives a 0.21 s closed hat and 0.22 a 1.32 s open one.
Buffer hat(double decay, std::uint64_t seed) {
    Buffer b(static_cast<size_t>(samples(decay * 6.0)));
    Rng rng(seed);
    Buffer noise = white_noise(static_cast<int>(b.size()), rng);
    Biquad hp;
    hp.highpass(7500.0, 0.8);
    filter(noise, hp);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        b[i] = noise[i] * std::exp(-t / decay) * std::min(1.0, t / 0.0005);
    }
    fade_out(b, 0.01);
    return b;
}

// The seed picks the noise. play_drums renders two seeds and pans them apart, so the crash sounds
// wide instead of like one source doubled.
Buffer cymbal(std::uint64_t seed) {
    Buffer b(static_cast<size_t>(samples(2.6)));
    Rng rng(seed);
    Buffer noise = white_noise(static_cast<int>(b.size()), rng);
    Biquad hp, bp;
    hp.highpass(3500.0, 0.7);
    bp.bandpass(6000.0, 2.0);
    filter(noise, hp);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        b[i] = (noise[i] + 0.6 * bp.process(noise[i])) * std::exp(-t / 0.7) * std::min(1.0, t / 0.001);
    }
    fade_out(b, 0.2);
    return b;
}

// length is the held part in samples; a 30 ms release follows it. velocity sets the level and also
// where the filter sweep starts, so softer notes are duller: 1880 Hz at 1.0, 1540 Hz at 0.8.
Buffer bass_note(int pitch, long length, double velocity) {
    const double hz = midi_to_hz(pitch);
    const long total = length + samples(0.03);
    Buffer b(static_cast<size_t>(total));
    Biquad lp;
    double phase = 0.0, sub = 0.0;
    for (long i = 0; i < total; ++i) {
        double t = at(static_cast<int>(i));
        if (i % 16 == 0)
            lp.lowpass(180.0 + 1700.0 * velocity * std::exp(-t / 0.07), 1.4);
        double osc = saw(phase, hz / kRate) + 0.8 * std::sin(kTwoPi * sub);
        phase += hz / kRate;
        phase -= std::floor(phase);
        // Runs an octave below the saw. It needs its own counter, because half of the wrapped saw
        // phase would jump back in mid-cycle at each wrap.
        sub += hz * 0.5 / kRate;
        sub -= std::floor(sub);
        double env = std::min(1.0, t / 0.003) * (0.75 + 0.25 * std::exp(-t / 0.15));
        if (i > length)
            env *= std::max(0.0, 1.0 - static_cast<double>(i - length) / samples(0.03));
        b[static_cast<size_t>(i)] = lp.process(osc) * env * velocity;
    }
    return b;
}

// brightness scales the filter sweep, which starts at 1900 Hz for 0.3 and 5400 Hz for 1.0. Each
// call draws one start phase from the caller's rng, so repeated notes differ slightly and the
// order of calls affects the sound.
Buffer pluck_note(int pitch, double brightness, Rng &rng) {
    const double hz = midi_to_hz(pitch);
    Buffer b(static_cast<size_t>(samples(0.35)));
    Biquad lp;
    double phase = rng.uniform();
    for (size_t i = 0; i < b.size(); ++i) {
        double t = at(static_cast<int>(i));
        if (i % 16 == 0)
            lp.lowpass(400.0 + 5000.0 * brightness * std::exp(-t / 0.06), 1.2);
        double osc = pulse(phase, hz / kRate, 0.3);
        phase += hz / kRate;
        phase -= std::floor(phase);
        b[i] = lp.process(osc) * std::min(1.0, t / 0.002) * std::exp(-t / 0.09);
    }
    fade_out(b, 0.02);
    return b;
}

// Two saws 0.4% above and below the pitch beat slowly against each other, over a half-level square
// an octave down. The buffer is longer than length by a release of about 90 ms.
Buffer lead_note(int pitch, long length) {
    const double hz = midi_to_hz(pitch);
    const long release = samples(0.09);
    const long total = length + release;
    Buffer b(static_cast<size_t>(total));
    Biquad lp;
    double p1 = 0.0, p2 = 0.37, p3 = 0.71;
    for (long i = 0; i < total; ++i) {
        double t = at(static_cast<int>(i));
        // Vibrato creeps in on held notes only.
        double vib = 1.0 + 0.006 * smoothstep(0.15, 0.4, t) * std::sin(kTwoPi * 5.5 * t);
        double f = hz * vib;
        if (i % 16 == 0)
            lp.lowpass(2000.0 + 4000.0 * std::exp(-t / 0.25), 0.9);
        double osc = saw(p1, f * 1.004 / kRate) + saw(p2, f * 0.996 / kRate) + 0.5 * pulse(p3, f * 0.5 / kRate, 0.5);
        p1 += f * 1.004 / kRate;
        p2 += f * 0.996 / kRate;
        p3 += f * 0.5 / kRate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        p3 -= std::floor(p3);
        double env = std::min(1.0, t / 0.008) * (0.7 + 0.3 * std::exp(-t / 0.2));
        if (i > length)
            env *= std::max(0.0, 1.0 - static_cast<double>(i - length) / release);
        b[static_cast<size_t>(i)] = lp.process(osc) * env;
    }
    return b;
}

// ---- Effects ------------------------------------------------------------------------------

// A feedback delay run twice round the loop, so the echoes of the last bar land in the first.
Buffer echo(const Buffer &in, long delay, double feedback) {
    // Only the delayed signal is returned, so the caller mixes in the dry sound itself. Repeats
    // arrive at 1, feedback, feedback squared and so on: 1, 0.35, 0.12. feedback must stay below
    // 1, and delay must not exceed the buffer length.
    Buffer out(in.size(), 0.0);
    const long n = static_cast<long>(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < n; ++i) {
            // Reads round the end: i = 0 with a delay of 15750 takes sample n - 15750. On the
            // first pass out is still zero there, so early samples lack the repeats coming from
            // the end; the second pass finds them filled in.
            long j = (i - delay + n) % n;
            out[static_cast<size_t>(i)] = in[static_cast<size_t>(j)] + feedback * out[static_cast<size_t>(j)];
        }
    return out;
}

// A small Schroeder room: parallel damped combs into two all-passes, warmed up over one loop.
Buffer room(const Buffer &in, int spread) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int allpasses[] = {556, 441};
    const size_t n = in.size();
    Buffer sum(n, 0.0);
    for (int c : combs) {
        // spread lengthens each delay line a little. Running the same input with 0 and 23 gives
        // two different tails for left and right.
        const size_t d = static_cast<size_t>(c + spread);
        Buffer line(d, 0.0);
        size_t pos = 0;
        double damp = 0.0;
        // The first pass only fills the line; the second records, starting with the tail of the
        // loop's end still in it. line, pos and damp must therefore carry over between passes.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                double y = line[pos];
                damp = y * 0.75 + damp * 0.25;
                // damp is a smoothed copy of y with unit gain at low pitches, so each trip round
                // the line keeps at most 0.8 of the level and high pitches die faster.
                line[pos] = in[i] + damp * 0.8;
                pos = (pos + 1) % d;
                if (pass == 1)
                    sum[i] += y * 0.25;
            }
    }
    for (int a : allpasses) {
        const size_t d = static_cast<size_t>(a + spread);
        Buffer line(d, 0.0);
        size_t pos = 0;
        // Both passes read sum as their input, so results go to a separate buffer that replaces it
        // only when the stage is done.
        Buffer out(n, 0.0);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                double buffered = line[pos];
                double y = buffered - sum[i] * 0.5;
                line[pos] = sum[i] + buffered * 0.5;
                pos = (pos + 1) % d;
                if (pass == 1)
                    out[i] = y;
            }
        sum = std::move(out);
    }
    return sum;
}

// ---- Arrangement into buses ------------------------------------------------------------------

long step_pos(int bar, int step) {
    return bar * kBar + step * kStep;
}

// Renders each drum once and places copies. Besides the mix it fills duck, a curve of gain
// reduction that menu_music applies to the pad and arpeggio, so this must run before that loop.
void play_drums(Stereo &mix, Buffer &duck) {
    const Buffer kick = kick_drum();
    const Buffer snare = snare_drum();
    const Buffer closed = hat(0.035, 205);
    const Buffer open = hat(0.22, 207);
    const Buffer crash_l = cymbal(209), crash_r = cymbal(211);
    // Starts at 0.55 and falls with a 90 ms time constant. It lasts 0.3 s, less than the 0.48 s
    // between kicks, so two dips never add up.
    const Buffer duck_shape = [] {
        Buffer d(static_cast<size_t>(samples(0.3)));
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = 0.55 * std::exp(-at(static_cast<int>(i)) / 0.09);
        return d;
    }();

    for (int bar = 0; bar < kBars; ++bar) {
        const Arrangement a = arrangement(bar);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const long at_step = step_pos(bar, step);
            if (a.kick && step % 4 == 0) {
                mix.add(kick, at_step, 0.8, 0.0);
                mix_into(duck, duck_shape, at_step, 1.0, true);
            }
            if (a.snare && (step == 4 || step == 12))
                mix.add(snare, at_step, 0.42, 0.05);
            if (a.hats > 0.0 && !(a.open_hats && step == 14)) {
                double v = step % 4 == 2 ? 0.8 : (step % 2 == 0 ? 0.45 : 0.3);
                mix.add(closed, at_step, 0.3 * v * a.hats, 0.35);
            }
            if (a.open_hats && step == 14)
                mix.add(open, at_step, 0.2, 0.35);
        }
    }
    // Fills that hand over into the climax and back round into the intro.
    for (int step = 0; step < kStepsPerBar; ++step)
        mix.add(snare, step_pos(27, step), 0.1 + 0.22 * step / 15.0, -0.05);
    for (int step : {8, 10, 12, 13, 14, 15})
        mix.add(snare, step_pos(39, step), 0.2 + 0.15 * (step - 8) / 7.0, -0.05);
    for (int bar : {4, 12, 24, 28, 36}) {
        mix.add(crash_l, step_pos(bar, 0), 0.22, -0.6);
        mix.add(crash_r, step_pos(bar, 0), 0.22, 0.6);
    }
}

void play_bass(Stereo &mix) {
    static const int octave[] = {0, 0, 12, 0, 0, 12, 0, 12};
    for (int bar = 0; bar < kBars; ++bar) {
        const Arrangement a = arrangement(bar);
        if (!a.bass && !a.long_bass)
            continue;
        const int root = chord_of_bar(bar).bass;
        if (a.long_bass) {
            mix.add(bass_note(root, kBar - kStep / 2, 0.7), step_pos(bar, 0), 0.4, 0.0);
            continue;
        }
        // An eighth holds 10500 - 1750 = 8750 samples plus about 1323 of release, which ends some
        // 427 short of the next, so the notes stay apart.
        for (int e = 0; e < 8; ++e) {
            double velocity = e % 2 == 0 ? 1.0 : 0.8;
            mix.add(bass_note(root + octave[e], kStep * 2 - kStep / 3, velocity), step_pos(bar, e * 2), 0.4, 0.0);
        }
    }
}

// Nine saws a bar: three detuned voices for each of three chord tones, spread left, centre and
// right. The 0.5 s release overlaps the next bar's 0.35 s rise, so chords crossfade, and bar 39
// fades into bar 0.
void play_pad(Stereo &pad) {
    Rng rng(221);
    const double detune[] = {-0.09, 0.0, 0.09}; // semitones
    const double pans[] = {-0.7, 0.0, 0.7};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord &chord = chord_of_bar(bar);
        for (int tone : chord.tones)
            for (int v = 0; v < 3; ++v) {
                const double hz = midi_to_hz(tone + detune[v]);
                const long hold = kBar, release = samples(0.5);
                Buffer b(static_cast<size_t>(hold + release));
                double phase = rng.uniform();
                for (long i = 0; i < hold + release; ++i) {
                    double t = at(static_cast<int>(i));
                    double env = smoothstep(0.0, 0.35, t);
                    if (i > hold)
                        env *= 1.0 - static_cast<double>(i - hold) / release;
                    b[static_cast<size_t>(i)] = saw(phase, hz / kRate) * env;
                    phase += hz / kRate;
                    phase -= std::floor(phase);
                }
                pad.add(b, step_pos(bar, 0), 1.0, pans[v]);
            }
    }
    Biquad lp;
    lp.lowpass(2200.0, 0.7);
    filter_circular(pad.l, lp);
    filter_circular(pad.r, lp);
}

void play_arpeggio(Buffer &arp) {
    static const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 1};
    Rng rng(231);
    for (int bar = 0; bar < kBars; ++bar) {
        const Arrangement a = arrangement(bar);
        const Chord &chord = chord_of_bar(bar);
        // Chord tones an octave up, then the first of them one octave higher still: Am gives 69,
        // 72, 76 and 81. pattern indexes these four, so its entries must stay within 0 .. 3.
        const int tones[] = {chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12, chord.tones[0] + 24};
        for (int step = 0; step < kStepsPerBar; ++step) {
            double accent = step % 4 == 0 ? 1.0 : 0.7;
            // Inside the intro the filter opens step by step as the bars go by.
            double open = a.arp_open + (bar < 4 ? 0.2 * step / 16.0 : 0.0);
            mix_into(arp, pluck_note(tones[pattern[step]], open, rng), step_pos(bar, step), accent, true);
        }
    }
}

void play_lead(Buffer &lead) {
    // Notes are held 1312 samples short of their full length, but the release lasts about 3969, so
    // neighbours overlap and the line sounds joined.
    auto phrase = [&](const std::vector<Note> &notes, int first_bar) {
        for (const Note &n : notes)
            mix_into(lead, lead_note(n.pitch, n.length * kStep - kStep / 4), first_bar * kBar + n.step * kStep, 1.0,
                     true);
    };
    // Phrases of 8 bars at 12, 20 and 28 follow on without a gap. No lead note starts in bars 0 to
    // 11 or 36 to 39.
    phrase(kTheme, 12);
    phrase(kBridge, 20);
    phrase(kClimax, 28);
}

} // namespace

Sound menu_music() {
    Stereo mix;
    Buffer duck(kLength, 0.0);
    play_drums(mix, duck);
    play_bass(mix);

    // The pad and the arpeggio breathe with the kick.
    Stereo pad;
    play_pad(pad);
    Buffer arp(kLength, 0.0);
    play_arpeggio(arp);
    for (long i = 0; i < kLength; ++i) {
        // A kick cuts the gain to 0.45, about -7 dB, and after 90 ms it is back to 0.8. The
        // arpeggio's echoes and the pad's share of the room send are taken after this loop, so
        // they dip too.
        double g = 1.0 - std::min(0.55, duck[static_cast<size_t>(i)]);
        pad.l[static_cast<size_t>(i)] *= g;
        pad.r[static_cast<size_t>(i)] *= g;
        arp[static_cast<size_t>(i)] *= g;
    }
    mix.add(pad, 0.1);
    mix.add(arp, 0, 0.22, -0.25);
    mix.add(echo(arp, kStep * 3, 0.35), 0, 0.09, 0.8);
    mix.add(echo(arp, kStep * 2, 0.3), 0, 0.07, -0.8);

    Buffer lead(kLength, 0.0);
    play_lead(lead);
    mix.add(lead, 0, 0.24, 0.1);
    // The room gets one mono send of lead and pad; drums, bass and arpeggio stay out of it.
    Buffer send(kLength, 0.0);
    for (long i = 0; i < kLength; ++i)
        send[static_cast<size_t>(i)] = lead[static_cast<size_t>(i)] + 0.4 * pad.l[static_cast<size_t>(i)];
    mix.add(echo(lead, kStep * 3, 0.3), 0, 0.08, -0.6);
    Buffer room_l = room(send, 0), room_r = room(send, 23);
    mix_into(mix.l, room_l, 0, 0.05, true);
    mix_into(mix.r, room_r, 0, 0.05, true);

    // No DC and nothing below the kick; then a gentle glue of soft saturation.
    Biquad hp;
    hp.highpass(28.0, 0.7);
    filter_circular(mix.l, hp);
    filter_circular(mix.r, hp);
    Sound s;
    s.channels = {std::move(mix.l), std::move(mix.r)};
    // One peak for both channels keeps the stereo balance. Dividing by it fixes how hard the tanh
    // is driven: the loudest sample ends at tanh(1.4) = 0.89 whatever the mix level was. That
    // changes the peak, so normalise has to come last.
    const double p = peak(s);
    for (Buffer &c : s.channels)
        for (double &v : c)
            v = std::tanh(1.4 * v / p);
    normalise(s, -3.0);
    return s;
}

} // namespace snd
