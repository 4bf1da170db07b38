// Audio over OpenAL Soft: one source per channel, one buffer per sound. When no device opens,
// channels keep their state without sources, so the game's "is it silent yet" logic and the
// getters behave the same whether or not anything is heard.
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/clock.h"
#include "platform/stream.h"

namespace audio {
namespace {

constexpr float kMinRate = 0.01f;
constexpr float kMaxRate = 8.0f;

struct DeviceCloser {
    void operator()(ALCdevice *device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext *context) const {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

struct Device {
    // Declared before the context so that the context goes first.
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    unsigned generation = 0;
};
Device gDevice;

bool Live(unsigned generation) {
    return gDevice.context && generation == gDevice.generation;
}

float ClampVolume(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

float ClampRate(float r) {
    if (std::isnan(r)) {
        return 1.0f;
    }
    return std::clamp(r, kMinRate, kMaxRate);
}

// Whole Ogg files come from memory, so vorbisfile reads through these instead of a FILE.
struct MemoryReader {
    const unsigned char *data;
    size_t size;
    size_t pos;
};

size_t ReadMemory(void *dst, size_t size, size_t count, void *source) {
    auto *r = static_cast<MemoryReader *>(source);
    if (size == 0) {
        return 0;
    }
    size_t items = std::min(count, (r->size - r->pos) / size);
    std::memcpy(dst, r->data + r->pos, items * size);
    r->pos += items * size;
    return items;
}

int SeekMemory(void *source, ogg_int64_t offset, int whence) {
    auto *r = static_cast<MemoryReader *>(source);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        return -1;
    }
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                            : static_cast<ogg_int64_t>(r->size);
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->size)) {
        return -1;
    }
    r->pos = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void *source) {
    return static_cast<long>(static_cast<MemoryReader *>(source)->pos);
}

class VorbisFile {
public:
    explicit VorbisFile(MemoryReader &reader) {
        ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        open_ = ov_open_callbacks(&reader, &file_, nullptr, 0, callbacks) == 0;
    }
    ~VorbisFile() {
        if (open_) {
            ov_clear(&file_);
        }
    }
    VorbisFile(const VorbisFile &) = delete;
    VorbisFile &operator=(const VorbisFile &) = delete;
    bool Open() const { return open_; }
    OggVorbis_File *Get() { return &file_; }

private:
    OggVorbis_File file_{};
    bool open_ = false;
};

SoundRef MakeSound(const short *samples, size_t count, int channels, int rate, int flags) {
    long frames = static_cast<long>(count / static_cast<size_t>(channels));
    bool loop = (flags & SOUND_LOOP) != 0;
    unsigned buffer = 0;
    if (gDevice.context && frames > 0) {
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            return nullptr;
        }
        ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(id, format, samples, static_cast<ALsizei>(frames * channels * sizeof(short)), rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return nullptr;
        }
        buffer = id;
    }
    return std::make_shared<Sound>(channels, rate, loop, frames, buffer);
}

SoundRef DecodeVorbis(const std::vector<unsigned char> &bytes, int flags) {
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    VorbisFile vf(reader);
    if (!vf.Open()) {
        return nullptr;
    }
    const vorbis_info *info = ov_info(vf.Get(), -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0) {
        return nullptr;
    }
    int channels = info->channels;
    int rate = static_cast<int>(info->rate);

    std::vector<short> pcm;
    ogg_int64_t total = ov_pcm_total(vf.Get(), -1);
    // The header's length can lie; it only sizes the first allocation.
    if (total > 0 && total < (ogg_int64_t(1) << 28)) {
        pcm.reserve(static_cast<size_t>(total) * channels);
    }
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    short chunk[4096];
    for (;;) {
        int section = 0;
        long got = ov_read(vf.Get(), reinterpret_cast<char *>(chunk), sizeof(chunk), kBigEndian, 2, 1, &section);
        if (got == OV_HOLE) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        const vorbis_info *now = ov_info(vf.Get(), section);
        if (!now || now->channels != channels) {
            break; // a chained stream that changes layout: keep what matched
        }
        pcm.insert(pcm.end(), chunk, chunk + got / static_cast<long>(sizeof(short)));
    }
    if (pcm.empty()) {
        return nullptr;
    }
    return MakeSound(pcm.data(), pcm.size(), channels, rate, flags);
}

} // namespace

namespace detail {
unsigned DeviceGeneration() {
    return gDevice.generation;
}
} // namespace detail

Sound::~Sound() {
    if (buffer_ != 0 && Live(generation_)) {
        ALuint id = buffer_;
        alDeleteBuffers(1, &id);
    }
}

// One source for the channel's whole life. Without a live source the same fields are the
// channel's whole state, which is what the silent device reports.
class Channel {
public:
    Channel() : generation_(gDevice.generation) {
        if (!gDevice.context) {
            return;
        }
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            return; // out of sources: this channel stays silent
        }
        source_ = id;
        // Channels are not positioned: every sound plays centred at its recorded level.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    ~Channel() {
        if (HasSource()) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
    }
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;

    void Play(const SoundRef &sound, bool cued) {
        if (HasSource()) {
            alSourceStop(source_);
            ALuint buffer = sound && Live(sound->Generation()) ? sound->Buffer() : 0;
            // Attach the new buffer before the old sound may be released: a buffer still
            // attached to a source cannot be deleted.
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source_, AL_LOOPING, sound && sound->Loop() ? AL_TRUE : AL_FALSE);
            alSourcef(source_, AL_GAIN, volume_);
            alSourcef(source_, AL_PITCH, rate_);
            if (cued) {
                alSourceRewind(source_);
            } else if (buffer != 0) {
                alSourcePlay(source_);
            }
        }
        sound_ = sound;
        paused_ = cued;
        playing_ = !cued && sound_ != nullptr;
        playedMs_ = 0.0;
        startMs_ = sys::Millisecs();
    }

    void Stop() {
        if (HasSource()) {
            alSourceStop(source_);
        }
        paused_ = false;
        playing_ = false;
    }

    void Pause() {
        if (!Playing()) {
            return;
        }
        if (HasSource()) {
            alSourcePause(source_);
        }
        playedMs_ += ElapsedSinceStart();
        paused_ = true;
        playing_ = false;
    }

    void Resume() {
        if (!paused_) {
            return;
        }
        paused_ = false;
        playing_ = sound_ != nullptr;
        startMs_ = sys::Millisecs();
        if (HasSource() && playing_) {
            ALint buffer = 0;
            alGetSourcei(source_, AL_BUFFER, &buffer);
            if (buffer != 0) {
                alSourcePlay(source_);
            }
        }
    }

    bool Playing() const {
        if (!HasSource()) {
            // Nothing is heard, but a one-shot sound still ends when it would have, so code
            // that waits for a channel to fall quiet (the team radio) moves on.
            if (!playing_ || !sound_ || sound_->Loop()) {
                return playing_;
            }
            return playedMs_ + ElapsedSinceStart() < sound_->Seconds() * 1000.0;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void SetVolume(float volume) {
        volume_ = ClampVolume(volume);
        if (HasSource()) {
            alSourcef(source_, AL_GAIN, volume_);
        }
    }

    void SetRate(float rate) {
        if (playing_) {
            playedMs_ += ElapsedSinceStart();
            startMs_ = sys::Millisecs();
        }
        rate_ = ClampRate(rate);
        if (HasSource()) {
            alSourcef(source_, AL_PITCH, rate_);
        }
    }

    float Volume() const { return volume_; }
    float Rate() const { return rate_; }
    bool Paused() const { return paused_; }

private:
    bool HasSource() const { return source_ != 0 && Live(generation_); }
    double ElapsedSinceStart() const { return double(sys::Millisecs() - startMs_) * rate_; }

    ALuint source_ = 0;
    unsigned generation_;
    SoundRef sound_;
    float volume_ = 1.0f;
    float rate_ = 1.0f;
    bool paused_ = false;
    bool playing_ = false;
    int startMs_ = 0;
    double playedMs_ = 0.0; // sound time played before the last pause or rate change
};

// Channels made for a sound played without one are kept until they fall quiet, so a caller
// may fire a sound and forget it.
static std::vector<ChannelRef> gFreeChannels;

bool Init() {
    if (gDevice.context) {
        return true;
    }
    Shutdown();
    std::unique_ptr<ALCdevice, DeviceCloser> device(alcOpenDevice(nullptr));
    if (!device) {
        return false;
    }
    std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), nullptr));
    if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
        return false;
    }
    gDevice.device = std::move(device);
    gDevice.context = std::move(context);
    ++gDevice.generation;
    return true;
}

void InitSilentForTests() {
    Shutdown();
}

void Shutdown() {
    gFreeChannels.clear();
    // Handles still alive from this device must not reach a later one.
    ++gDevice.generation;
    gDevice.context.reset();
    gDevice.device.reset();
}

bool DeviceIsSilent() {
    return !gDevice.context;
}

const char *DriverName() {
    return "OpenAL Soft";
}

SoundRef LoadSound(std::string_view url, int flags) {
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes(url, bytes) || bytes.empty()) {
        return nullptr;
    }
    return DecodeVorbis(bytes, flags);
}

SoundRef CreateSound(const std::vector<short> &samples, int channels, int rate, int flags) {
    if ((channels != 1 && channels != 2) || rate <= 0) {
        return nullptr;
    }
    // A trailing half frame is dropped rather than read past.
    size_t whole = samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    return MakeSound(samples.data(), whole, channels, rate, flags);
}

ChannelRef AllocChannel() {
    return std::make_shared<Channel>();
}

ChannelRef PlaySound(const SoundRef &sound, ChannelRef channel) {
    if (!channel) {
        std::erase_if(gFreeChannels, [](const ChannelRef &c) { return !c->Playing() && !c->Paused(); });
        channel = AllocChannel();
        gFreeChannels.push_back(channel);
    }
    channel->Play(sound, false);
    return channel;
}

ChannelRef CueSound(const SoundRef &sound, ChannelRef channel) {
    if (!channel) {
        channel = AllocChannel();
    }
    channel->Play(sound, true);
    return channel;
}

void StopChannel(const ChannelRef &c) {
    if (c) {
        c->Stop();
    }
}

void PauseChannel(const ChannelRef &c) {
    if (c) {
        c->Pause();
    }
}

void ResumeChannel(const ChannelRef &c) {
    if (c) {
        c->Resume();
    }
}

void SetChannelVolume(const ChannelRef &c, float volume) {
    if (c) {
        c->SetVolume(volume);
    }
}

void SetChannelRate(const ChannelRef &c, float rate) {
    if (c) {
        c->SetRate(rate);
    }
}

bool ChannelPlaying(const ChannelRef &c) {
    return c && c->Playing();
}

float ChannelVolume(const ChannelRef &c) {
    return c ? c->Volume() : 0.0f;
}

float ChannelRate(const ChannelRef &c) {
    return c ? c->Rate() : 0.0f;
}

bool ChannelPaused(const ChannelRef &c) {
    return c && c->Paused();
}

} // namespace audio
