// Audio over OpenAL Soft: one source per channel, one buffer per short sound, and a small queue
// of buffers refilled by one pump thread for a long sound that is playing. When no device opens,
// channels keep their state without sources, so the game's "is it silent yet" logic and the
// getters behave the same whether or not anything is heard.
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/audio_stream.h"
#include "platform/clock.h"
#include "platform/stream.h"

namespace audio {
namespace {

constexpr float kMinRate = 0.01f;
constexpr float kMaxRate = 8.0f;
// ALC_MAX_AUXILIARY_SENDS of the effects extension, whose header the game does not otherwise need.
constexpr ALCint kMaxAuxiliarySends = 0x20003;

struct DeviceCloser {
    void operator()(ALCdevice *device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext *context) const {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

void StopPump();

struct Device {
    // Declared before the context so that the context goes first.
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    unsigned generation = 0;
    // The pump must not touch a context that is going away.
    ~Device() { StopPump(); }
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

double gStreamingSeconds = 3.0;

// Streaming: a few buffers of about a third of a second each stay queued on the source, and the
// pump thread refills each one the source has finished with.
constexpr int kStreamBuffers = 4;
constexpr long kStreamChunkFrames = 16384;
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

class Streamer {
public:
    Streamer(const SoundRef &sound, ALuint source)
        : sound_(sound), stream_(sound->Encoded(), sound->Loop()), source_(source),
          chunk_(static_cast<size_t>(kStreamChunkFrames) * std::max(sound->Channels(), 1)) {
        alGetError();
        alGenBuffers(kStreamBuffers, buffers_);
        if (alGetError() != AL_NO_ERROR) {
            std::fill(std::begin(buffers_), std::end(buffers_), 0u);
            ended_ = true;
            return;
        }
        for (ALuint buffer : buffers_) {
            if (!Fill(buffer)) {
                break;
            }
        }
    }
    // The source must no longer hold the buffers (stopped and detached).
    ~Streamer() {
        if (buffers_[0] != 0 && Live(generation_)) {
            alDeleteBuffers(kStreamBuffers, buffers_);
        }
    }
    Streamer(const Streamer &) = delete;
    Streamer &operator=(const Streamer &) = delete;

    // Refills what the source has played; restarts a source that ran dry before the end.
    void Pump(bool wantPlaying) {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            if (!queued_.empty()) {
                queued_.pop_front();
            }
            if (!ended_) {
                Fill(buffer);
            }
        }
        if (wantPlaying && !queued_.empty()) {
            ALint state = AL_STOPPED;
            alGetSourcei(source_, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                alSourcePlay(source_);
            }
        }
    }
    // Nothing more will be queued.
    bool Ended() const { return ended_; }

private:
    bool Fill(ALuint buffer) {
        const long got = stream_.Read(chunk_.data(), kStreamChunkFrames);
        if (got <= 0) {
            ended_ = true; // the end, or damage: what is queued plays out and the source stops
            return false;
        }
        const ALenum format = sound_->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, chunk_.data(), static_cast<ALsizei>(got * sound_->Channels() * sizeof(short)),
                     sound_->Rate());
        alSourceQueueBuffers(source_, 1, &buffer);
        queued_.push_back(got);
        return true;
    }

    SoundRef sound_;
    OggStream stream_;
    ALuint source_;
    ALuint buffers_[kStreamBuffers] = {};
    std::vector<short> chunk_;
    std::deque<long> queued_;
    bool ended_ = false;
    unsigned generation_ = gDevice.generation;
};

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

namespace {

// The pump thread and the channels share one lock: whatever touches a channel's stream or its
// source's queue holds it.
struct Pump {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Channel *> streaming;
    std::thread thread;
    bool stop = false;
};

// Never destroyed: channels held by the game's globals may go after every static of this file.
Pump &ThePump() {
    static Pump *pump = new Pump;
    return *pump;
}

void RunPump();

void StopPump() {
    Pump &pump = ThePump();
    {
        std::lock_guard<std::mutex> lock(pump.mutex);
        pump.stop = true;
    }
    pump.wake.notify_all();
    if (pump.thread.joinable()) {
        pump.thread.join();
    }
    std::lock_guard<std::mutex> lock(pump.mutex);
    pump.stop = false;
}

// Called with the pump's lock held.
void StartPumpLocked() {
    Pump &pump = ThePump();
    if (!pump.thread.joinable()) {
        pump.thread = std::thread(RunPump);
    }
}

} // namespace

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
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        if (HasSource()) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
        }
        DropStreamLocked();
        if (HasSource()) {
            alDeleteSources(1, &source_);
        }
    }
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;

    void Play(const SoundRef &sound, bool cued) {
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        if (HasSource()) {
            alSourceStop(source_);
            const bool live = sound && Live(sound->Generation());
            ALuint buffer = live && !sound->Streamed() ? sound->Buffer() : 0;
            // Attach the new buffer before the old sound may be released: a buffer still
            // attached to a source cannot be deleted.
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
            DropStreamLocked();
            // A stream loops in its decoder; the source only ever plays its queue through.
            alSourcei(source_, AL_LOOPING, sound && sound->Loop() && !sound->Streamed() ? AL_TRUE : AL_FALSE);
            alSourcef(source_, AL_GAIN, volume_);
            alSourcef(source_, AL_PITCH, rate_);
            if (live && sound->Streamed()) {
                stream_ = std::make_unique<Streamer>(sound, source_);
                ThePump().streaming.push_back(this);
                StartPumpLocked();
                buffer = 1; // something is queued to play
            }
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
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        if (HasSource()) {
            alSourceStop(source_);
        }
        paused_ = false;
        playing_ = false;
    }

    void Pause() {
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        if (!PlayingLocked()) {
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
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        if (!paused_) {
            return;
        }
        paused_ = false;
        playing_ = sound_ != nullptr;
        startMs_ = sys::Millisecs();
        if (HasSource() && playing_) {
            ALint queued = 0;
            alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
            if (queued != 0) {
                alSourcePlay(source_);
            }
        }
    }

    bool Playing() const {
        std::lock_guard<std::mutex> lock(ThePump().mutex);
        return PlayingLocked();
    }

    // With the pump's lock held.
    void PumpLocked() {
        if (stream_ && HasSource()) {
            stream_->Pump(playing_);
        }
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

    bool PlayingLocked() const {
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
        if (state == AL_PLAYING) {
            return true;
        }
        // A stream whose source ran dry before its end is still playing: the pump restarts it.
        return playing_ && stream_ && !stream_->Ended();
    }

    // The source no longer holds the stream's buffers when this is called.
    void DropStreamLocked() {
        if (!stream_) {
            return;
        }
        stream_.reset();
        std::erase(ThePump().streaming, this);
    }

    ALuint source_ = 0;
    unsigned generation_;
    SoundRef sound_;
    std::unique_ptr<Streamer> stream_;
    float volume_ = 1.0f;
    float rate_ = 1.0f;
    bool paused_ = false;
    bool playing_ = false;
    int startMs_ = 0;
    double playedMs_ = 0.0; // sound time played before the last pause or rate change
};

namespace {

void RunPump() {
    Pump &pump = ThePump();
    std::unique_lock<std::mutex> lock(pump.mutex);
    while (!pump.stop) {
        for (Channel *channel : pump.streaming) {
            channel->PumpLocked();
        }
        pump.wake.wait_for(lock, kPumpInterval);
    }
}

} // namespace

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
    // No sound goes through an effect: without the effect sends every one of the context's
    // voices is smaller, about 0.75 MiB in all.
    const ALCint attributes[] = {kMaxAuxiliarySends, 0, 0};
    std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), attributes));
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
    StopPump();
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
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (!io::LoadBytes(url, *bytes) || bytes->empty()) {
        return nullptr;
    }
    {
        // A long sound is kept as it is and decoded while it plays; its length comes from the
        // file, the same count whole decoding gives for a sound that is not damaged.
        OggStream probe(bytes, false);
        if (!probe.Open()) {
            return nullptr;
        }
        const long frames = probe.DeclaredFrames();
        if (frames > 0 && static_cast<double>(frames) > gStreamingSeconds * probe.Rate()) {
            bytes->shrink_to_fit();
            return std::make_shared<Sound>(probe.Channels(), probe.Rate(), (flags & SOUND_LOOP) != 0, frames,
                                           std::shared_ptr<const std::vector<unsigned char>>(std::move(bytes)));
        }
    }
    const std::optional<Pcm> pcm = DecodeOgg(*bytes);
    if (!pcm) {
        return nullptr;
    }
    return MakeSound(pcm->samples.data(), pcm->samples.size(), pcm->channels, pcm->rate, flags);
}

void SetStreamingSeconds(double seconds) {
    gStreamingSeconds = seconds;
}

double StreamingSeconds() {
    return gStreamingSeconds;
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
