// Writes every synthesised sound of the game under the given data folder. With further
// arguments, only the sounds whose path contains one of them are written.
#include "ogg_writer.h"
#include "sound_set.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The stream serial comes from the path, so adding a sound never changes another file.
int serial_for(const std::string &path) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : path) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffffu);
}

// Peak of the file as the game will decode it: a lossy encoder can overshoot sharp
// transients by a decibel or two.
double decoded_peak(const std::string &path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return 0.0;
    double p = 0.0;
    float **pcm = nullptr;
    int section = 0;
    long n = 0;
    const int channels = ov_info(&vf, -1)->channels;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < n; ++i)
                p = std::max(p, static_cast<double>(std::fabs(pcm[c][i])));
    ov_clear(&vf);
    return p;
}

snd::Sound make_music() {
    return snd::menu_music();
}

bool wanted(const std::string &path, int argc, char **argv) {
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (path.find(argv[i]) != std::string::npos)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data folder> [name filter...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1];

    std::vector<snd::SoundJob> jobs;
    for (auto set : {snd::engine_sounds, snd::race_sounds, snd::casino_sounds})
        for (snd::SoundJob &job : set())
            jobs.push_back(job);
    jobs.push_back({"Inc/DestVel.ogg", make_music, 0.3f});

    int failures = 0;
    for (const snd::SoundJob &job : jobs) {
        if (!wanted(job.path, argc, argv))
            continue;
        const std::filesystem::path out = data / job.path;
        std::filesystem::create_directories(out.parent_path());
        snd::Sound sound = job.make();
        bool written = snd::write_ogg(out.string(), sound, job.quality, serial_for(job.path));
        const double overshoot = written ? decoded_peak(out.string()) / snd::db_to_gain(-2.0) : 0.0;
        if (overshoot > 1.0) {
            for (snd::Buffer &c : sound.channels)
                for (double &v : c)
                    v /= overshoot;
            written = snd::write_ogg(out.string(), sound, job.quality, serial_for(job.path));
        }
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", out.string().c_str());
            ++failures;
            continue;
        }
        const double seconds = static_cast<double>(sound.channels[0].size()) / sound.rate;
        std::printf("%-36s %6.2f s  peak %6.1f dB (decoded %6.1f dB)  rms %6.1f dB\n", job.path.c_str(), seconds,
                    20.0 * std::log10(snd::peak(sound)), 20.0 * std::log10(decoded_peak(out.string()) + 1e-12),
                    20.0 * std::log10(snd::rms(sound) + 1e-12));
    }
    return failures == 0 ? 0 : 1;
}
