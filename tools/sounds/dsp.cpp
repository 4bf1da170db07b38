/*
 * Generates noise and band-limited waveforms, filters them, mixes them and sets their level, all
 * on buffers of doubles. Generators make or fill a Buffer, a Biquad shapes it, mix_into layers it
 * onto another, and mono wraps the result in a Sound that normalise scales in place. Random values
 * come from the Rng passed in, so the order of draws is part of the result: one extra draw changes
 * what every later user of that generator gets.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace snd {

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {
    // Xorshift turns a zero state into zero again, so the generator would return nothing but
    // zeros.
    if (state_ == 0)
        state_ = 1;
}

std::uint64_t Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the
    // largest result stays just below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}
double Rng::bipolar() {
    return uniform() * 2.0 - 1.0;
}
double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}

int samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
double midi_to_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
double db_to_gain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Correction for a jump at the phase wrap, nonzero only within one sample either side of it. It
// climbs from 0 to 1 before the wrap and from -1 back to 0 after it, so saw gives -1 - (-1) = 0 at
// phase 0 instead of a hard step.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - poly_blep(phase, dt);
}

double pulse(double phase, double dt, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += poly_blep(phase, dt);
    // Moves the falling edge at width to phase 0 so the same correction fits it. With width 0.25,
    // phase 0.2 becomes -0.05 and wraps to 0.95, just before the edge.
    double shifted = phase - width;
    if (shifted < 0.0)
        shifted += 1.0;
    v -= poly_blep(shifted, dt);
    return v;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q, int rate) {
    // Keeps the cutoff below half the sample rate, where the formulas break down; at 44100 the
    // ceiling is 19845 Hz.
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTwoPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTwoPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain at the centre is 1 whatever q is, so a higher q narrows the band and lets less noise
// through.
void Biquad::bandpass(double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTwoPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Buffer white_noise(int length, Rng &rng) {
    Buffer b(static_cast<size_t>(length));
    for (double &v : b)
        v = rng.bipolar();
    return b;
}

void filter_circular(Buffer &buf, Biquad f) {
    f.reset();
    // The first pass only warms up the filter's history; buf must stay untouched here because the
    // second pass reads the same input.
    for (double v : buf)
        f.process(v);
    for (double &v : buf)
        v = f.process(v);
}

void filter(Buffer &buf, Biquad f) {
    f.reset();
    for (double &v : buf)
        v = f.process(v);
}

void mix_into(Buffer &dst, const Buffer &src, long at, double gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0)
        return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        // % keeps the sign of a negative position, hence the second step: with n = 100, -5 becomes
        // 95.
        if (wrap)
            j = ((j % n) + n) % n;
        else if (j < 0 || j >= n)
            continue;
        dst[static_cast<size_t>(j)] += gain * src[i];
    }
}

double peak(const Buffer &buf) {
    double p = 0.0;
    for (double v : buf)
        p = std::max(p, std::fabs(v));
    return p;
}

double rms(const Buffer &buf) {
    if (buf.empty())
        return 0.0;
    double s = 0.0;
    for (double v : buf)
        s += v * v;
    return std::sqrt(s / static_cast<double>(buf.size()));
}

double peak(const Sound &s) {
    double p = 0.0;
    for (const Buffer &c : s.channels)
        p = std::max(p, peak(c));
    return p;
}

double rms(const Sound &s) {
    double sum = 0.0;
    for (const Buffer &c : s.channels)
        sum += rms(c) * rms(c);
    return s.channels.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.channels.size()));
}

void normalise(Sound &s, double peak_db, double rms_db) {
    double p = peak(s);
    // Silence has no peak to scale by and is left as it is.
    if (p <= 0.0)
        return;
    double g = db_to_gain(peak_db) / p;
    double r = rms(s);
    // An rms_db of 0, the default, switches this limit off. With peak 1, RMS 0.5 and targets of -6
    // and -16 dB, g starts at 0.501, giving an RMS of 0.25 against 0.158 allowed, so g drops to
    // 0.317.
    if (rms_db < 0.0 && r * g > db_to_gain(rms_db))
        g = db_to_gain(rms_db) / r;
    for (Buffer &c : s.channels)
        for (double &v : c)
            v *= g;
}

void fade_in(Buffer &buf, double seconds) {
    size_t n = std::min(buf.size(), static_cast<size_t>(samples(seconds)));
    for (size_t i = 0; i < n; ++i)
        buf[i] *= static_cast<double>(i) / static_cast<double>(n);
}

void fade_out(Buffer &buf, double seconds) {
    size_t n = std::min(buf.size(), static_cast<size_t>(samples(seconds)));
    // Counts back from the end, so the last sample is multiplied by exactly 0.
    for (size_t i = 0; i < n; ++i)
        buf[buf.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

Sound mono(Buffer buf) {
    Sound s;
    s.channels.push_back(std::move(buf));
    return s;
}

Buffer looped_rumble(int length, Rng &rng, double cutoff, double q) {
    Buffer noise = white_noise(length, rng);
    Biquad lp;
    lp.lowpass(cutoff, q);
    filter_circular(noise, lp);
    return noise;
}

} // namespace snd
