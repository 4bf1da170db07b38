// Building blocks shared by the effect generators: envelopes, partials, grains and thumps.
#include "sound_set.h"

#include <algorithm>
#include <cmath>

namespace snd {

// decay is a time constant: the level falls to about 0.37 after each further decay seconds. An
// attack of 0 skips the ramp and its division.
double attack_decay(double t, double attack, double decay) {
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The two edges must differ, as their distance is the divisor.
double smoothstep(double edge0, double edge1, double x) {
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Buffer silence(double seconds) {
    return Buffer(static_cast<size_t>(samples(seconds)), 0.0);
}

double at(int i) {
    return static_cast<double>(i) / kRate;
}

void add_partial(Buffer &b, double start, double hz, double gain, double attack, double decay) {
    const int first = samples(start);
    for (int i = first; i < static_cast<int>(b.size()); ++i) {
        double t = at(i - first);
        double env = attack_decay(t, attack, decay);
        // The envelope is also near 0 as the attack begins, so the cut-off waits until the attack
        // is over; it comes about 11.5 decays later.
        if (t > attack && env < 1e-5)
            break;
        b[static_cast<size_t>(i)] += gain * env * std::sin(kTwoPi * hz * t);
    }
}

Buffer grain(Rng &rng, double hz, double q, double decay) {
    // After six decays the noise is down to about 0.25 percent; the extra 2 samples keep a tiny
    // decay from giving an empty buffer.
    Buffer g = white_noise(samples(decay * 6.0) + 2, rng);
    for (size_t i = 0; i < g.size(); ++i)
        g[i] *= std::exp(-at(static_cast<int>(i)) / decay);
    Biquad f;
    f.bandpass(hz, q);
    filter(g, f);
    return g;
}

void add_thump(Buffer &b, double start, double from_hz, double to_hz, double gain, double decay) {
    const int first = samples(start);
    double phase = 0.0;
    for (int i = first; i < static_cast<int>(b.size()); ++i) {
        double t = at(i - first);
        if (t > decay * 8.0)
            break;
        double hz = to_hz + (from_hz - to_hz) * std::exp(-t / (decay * 0.3));
        // The pitch glides, so phase is summed sample by sample; hz * t would bend the frequency
        // wrongly.
        phase += hz / kRate;
        b[static_cast<size_t>(i)] += gain * std::exp(-t / decay) * std::sin(kTwoPi * phase) * std::min(1.0, t / 0.002);
    }
}

Sound finish(Buffer b, double peak_db, double rms_db) {
    // Fading before normalise means the peak is measured on what is actually kept.
    fade_out(b, 0.005);
    Sound s = mono(std::move(b));
    normalise(s, peak_db, rms_db);
    return s;
}

// Unlike finish it has no fade, which would leave a dip at the loop's seam.
Sound finish_loop(Buffer b, double peak_db, double rms_db) {
    Sound s = mono(std::move(b));
    s.loops = true;
    normalise(s, peak_db, rms_db);
    return s;
}

} // namespace snd
