/*
 * Decodes Ogg Vorbis held in memory into interleaved 16-bit samples. OggStream opens vorbisfile
 * over a memory reader and hands out frames through Read until the sound ends, and DecodeOgg runs
 * such a stream to its end to collect the whole sound. Once over_ is set, every later Read answers
 * 0.
 */
#include "platform/audio_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace audio {

namespace {

// ov_read is told the machine's byte order so that its bytes can be used directly as shorts.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

// Whole Ogg files sit in memory, so vorbisfile reads through these instead of a FILE.
struct MemoryReader {
    const unsigned char *data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// Follows fread: only whole items are copied. With 10 bytes left and items of 4, it copies 2 items
// and moves pos by 8. pos never passes size, so the subtraction cannot wrap.
size_t ReadMemory(void *dst, size_t size, size_t count, void *source) {
    auto *r = static_cast<MemoryReader *>(source);
    if (size == 0) {
        return 0;
    }
    const size_t items = std::min(count, (r->size - r->pos) / size);
    std::memcpy(dst, r->data + r->pos, items * size);
    r->pos += items * size;
    return items;
}

int SeekMemory(void *source, ogg_int64_t offset, int whence) {
    auto *r = static_cast<MemoryReader *>(source);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        return -1;
    }
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                  : static_cast<ogg_int64_t>(r->size);
    // The target is checked before pos changes, so a refused seek leaves the position alone. The
    // end itself is allowed, since vorbisfile seeks there to find the length.
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->size)) {
        return -1;
    }
    r->pos = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void *source) {
    return static_cast<long>(static_cast<MemoryReader *>(source)->pos);
}

} // namespace

// vorbisfile keeps a pointer to reader, so a File must stay at one address while open; OggStream
// holds it through a unique_ptr.
struct OggStream::File {
    MemoryReader reader;
    OggVorbis_File vf{};
    bool open = false;

    File(const unsigned char *data, size_t size) : reader{data, size, 0} {
        // There is no close callback because the bytes belong to the stream's bytes_, not to
        // vorbisfile.
        ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        open = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) == 0;
    }
    ~File() {
        // A failed open has already cleared vf, so only a successful one is cleared here.
        if (open) {
            ov_clear(&vf);
        }
    }
};

OggStream::OggStream(std::shared_ptr<const std::vector<unsigned char>> bytes, bool loop)
    : bytes_(std::move(bytes)), loop_(loop) {
    if (!bytes_ || bytes_->empty()) {
        return;
    }
    file_ = std::make_unique<File>(bytes_->data(), bytes_->size());
    if (!file_->open) {
        // A null file_ is what marks a stream as not open, for Open, Read and DeclaredFrames
        // alike.
        file_.reset();
        return;
    }
    const vorbis_info *info = ov_info(&file_->vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0) {
        file_.reset();
        return;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
}

// Defined here because deleting file_ needs the complete File type.
OggStream::~OggStream() = default;

bool OggStream::Open() const {
    return file_ != nullptr;
}

long OggStream::DeclaredFrames() const {
    if (!file_) {
        return -1;
    }
    const ogg_int64_t total = ov_pcm_total(&file_->vf, -1);
    // Lengths of 2^31 frames or more count as unknown, so the result fits even a 32-bit long.
    return total >= 0 && total < (ogg_int64_t(1) << 31) ? static_cast<long>(total) : -1;
}

// Fills out across as many ov_read calls as it takes, since each may return less than asked. If
// the stream ends or breaks midway, the frames already decoded are still returned and the next
// call gives 0.
long OggStream::Read(short *out, long frames) {
    if (!file_ || over_ || frames <= 0) {
        return 0;
    }
    long done = 0;
    // A loop that gives nothing from the top would spin for ever: one restart per empty pass.
    bool restartedEmpty = false;
    int holes = 0;
    while (done < frames) {
        int section = 0;
        // Room is in bytes: 4096 stereo frames are 4096 * 2 * 2 = 16384.
        const long room = (frames - done) * channels_ * static_cast<long>(sizeof(short));
        const long got = ov_read(&file_->vf, reinterpret_cast<char *>(out + done * channels_),
                                 static_cast<int>(std::min<long>(room, 1 << 20)), kBigEndian, 2, 1, &section);
        // Up to 63 gaps are skipped in one call; the 64th falls through and ends the stream as
        // damaged.
        if (got == OV_HOLE && ++holes < 64) {
            continue; // a gap in the data: vorbisfile goes on after it
        }
        if (got < 0) {
            damaged_ = true;
            over_ = true;
            break;
        }
        if (got == 0) {
            // The first end of a loop seeks to the top and sets the flag; a second end with no
            // samples in between stops it.
            if (!loop_ || restartedEmpty || ov_pcm_seek(&file_->vf, 0) != 0) {
                over_ = true;
                break;
            }
            restartedEmpty = true;
            continue;
        }
        const vorbis_info *now = ov_info(&file_->vf, section);
        // The mismatched samples already lie in out, but done is not advanced, so the caller does
        // not count them.
        if (!now || now->channels != channels_) {
            over_ = true; // a chained stream that changes layout: keep what matched
            break;
        }
        restartedEmpty = false;
        done += got / (channels_ * static_cast<long>(sizeof(short)));
    }
    return done;
}

std::optional<Pcm> DecodeOgg(const std::vector<unsigned char> &bytes) {
    // The stream reads the caller's bytes in place; nothing outlives this call.
    std::shared_ptr<const std::vector<unsigned char>> view(&bytes, [](const std::vector<unsigned char> *) {});
    // Looping must be off here, or the loop below would not reach an end.
    OggStream stream(view, false);
    if (!stream.Open()) {
        return std::nullopt;
    }
    Pcm pcm;
    pcm.channels = stream.Channels();
    pcm.rate = stream.Rate();
    // The header's length can lie; it only sizes the first allocation.
    const long declared = stream.DeclaredFrames();
    // A declared length of 2^28 frames or more reserves nothing, and the vector simply grows as
    // chunks arrive.
    if (declared > 0 && declared < (1L << 28)) {
        pcm.samples.reserve(static_cast<size_t>(declared) * pcm.channels);
    }
    constexpr long kChunkFrames = 4096;
    std::vector<short> chunk(static_cast<size_t>(kChunkFrames) * pcm.channels);
    for (;;) {
        const long got = stream.Read(chunk.data(), kChunkFrames);
        if (got <= 0) {
            break;
        }
        // Only the frames actually read are copied, as the last chunk is usually short.
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + got * pcm.channels);
    }
    // Damage partway keeps what was decoded; only a stream that gave no samples at all counts as a
    // failure.
    if (pcm.samples.empty()) {
        return std::nullopt;
    }
    return pcm;
}

} // namespace audio
