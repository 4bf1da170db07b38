/*
 * Encodes a finished sound to an Ogg Vorbis file. write_ogg picks the start sample, sends three
 * header packets, then feeds the samples to the encoder in chunks, while blocks become packets,
 * packets become pages and pages go to disk. One Encoder object holds the libvorbis and libogg
 * state for a single call, so nothing carries over to the next. A false result means no channels,
 * a file that would not open, settings the encoder refused, or a short write.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace snd {
namespace {

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Owns the encoder's state structs; libvorbis wants them torn down in reverse order.
struct Encoder {
    ogg_stream_state os{};
    vorbis_info vi{};
    vorbis_comment vc{};
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    // Set once vd, vb and os are initialised. Until then the destructor clears only the comment
    // and info structs, as when the encoder refuses its settings.
    bool analysis = false;

    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        if (analysis) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
            ogg_stream_clear(&os);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
    // A copy would clear the same libvorbis memory twice, and its vd would still point at the
    // other object's vi.
    Encoder(const Encoder &) = delete;
    Encoder &operator=(const Encoder &) = delete;
};

bool write_page(std::FILE *f, const ogg_page &page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) == static_cast<size_t>(page.body_len);
}

// The encoder treats a stream as starting from and ending in silence, so the first and last
// samples carry its errors in proportion to how loud the sound is there. A loop is the same
// sound from whichever sample it starts, so it starts where it is quietest: there the errors
// are too small to hear as a click each time it comes round.
size_t quietest_loop_point(const Sound &sound) {
    constexpr long kHalfWindow = 24;
    const long n = static_cast<long>(sound.channels[0].size());
    size_t best = 0;
    double bestLoudness = -1.0;
    for (long i = 0; i < n; ++i) {
        double loudness = 0.0;
        // The double modulo keeps the index in range on both sides: for n = 1000, i = 0 and k =
        // -24 it turns -24 into 976.
        for (const Buffer &ch : sound.channels)
            for (long k = -kHalfWindow; k <= kHalfWindow; ++k)
                loudness += std::fabs(ch[static_cast<size_t>(((i + k) % n + n) % n)]);
        if (bestLoudness < 0.0 || loudness < bestLoudness) {
            bestLoudness = loudness;
            best = static_cast<size_t>(i);
        }
    }
    return best;
}

} // namespace

bool write_ogg(const std::string &path, const Sound &sound, float quality, int serial) {
    const int channels = static_cast<int>(sound.channels.size());
    if (channels < 1)
        return false;
    const size_t length = sound.channels[0].size();
    const size_t start = sound.loops ? quietest_loop_point(sound) : 0;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;

    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.vi, channels, sound.rate, quality) != 0)
        return false;
    vorbis_comment_add_tag(&enc.vc, "ENCODER", "korvane sound generator");
    vorbis_analysis_init(&enc.vd, &enc.vi);
    vorbis_block_init(&enc.vd, &enc.vb);
    ogg_stream_init(&enc.os, serial);
    enc.analysis = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.vd, &enc.vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&enc.os, &header);
    ogg_stream_packetin(&enc.os, &comments);
    ogg_stream_packetin(&enc.os, &codebooks);
    ogg_page page;
    // Flushing forces the headers out now, since Vorbis audio must begin on a fresh page.
    while (ogg_stream_flush(&enc.os, &page) != 0)
        if (!write_page(file.get(), page))
            return false;

    constexpr size_t kChunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // A length of 3000 goes in as 1024, 1024 and 952. The next n is 0, and passing 0 to
        // vorbis_analysis_wrote marks the end of the stream; the loop stops once the page with the
        // end flag is written.
        size_t n = std::min(kChunk, length - pos);
        if (n > 0) {
            float **in = vorbis_analysis_buffer(&enc.vd, static_cast<int>(n));
            // Reading begins at start and wraps: with start 500 and length 3000, pos + i = 2500
            // reads sample 0.
            for (int c = 0; c < channels; ++c)
                for (size_t i = 0; i < n; ++i)
                    in[c][i] = static_cast<float>(
                        std::clamp(sound.channels[static_cast<size_t>(c)][(start + pos + i) % length], -1.0, 1.0));
            pos += n;
        }
        vorbis_analysis_wrote(&enc.vd, static_cast<int>(n));

        while (vorbis_analysis_blockout(&enc.vd, &enc.vb) == 1) {
            vorbis_analysis(&enc.vb, nullptr);
            vorbis_bitrate_addblock(&enc.vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.vd, &packet) == 1) {
                ogg_stream_packetin(&enc.os, &packet);
                while (ogg_stream_pageout(&enc.os, &page) != 0) {
                    if (!write_page(file.get(), page))
                        return false;
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    return true;
}

} // namespace snd
