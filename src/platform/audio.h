#pragma once
// Audio through OpenAL: short sounds are decoded whole from Ogg Vorbis, long ones are kept
// compressed and decoded a chunk at a time while they play; channels are allocated once and
// reused. When no device opens, a silent device answers every call the same way, so the
// game never has to ask whether sound works.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

enum SoundFlags { SOUND_LOOP = 1 };

namespace detail {
// Bumped whenever a device opens, so handles made under an earlier device are never
// released into a later one.
unsigned DeviceGeneration();
} // namespace detail

class Sound {
public:
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    bool Loop() const { return loop_; }
    // Length in sample frames (per channel).
    long Frames() const { return frames_; }
    double Seconds() const { return rate_ > 0 ? double(frames_) / rate_ : 0.0; }
    unsigned Buffer() const { return buffer_; }
    unsigned Generation() const { return generation_; }
    // A long sound keeps its Ogg bytes and has no buffer: a channel decodes it as it plays.
    bool Streamed() const { return encoded_ != nullptr; }
    const std::shared_ptr<const std::vector<unsigned char>> &Encoded() const { return encoded_; }

    ~Sound();
    Sound(int channels, int rate, bool loop, long frames, unsigned buffer)
        : channels_(channels), rate_(rate), loop_(loop), frames_(frames), buffer_(buffer) {}
    Sound(int channels, int rate, bool loop, long frames, std::shared_ptr<const std::vector<unsigned char>> encoded)
        : channels_(channels), rate_(rate), loop_(loop), frames_(frames), buffer_(0), encoded_(std::move(encoded)) {}

private:
    int channels_;
    int rate_;
    bool loop_;
    long frames_;
    unsigned buffer_; // 0 on the silent device
    std::shared_ptr<const std::vector<unsigned char>> encoded_;
    unsigned generation_ = detail::DeviceGeneration();
};
using SoundRef = std::shared_ptr<Sound>;

class Channel;
using ChannelRef = std::shared_ptr<Channel>;

// Opens the device; false (and silent) when none opens. Safe to call twice.
bool Init();
// The silent device without trying any output, for tests that must not depend on the machine.
void InitSilentForTests();
void Shutdown();
bool DeviceIsSilent();
// The name of the device Init opens, for the start-up's log line.
const char *DriverName();

// From any stream url (file path or "incbin::"); null when the data is missing or not Vorbis.
// Sounds longer than StreamingSeconds() are streamed; nothing else about them differs.
SoundRef LoadSound(std::string_view url, int flags = 0);
void SetStreamingSeconds(double seconds);
double StreamingSeconds();
// 16-bit PCM already decoded (used by tests and by synthesised sounds).
SoundRef CreateSound(const std::vector<short> &samples, int channels, int rate, int flags = 0);

ChannelRef AllocChannel();
// Plays on the given channel (stopping what it played) or on a fresh one when null.
ChannelRef PlaySound(const SoundRef &sound, ChannelRef channel = nullptr);
// Like PlaySound, but paused until ResumeChannel.
ChannelRef CueSound(const SoundRef &sound, ChannelRef channel = nullptr);

void StopChannel(const ChannelRef &c);
void PauseChannel(const ChannelRef &c);
void ResumeChannel(const ChannelRef &c);
void SetChannelVolume(const ChannelRef &c, float volume); // 0..1
void SetChannelRate(const ChannelRef &c, float rate);     // 1 = as recorded
bool ChannelPlaying(const ChannelRef &c);

float ChannelVolume(const ChannelRef &c);
float ChannelRate(const ChannelRef &c);
bool ChannelPaused(const ChannelRef &c);

} // namespace audio
