// Small sound-synthesis kit shared by the effect, casino and music generators. Everything is
// computed in doubles from a seeded generator of our own, so a rerun gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

// One finished sound: one buffer per channel, all the same length.
struct Sound {
    std::vector<Buffer> channels;
    int rate = kRate;
    bool loops = false; // the game plays it round and round: its end runs into its start
};

// xorshift64*: tiny, fast and identical on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t next();
    double uniform(); // [0, 1)
    double bipolar(); // [-1, 1)
    double range(double lo, double hi);

private:
    std::uint64_t state_;
};

int samples(double seconds);
double midi_to_hz(double note);
double db_to_gain(double db);

// Band-limited oscillators: phase in cycles [0, 1), dt = frequency / rate.
double poly_blep(double phase, double dt);
double saw(double phase, double dt);
double pulse(double phase, double dt, double width);

// RBJ biquad; coefficients can be changed between samples for swept filters.
class Biquad {
public:
    void lowpass(double hz, double q, int rate = kRate);
    void highpass(double hz, double q, int rate = kRate);
    void bandpass(double hz, double q, int rate = kRate);
    double process(double x);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Buffer white_noise(int length, Rng &rng);

// Runs the filter over the buffer twice and keeps the second pass, so that its state at the
// end meets its state at the start: a looping buffer stays seamless after filtering.
void filter_circular(Buffer &buf, Biquad filter);
void filter(Buffer &buf, Biquad filter);
// Noise low-passed around the loop: the rumble under the looping effects.
Buffer looped_rumble(int length, Rng &rng, double cutoff, double q);

// Adds src into dst from position at, wrapping around the end (for loops) or cutting it off.
void mix_into(Buffer &dst, const Buffer &src, long at, double gain, bool wrap);

double peak(const Buffer &buf);
double rms(const Buffer &buf);
double peak(const Sound &s);
double rms(const Sound &s);

// Scales to the given peak, or lower when the RMS would exceed rms_db: keeps dense noises
// from sounding louder than the music.
void normalise(Sound &s, double peak_db, double rms_db = 0.0);

void fade_in(Buffer &buf, double seconds);
void fade_out(Buffer &buf, double seconds);

Sound mono(Buffer buf);

} // namespace snd
