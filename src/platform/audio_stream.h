#pragma once
// Ogg Vorbis from memory, decoded whole (short sounds) or a chunk at a time as it plays (long
// sounds: the music, the rain, the casino's ambience), so a long sound costs its compressed
// size rather than minutes of PCM.
#include <memory>
#include <optional>
#include <vector>

namespace audio {

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<short> samples; // interleaved 16-bit
};

// Null when the bytes are not mono or stereo Vorbis. A chained stream that changes its layout
// keeps what came before the change.
std::optional<Pcm> DecodeOgg(const std::vector<unsigned char> &bytes);

class OggStream {
public:
    // The stream keeps the bytes alive while it reads them.
    OggStream(std::shared_ptr<const std::vector<unsigned char>> bytes, bool loop);
    ~OggStream();
    OggStream(const OggStream &) = delete;
    OggStream &operator=(const OggStream &) = delete;

    // False when the bytes are not mono or stereo Vorbis; nothing else answers then.
    bool Open() const;
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    // The length the file declares, in sample frames; -1 when it does not say.
    long DeclaredFrames() const;
    // Decodes up to `frames` sample frames into `out` (interleaved) and answers how many. A loop
    // starts again from the top at its end; 0 means the sound is over (or the data is damaged,
    // which ends it the same way).
    long Read(short *out, long frames);
    // True once damaged data ended the stream early.
    bool Damaged() const { return damaged_; }

private:
    struct File;
    std::shared_ptr<const std::vector<unsigned char>> bytes_;
    std::unique_ptr<File> file_;
    bool loop_;
    int channels_ = 0;
    int rate_ = 0;
    bool over_ = false;
    bool damaged_ = false;
};

} // namespace audio
