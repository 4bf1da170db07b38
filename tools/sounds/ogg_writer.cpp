#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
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
    Encoder(const Encoder &) = delete;
    Encoder &operator=(const Encoder &) = delete;
};

bool write_page(std::FILE *f, const ogg_page &page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) == static_cast<size_t>(page.body_len);
}

} // namespace

bool write_ogg(const std::string &path, const Sound &sound, float quality, int serial) {
    const int channels = static_cast<int>(sound.channels.size());
    if (channels < 1)
        return false;
    const size_t length = sound.channels[0].size();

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
    while (ogg_stream_flush(&enc.os, &page) != 0)
        if (!write_page(file.get(), page))
            return false;

    constexpr size_t kChunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(kChunk, length - pos);
        if (n > 0) {
            float **in = vorbis_analysis_buffer(&enc.vd, static_cast<int>(n));
            for (int c = 0; c < channels; ++c)
                for (size_t i = 0; i < n; ++i)
                    in[c][i] =
                        static_cast<float>(std::clamp(sound.channels[static_cast<size_t>(c)][pos + i], -1.0, 1.0));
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
