// Every sound the game loads must be in the data tree, decode, and be fit to play: the right
// channel count, a plausible length, audible but not clipped, and a loop that closes on itself.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char *path; // under data/
    int channels;
    double min_seconds, max_seconds;
    bool loops;
};

const Expected kSounds[] = {
    {"Inc/DestVel.ogg", 2, 60.0, 100.0, true},
    {"Skin/Sounds/Click.ogg", 1, 0.01, 0.5, false},
    {"Skin/Sounds/Open.ogg", 1, 0.01, 0.5, false},
    {"Media/Sounds/Gear2.ogg", 1, 0.1, 1.0, false},
    {"Media/Sounds/MyTopSpeed2.ogg", 1, 0.5, 4.0, true},
    {"Media/Sounds/Engine.ogg", 1, 0.5, 4.0, true},
    {"Media/Sounds/Warning1.ogg", 1, 0.2, 2.0, false},
    {"Media/Sounds/Rev1.ogg", 1, 0.5, 3.0, false},
    {"Media/Sounds/Gravel.ogg", 1, 0.5, 4.0, true},
    {"Media/Sounds/Edge.ogg", 1, 0.5, 4.0, true},
    {"Media/Sounds/Crash_Car.ogg", 1, 0.2, 2.0, false},
    {"Media/Sounds/Crash_Wall.ogg", 1, 0.2, 2.0, false},
    {"Media/Sounds/Pits.ogg", 1, 0.2, 2.0, false},
    {"Media/Sounds/NewRecord.ogg", 1, 0.3, 3.0, false},
    {"Media/Sounds/Lights1.ogg", 1, 0.05, 1.0, false},
    {"Media/Sounds/Rain.ogg", 1, 1.0, 10.0, true},
    {"Media/Sounds/Voice/Static.ogg", 1, 0.1, 1.0, false},
    {"Skin/Sounds/CasinoAmbience.ogg", 1, 2.0, 20.0, true},
    {"Skin/Sounds/BlackJackSweep.ogg", 1, 0.05, 1.0, false},
    {"Skin/Sounds/RouletteSpin.ogg", 1, 0.5, 4.0, true},
    {"Skin/Sounds/RouletteHit.ogg", 1, 0.02, 0.5, false},
    {"Skin/Sounds/RouletteLand.ogg", 1, 0.2, 2.0, false},
    {"Skin/Sounds/SlotsArm.ogg", 1, 0.2, 2.0, false},
    {"Skin/Sounds/SlotsStop.ogg", 1, 0.05, 1.0, false},
    {"Skin/Sounds/SlotsWin.ogg", 1, 0.3, 2.0, false},
    {"Skin/Sounds/Cash.ogg", 1, 0.3, 2.0, false},
};

// The team radio: a number or a word per clip.
const char *const kVoiceClips[] = {"0",  "1",  "2",  "3",  "4",  "5",    "6",   "7",    "8",     "9",
                                   "10", "11", "12", "13", "14", "15",   "16",  "17",   "18",    "19",
                                   "20", "30", "40", "50", "60", "secs", "min", "mins", "point", "fuellow"};

struct Decoded {
    bool opened = false;
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> samples; // per channel
};

Decoded decode(const std::string &path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return d;
    d.opened = true;
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    d.samples.resize(static_cast<size_t>(d.channels));
    float **pcm = nullptr;
    int section = 0;
    long n = 0;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        for (int c = 0; c < d.channels; ++c)
            d.samples[static_cast<size_t>(c)].insert(d.samples[static_cast<size_t>(c)].end(), pcm[c], pcm[c] + n);
    ov_clear(&vf);
    return d;
}

std::string data_path(const std::string &relative) {
    return std::string(KV_SOURCE_DIR) + "/data/" + relative;
}

void check_playable(const std::string &path, int channels, double min_seconds, double max_seconds, bool loops) {
    SCOPED_TRACE(path);
    const Decoded d = decode(data_path(path));
    ASSERT_TRUE(d.opened) << "missing or not Ogg Vorbis";
    ASSERT_EQ(d.channels, channels);
    ASSERT_GT(d.rate, 0);
    const double seconds = static_cast<double>(d.samples[0].size()) / static_cast<double>(d.rate);
    EXPECT_GE(seconds, min_seconds);
    EXPECT_LE(seconds, max_seconds);

    for (const std::vector<float> &ch : d.samples) {
        float peak = 0.0f;
        std::vector<float> steps;
        steps.reserve(ch.size());
        for (size_t i = 0; i < ch.size(); ++i) {
            peak = std::max(peak, std::fabs(ch[i]));
            if (i > 0)
                steps.push_back(std::fabs(ch[i] - ch[i - 1]));
        }
        EXPECT_GT(peak, 0.1f) << "next to silent";
        EXPECT_LT(peak, 0.95f) << "clips or nearly so";
        // Played as a loop, the jump from the last sample back to the first must be no
        // bigger than the large steps the sound takes anyway. Its very largest step is no
        // measure: one hard transient (a kerb thump) would excuse a click at every repeat,
        // so the bar is the step that only one in a hundred exceeds.
        // Only the one percentile is wanted: a selection finds it without sorting the whole
        // minute and more of music, which dominated this test's time.
        if (loops && !steps.empty()) {
            const auto large = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
            std::nth_element(steps.begin(), large, steps.end());
            const float large_step = *large;
            const float jump = std::fabs(ch.front() - ch.back());
            EXPECT_LE(jump, large_step) << "clicks at the loop point: jump " << jump << ", largest step "
                                        << *std::max_element(large, steps.end());
        }
    }
}

TEST(SoundAssets, EverySoundIsPlayable) {
    for (const Expected &e : kSounds)
        check_playable(e.path, e.channels, e.min_seconds, e.max_seconds, e.loops);
}

TEST(SoundAssets, EveryVoiceClipIsAShortWord) {
    for (const char *clip : kVoiceClips)
        check_playable(std::string("Media/Sounds/Voice/") + clip + ".ogg", 1, 0.3, 1.5, false);
}

} // namespace
