// Sounds and channels on both devices: the OpenAL one (the null output under test) and the
// silent one the game falls back to. Both must answer the same way.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_stream.h"
#include "platform/clock.h"
#include "support/temp_folder.h"

namespace {

// A sine tone as an Ogg Vorbis file, made the way our asset generators make theirs.
std::string EncodeOgg(int channels, int rate, long frames) {
    vorbis_info vi;
    // A Vorbis encoder is built up in layers: the info holds the settings, the dsp state works
    // from it, and the block works from the dsp state. Each must be set up before the next, and
    // the clears at the end run the other way.
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The file holds a single logical stream, so one fixed serial number is enough.
    ogg_stream_init(&os, 7);

    std::string out;
    ogg_page page;
    // A plain pageout hands over a page only once enough data has gathered, while a flush forces
    // out what is left as a short page. Each page is appended as header then body, which is the
    // whole Ogg framing.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            out.append(reinterpret_cast<const char *>(page.header), page.header_len);
            out.append(reinterpret_cast<const char *>(page.body), page.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis in Ogg wants the first audio packet to begin on a new page, so the three header
    // packets are flushed out before encoding starts.
    drain(true);

    long done = 0;
    while (true) {
        // The tone goes in by pieces of at most 1024 frames. For 11025 frames that is ten full
        // pieces, one of 785, and then a last round with n at 0 that ends the stream.
        long n = std::min(1024L, frames - done);
        if (n > 0) {
            float **buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // The phase runs on from done, so the sine has no jump where two pieces meet.
                float s = 0.5f * std::sin(static_cast<float>(done + i) * 0.05f);
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = s;
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            // Writing zero frames tells the encoder that the input is over. It then releases the
            // blocks it was holding back and marks the last packet as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        // The encoder looks ahead, so one piece of input may give no block or several. Both loops
        // run until empty, because a packet left behind would be lost from the file.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                drain(false);
            }
        }
        if (n <= 0) {
            break;
        }
    }
    drain(true);

    // The info goes last because the dsp state keeps a pointer to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Makes a mono 16-bit sine straight from samples, without a file or the decoder. The length is cut
// to whole samples: 0.1 s gives 2205 of them and 0.05 s gives 1102.
audio::SoundRef Tone(float seconds, int flags = 0) {
    constexpr int kRate = 22050;
    std::vector<short> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<short>(8000 * std::sin(static_cast<float>(i) * 0.1f));
    }
    return audio::CreateSound(samples, 1, kRate, flags);
}

enum class DeviceKind { OpenAL, Silent };

// Runs each test once per device kind. The device is global state, so it is opened before each
// test and shut down after it, and nothing a test plays carries over to the next.
class AudioDevice : public ::testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        if (GetParam() == DeviceKind::Silent) {
            audio::InitSilentForTests();
            ASSERT_TRUE(audio::DeviceIsSilent());
        } else if (!audio::Init()) {
            // Skipping in SetUp keeps the test body from running, but TearDown still does, so
            // Shutdown is also called after an Init that failed.
            GTEST_SKIP() << "no OpenAL device here";
        } else {
            ASSERT_FALSE(audio::DeviceIsSilent());
        }
    }
    void TearDown() override { audio::Shutdown(); }

    kvtest::TempFolder dir;
};

TEST_P(AudioDevice, OggDecodesWholeWithItsLayoutAndLoopFlag) {
    // The cases cover mono and stereo, three rates and both loop settings. The 300-frame one is
    // shorter than a single piece of encoder input.
    struct Case {
        int channels, rate;
        long frames;
        int flags;
    };
    for (Case c : {Case{1, 22050, 11025, 0}, Case{2, 44100, 30000, audio::SOUND_LOOP}, Case{1, 8000, 300, 0}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.frames);
        std::string path = dir.Write("tone.ogg", EncodeOgg(c.channels, c.rate, c.frames));
        audio::SoundRef sound = audio::LoadSound(path, c.flags);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->Channels(), c.channels);
        EXPECT_EQ(sound->Rate(), c.rate);
        EXPECT_EQ(sound->Loop(), c.flags == audio::SOUND_LOOP);
        // The last granule position trims the final block, so only a block's slack remains.
        EXPECT_NEAR(sound->Frames(), c.frames, 64);
        // The same 64 frames of slack turned into time, about 2.9 ms at 22050 Hz.
        EXPECT_NEAR(sound->Seconds(), double(c.frames) / c.rate, 64.0 / c.rate);
        // Only OpenAL has a buffer to name; the silent device answers 0. A streamed sound would
        // have 0 on both, so this also expects these short files to be decoded whole.
        EXPECT_EQ(sound->Buffer() != 0, GetParam() == DeviceKind::OpenAL);
    }
}

TEST_P(AudioDevice, DataThatIsNotVorbisGivesNoSound) {
    std::string ogg = EncodeOgg(1, 22050, 5000);
    struct Case {
        std::string name, content;
    };
    // The 60 bytes of headers_cut.ogg hold the 58-byte first page with the identification header
    // and two bytes of the next page, so the other headers are missing. The RIFF text is given its
    // length of 16 because it contains zero bytes, at which a plain C string would end.
    const Case cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "this is not an ogg file at all"},
        {"headers_cut.ogg", ogg.substr(0, 60)},
        {"wav.ogg", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
        {"zeros.ogg", std::string(4096, '\0')},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(audio::LoadSound(dir.Write(c.name, c.content))) << c.name;
    }
    EXPECT_FALSE(audio::LoadSound(dir.Path("missing.ogg")));
    // Cut in the middle of the audio: whatever decodes is kept, nothing crashes.
    audio::SoundRef cut = audio::LoadSound(dir.Write("cut.ogg", ogg.substr(0, ogg.size() / 2)));
    // Both answers are accepted here, no sound or a shortened one, but never more frames than were
    // encoded.
    if (cut) {
        EXPECT_LE(cut->Frames(), 5000);
    }
}

TEST_P(AudioDevice, CreateSoundChecksItsLayout) {
    std::vector<short> five(5, 100);
    // Only one or two channels and a rate above zero are taken; otherwise the result is a null
    // sound.
    EXPECT_FALSE(audio::CreateSound(five, 0, 22050));
    EXPECT_FALSE(audio::CreateSound(five, 3, 22050));
    EXPECT_FALSE(audio::CreateSound(five, 1, 0));
    // Five samples in stereo make two whole frames, and the fifth sample has no partner.
    audio::SoundRef stereo = audio::CreateSound(five, 2, 22050, audio::SOUND_LOOP);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Frames(), 2) << "a trailing half frame is dropped";
    EXPECT_TRUE(stereo->Loop());
    // No samples at all is still a valid sound of zero frames. Null is kept for a layout that was
    // refused.
    audio::SoundRef empty = audio::CreateSound({}, 1, 22050);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Frames(), 0);
}

// Walks one channel through its states. Playing and paused are never both true, and after a stop
// both are false. The looped sound cannot end by itself, so each change comes from a call and not
// from time passing.
TEST_P(AudioDevice, ChannelReportsPlayPauseResumeStop) {
    audio::SoundRef loop = Tone(0.2f, audio::SOUND_LOOP);
    ASSERT_TRUE(loop);
    audio::ChannelRef ch = audio::AllocChannel();
    ASSERT_TRUE(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch)) << "a new channel is silent";

    EXPECT_EQ(audio::PlaySound(loop, ch), ch) << "the given channel is reused";
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    EXPECT_FALSE(audio::ChannelPaused(ch));

    audio::PauseChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    EXPECT_TRUE(audio::ChannelPaused(ch));
    audio::ResumeChannel(ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    EXPECT_FALSE(audio::ChannelPaused(ch));

    audio::StopChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    audio::ResumeChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch)) << "resume restarts only a paused channel";
    audio::PauseChannel(ch);
    EXPECT_FALSE(audio::ChannelPaused(ch)) << "a stopped channel has nothing to pause";

    // Cueing holds the sound at its start until resumed, as the menu music does.
    audio::CueSound(loop, ch);
    // Setting the volume between cue and resume must not start the held sound.
    audio::SetChannelVolume(ch, 1.0f);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    EXPECT_TRUE(audio::ChannelPaused(ch));
    audio::ResumeChannel(ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));

    // Playing again on the same channel replaces what it played.
    audio::PlaySound(Tone(0.1f, audio::SOUND_LOOP), ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    audio::StopChannel(ch);
}

TEST_P(AudioDevice, VolumeAndRateAreClampedAndKeptAcrossSounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One input goes to both setters, since their ranges differ: volume is held to 0..1 and rate
    // to 0.01..8. So 1.5 becomes volume 1 but stays rate 1.5, and 100 becomes 1 and 8. NaN, which
    // compares false with every bound, must end up as volume 0 and rate 1.
    struct Case {
        float set, volume, rate;
    };
    audio::ChannelRef ch = audio::AllocChannel();
    EXPECT_FLOAT_EQ(audio::ChannelVolume(ch), 1.0f);
    EXPECT_FLOAT_EQ(audio::ChannelRate(ch), 1.0f);
    for (Case c : {Case{0.35f, 0.35f, 0.35f}, Case{0.0f, 0.0f, 0.01f}, Case{-2.0f, 0.0f, 0.01f}, Case{1.5f, 1.0f, 1.5f},
                   Case{100.0f, 1.0f, 8.0f}, Case{nan, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.set);
        audio::SetChannelVolume(ch, c.set);
        audio::SetChannelRate(ch, c.set);
        EXPECT_FLOAT_EQ(audio::ChannelVolume(ch), c.volume);
        EXPECT_FLOAT_EQ(audio::ChannelRate(ch), c.rate);
    }
    // The settings belong to the channel and not to the sound, so values set before anything plays
    // must still be there once a sound starts.
    audio::SetChannelVolume(ch, 0.25f);
    audio::SetChannelRate(ch, 2.0f);
    audio::PlaySound(Tone(0.1f, audio::SOUND_LOOP), ch);
    EXPECT_FLOAT_EQ(audio::ChannelVolume(ch), 0.25f);
    EXPECT_FLOAT_EQ(audio::ChannelRate(ch), 2.0f);
}

TEST_P(AudioDevice, MissingSoundsAndChannelsAreHarmless) {
    audio::ChannelRef fresh = audio::PlaySound(Tone(0.1f));
    ASSERT_TRUE(fresh) << "without a channel, a fresh one is made";
    EXPECT_TRUE(audio::ChannelPlaying(fresh));

    // The game plays sounds whose files were missing without testing them.
    audio::ChannelRef ch = audio::PlaySound(nullptr, fresh);
    // Playing a null sound hands back the same channel but ends what it was playing, so the
    // earlier tone does not go on in place of the missing one.
    EXPECT_EQ(ch, fresh);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    // Cueing nothing leaves nothing held, so the resume that follows has no sound to start.
    audio::CueSound(nullptr, ch);
    audio::ResumeChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));

    // An empty handle is accepted by these calls: the setters do nothing and the questions answer
    // false.
    audio::ChannelRef none;
    audio::StopChannel(none);
    audio::PauseChannel(none);
    audio::ResumeChannel(none);
    audio::SetChannelVolume(none, 0.5f);
    audio::SetChannelRate(none, 0.5f);
    EXPECT_FALSE(audio::ChannelPlaying(none));
    EXPECT_FALSE(audio::ChannelPaused(none));
}

TEST_P(AudioDevice, HandlesOutliveTheirDevice) {
    audio::SoundRef sound = Tone(0.1f, audio::SOUND_LOOP);
    audio::ChannelRef ch = audio::PlaySound(sound);
    audio::Shutdown();
    // The result is not checked, because the rest must hold on whichever device is now in use. In
    // the Silent case this may even move from the silent device to OpenAL.
    audio::Init(); // possibly a new device with its own buffer and source ids
    audio::SoundRef other = Tone(0.1f, audio::SOUND_LOOP);
    audio::ChannelRef otherCh = audio::PlaySound(other);
    // The old handles must neither touch the new device nor stop answering.
    audio::SetChannelVolume(ch, 0.5f);
    // The old channel still remembers its own volume, although its device is gone.
    EXPECT_FLOAT_EQ(audio::ChannelVolume(ch), 0.5f);
    audio::StopChannel(ch);
    // The new device may hand out the same id numbers again. If the old handles released theirs
    // now, they could free what otherCh is using, and the checks below would find it stopped.
    ch.reset();
    sound.reset();
    EXPECT_TRUE(audio::ChannelPlaying(otherCh));
    EXPECT_EQ(audio::ChannelVolume(otherCh), 1.0f);
}

// The last argument names each run after its device, so a failure reads as OpenAL or Silent
// instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(Devices, AudioDevice, testing::Values(DeviceKind::OpenAL, DeviceKind::Silent),
                         [](const testing::TestParamInfo<DeviceKind> &info) {
                             return info.param == DeviceKind::OpenAL ? "OpenAL" : "Silent";
                         });

TEST(AudioOpenAL, OneShotSoundFallsSilentWhenItEnds) {
    if (!audio::Init()) {
        GTEST_SKIP() << "no OpenAL device here";
    }
    audio::ChannelRef ch = audio::PlaySound(Tone(0.05f));
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    // Playback runs in real time here, about 50 ms for this tone. The deadline turns a channel
    // that never ends into a failed check instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio::ChannelPlaying(ch) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    audio::Shutdown();
}

TEST(AudioSilent, OneShotsEndOnTimeLoopsUntilStoppedAndCallsBeforeInitWork) {
    // With no device open, the calls below must still work, and they are answered by the silent
    // device.
    audio::Shutdown();
    EXPECT_TRUE(audio::DeviceIsSilent());
    EXPECT_FALSE(std::string(audio::DriverName()).empty());
    // While this object lives, time moves only when the test advances it, so the silent device's
    // endings can be checked to the millisecond without waiting.
    sys::ManualClock clock(1000);

    // A 100 ms one-shot at double rate is over after 50 ms, pauses not counted.
    audio::ChannelRef ch = audio::AllocChannel();
    audio::SetChannelRate(ch, 2.0f);
    audio::PlaySound(Tone(0.1f), ch);
    // 30 ms at double rate use up 60 ms of the sound, which leaves 20 ms on the clock. The 500 ms
    // pause takes nothing from that, and the later 25 ms go past the end.
    clock.Advance(30);
    audio::PauseChannel(ch);
    clock.Advance(500);
    audio::ResumeChannel(ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    clock.Advance(25);
    EXPECT_FALSE(audio::ChannelPlaying(ch)) << "a one-shot falls quiet when it would have ended";

    // The clock moves 10 s over a 10 ms loop, about a thousand rounds.
    audio::ChannelRef loop = audio::PlaySound(Tone(0.01f, audio::SOUND_LOOP));
    clock.Advance(10000);
    EXPECT_TRUE(audio::ChannelPlaying(loop)) << "a loop plays until stopped";
    audio::StopChannel(loop);
    EXPECT_FALSE(audio::ChannelPlaying(loop));
}

TEST(AudioSilent, AFiredSoundKeepsPlayingWhenItsChannelIsDropped) {
    audio::Shutdown();
    sys::ManualClock clock(0);
    // The returned handle is dropped at once and only a weak one is kept, so the channel lives on
    // just because the audio layer holds it.
    std::weak_ptr<audio::Channel> fired = audio::PlaySound(Tone(0.1f));
    ASSERT_FALSE(fired.expired()) << "the layer keeps a fired sound's channel";
    EXPECT_TRUE(audio::ChannelPlaying(fired.lock()));
    clock.Advance(200);
    // Passing the end does not free the channel by itself; the next fired sound does, so the check
    // for expiry must come after this call.
    audio::PlaySound(Tone(0.1f)); // firing another sweeps channels that fell quiet
    EXPECT_TRUE(fired.expired());
}

// The bytes are shared and constant, so several streams and a whole decoding can read the same
// copy.
std::shared_ptr<const std::vector<unsigned char>> Bytes(const std::string &ogg) {
    return std::make_shared<const std::vector<unsigned char>>(ogg.begin(), ogg.end());
}

// Reads a stream in uneven chunks until it ends or `limit` frames came.
std::vector<short> ReadStream(audio::OggStream &stream, long limit) {
    std::vector<short> out;
    // The sizes go round in turn, from a single frame to 4096, so reads start and stop at odd
    // places within the decoder's blocks.
    const long chunks[] = {1000, 777, 4096, 1};
    // Room for the largest chunk in stereo.
    std::vector<short> chunk(4096 * 2);
    for (int i = 0; static_cast<long>(out.size()) < limit * stream.Channels(); ++i) {
        // The limit and the reads count frames, while out holds interleaved samples, so its size
        // is divided by the channel count. The last request shrinks to what is left and never
        // overshoots the limit.
        const long want = std::min(chunks[i % 4], limit - static_cast<long>(out.size()) / stream.Channels());
        const long got = stream.Read(chunk.data(), want);
        EXPECT_LE(got, want);
        if (got <= 0) {
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * stream.Channels());
    }
    return out;
}

TEST(OggStream, GivesTheSamplesOfWholeDecodingAndALoopStartsAgainAtTheFirstSample) {
    struct Case {
        int channels, rate;
        long frames;
    };
    for (Case c : {Case{1, 22050, 11025}, Case{2, 44100, 30000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.frames);
        const auto bytes = Bytes(EncodeOgg(c.channels, c.rate, c.frames));
        const std::optional<audio::Pcm> whole = audio::DecodeOgg(*bytes);
        ASSERT_TRUE(whole);
        const long frames = static_cast<long>(whole->samples.size()) / c.channels;

        audio::OggStream once(bytes, false);
        ASSERT_TRUE(once.Open());
        EXPECT_EQ(once.Channels(), c.channels);
        EXPECT_EQ(once.Rate(), c.rate);
        // The length the file declares must agree with what decoding really gives, because a
        // streamed sound reports its length without having been decoded.
        EXPECT_EQ(once.DeclaredFrames(), frames);
        // The limit is ten times the length, so it is the end of the stream that stops the
        // reading.
        EXPECT_TRUE(ReadStream(once, 10 * frames) == whole->samples);
        EXPECT_EQ(once.Read(std::vector<short>(64).data(), 16), 0) << "an ended stream stays ended";

        audio::OggStream loop(bytes, true);
        // Two and a half rounds: 11025 frames give 27562, crossing the loop point twice. Open is
        // not called first, so Channels and Read must manage without it; a channel count of 0
        // would leave the result empty and fail the size check.
        const std::vector<short> looped = ReadStream(loop, frames * 5 / 2);
        ASSERT_EQ(static_cast<long>(looped.size()), frames * 5 / 2 * c.channels);
        for (size_t i = 0; i < looped.size(); ++i) {
            // In the first case sample 11025 must equal sample 0, so a gap or a repeated sample at
            // the loop point shows up at its exact index.
            ASSERT_EQ(looped[i], whole->samples[i % whole->samples.size()]) << "sample " << i;
        }
    }
}

TEST(OggStream, DamagedDataEndsTheStreamQuietly) {
    // Four seconds of mono, long enough for the damage to fall well inside the audio.
    const std::string ogg = EncodeOgg(1, 22050, 88200);
    // Past the headers (the codebooks fill the first few kilobytes) and before the last page.
    std::string scrambled = ogg;
    for (size_t i = scrambled.size() / 2; i < scrambled.size() / 2 + 300; ++i) {
        scrambled[i] = static_cast<char>(i * 131);
    }
    std::string cut = ogg.substr(0, ogg.size() / 2);
    for (const std::string *damaged : {&scrambled, &cut}) {
        const auto bytes = Bytes(*damaged);
        audio::OggStream stream(bytes, false);
        // The headers are intact in both, so opening succeeds and the damage is met only while
        // reading.
        ASSERT_TRUE(stream.Open());
        // The limit is over twice the real length, so a stream that failed to end would show in
        // the size check.
        const std::vector<short> got = ReadStream(stream, 200000);
        EXPECT_LT(got.size(), 88200u + 64);
        EXPECT_EQ(stream.Read(std::vector<short>(64).data(), 16), 0);
        // Whole decoding of the same bytes keeps exactly what the stream played.
        const std::optional<audio::Pcm> whole = audio::DecodeOgg(*bytes);
        // Whole decoding may give nothing only when the stream gave nothing either.
        EXPECT_TRUE(whole ? whole->samples == got : got.empty());
    }
}

// Adds streaming to the device fixture. The streaming threshold is global, so it is saved before
// each test and put back afterwards.
class StreamedSound : public AudioDevice {
protected:
    void SetUp() override {
        AudioDevice::SetUp();
        // A skip in the base SetUp returns only from that function, so this line still runs and
        // TearDown never writes back the placeholder 0.
        saved_ = audio::StreamingSeconds();
    }
    void TearDown() override {
        audio::SetStreamingSeconds(saved_);
        AudioDevice::TearDown();
    }
    // Loads the file once streamed and once decoded whole.
    std::pair<audio::SoundRef, audio::SoundRef> Load(const std::string &path, int flags) {
        // The test files last 0.5 s and 4 s, so a threshold of 0.2 s has them streamed and one of
        // 1000 s has them decoded whole. The higher value stays set until TearDown.
        audio::SetStreamingSeconds(0.2);
        audio::SoundRef streamed = audio::LoadSound(path, flags);
        audio::SetStreamingSeconds(1000.0);
        audio::SoundRef decoded = audio::LoadSound(path, flags);
        return {streamed, decoded};
    }
    double saved_ = 0;
};

// Seconds until the channel falls quiet, or -1 when it still plays after `limit` seconds.
double SecondsUntilQuiet(const audio::ChannelRef &ch, double limit) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // The time is taken before the channel is asked, so the answer never overstates how long
        // it played.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!audio::ChannelPlaying(ch)) {
            return elapsed;
        }
        if (elapsed > limit) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_P(StreamedSound, PlaysLoopsAndStopsLikeTheDecodedSound) {
    const std::string path = dir.Write("long.ogg", EncodeOgg(2, 22050, 11025)); // half a second
    const auto [streamed, decoded] = Load(path, 0);
    ASSERT_TRUE(streamed && decoded);
    EXPECT_TRUE(streamed->Streamed());
    EXPECT_FALSE(decoded->Streamed());
    // A stream has no single buffer holding the whole sound, so this is 0 on OpenAL too.
    EXPECT_EQ(streamed->Buffer(), 0u);
    EXPECT_EQ(streamed->Frames(), decoded->Frames());
    EXPECT_EQ(streamed->Channels(), decoded->Channels());
    EXPECT_EQ(streamed->Rate(), decoded->Rate());

    for (const audio::SoundRef &sound : {streamed, decoded}) {
        SCOPED_TRACE(sound->Streamed() ? "streamed" : "decoded");
        audio::ChannelRef ch = audio::PlaySound(sound, audio::AllocChannel());
        const double quiet = SecondsUntilQuiet(ch, 10.0);
        // For half a second of sound this asks for at least 0.4 s, which leaves room for coarse
        // timing.
        EXPECT_GE(quiet, sound->Seconds() * 0.8) << "fell quiet before its end";
        EXPECT_GT(quiet, 0) << "still playing long after its end";
    }

    const auto [loop, decodedLoop] = Load(path, audio::SOUND_LOOP);
    ASSERT_TRUE(loop && loop->Streamed() && loop->Loop());
    audio::ChannelRef ch = audio::AllocChannel();
    audio::CueSound(loop, ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    audio::ResumeChannel(ch);
    // The file lasts 0.5 s, so 1.5 s is three rounds; -1 means it was still playing then.
    EXPECT_EQ(SecondsUntilQuiet(ch, 1.5), -1) << "a loop plays on past three times its length";
    audio::PauseChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
    audio::ResumeChannel(ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    // Another sound on the same channel replaces the stream.
    audio::PlaySound(decodedLoop, ch);
    EXPECT_TRUE(audio::ChannelPlaying(ch));
    // Back from a decoded sound to a stream, so the channel is switched in both directions before
    // the stop.
    audio::PlaySound(loop, ch);
    audio::StopChannel(ch);
    EXPECT_FALSE(audio::ChannelPlaying(ch));
}

TEST_P(StreamedSound, ADamagedStreamFallsQuietWithoutHarm) {
    std::string ogg = EncodeOgg(1, 22050, 88200);
    // The headers and the end are left whole, so the file still declares its length and is streamed.
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 300; ++i) {
        ogg[i] = static_cast<char>(i * 131);
    }
    const auto [streamed, decoded] = Load(dir.Write("damaged.ogg", ogg), 0);
    ASSERT_TRUE(streamed && streamed->Streamed());
    audio::ChannelRef ch = audio::PlaySound(streamed, audio::AllocChannel());
    // Ten seconds is well past the four the file declares, so -1 here would mean that the damage
    // left the channel playing on.
    EXPECT_GT(SecondsUntilQuiet(ch, 10.0), 0);
    ch.reset(); // a channel going away while its stream is registered with the pump
}

// The derived fixture needs its own instantiation; the one for AudioDevice does not run these
// tests.
INSTANTIATE_TEST_SUITE_P(Devices, StreamedSound, testing::Values(DeviceKind::OpenAL, DeviceKind::Silent),
                         [](const testing::TestParamInfo<DeviceKind> &info) {
                             return info.param == DeviceKind::OpenAL ? "OpenAL" : "Silent";
                         });

} // namespace
