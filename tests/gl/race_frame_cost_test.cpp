// What a race frame costs beyond its pixels: a 24-car race on a built-in track with the player's
// HUD up, drawn through the game's frame routine on the recording display. The draw calls and
// texture binds of a frame stay within budget at each display size, and a run of steps and
// frames, engine sounds included, allocates nothing and opens no file: every picture is on the
// display before the race.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/surroundings/car_sound_player.h"
#include "car/surroundings/car_sounds.h"
#include "car/surroundings/engine_sound.h"
#include "gl/allocation_count.h"
#include "platform/audio.h"
#include "platform/file_stream.h"
#include "platform/graphics.h"
#include "platform/recording_backend.h"
#include "scenes.h"
#include "support/gl_fixture.h"

namespace {

class RaceFrameCost : public ::testing::Test {
protected:
    void TearDown() override {
        if (engines_) {
            for (const TCarRef &car : *TCar::list)
                TheCarSoundPlayer().ReleaseVoices(*car);
            SetCarSoundsOut(nullptr);
            for (audio::SoundRef *sound : {&snd_EngineGear, &snd_EngineTopSpeed, &snd_EngineSports, &snd_Rev1})
                sound->reset();
            ForgetEngineClips();
        }
        race_.reset();
        gfx::SetBackend(nullptr);
        kvtest::ResetDrawState(0, 0);
    }
    // A recording display of the size and the race on it, its first frame drawn.
    bool Open(int width, int height) {
        race_.reset();
        auto backend = std::make_unique<gfx::RecordingBackend>(std::vector<gfx::DisplayMode>{{width, height, 32, 60}});
        recorder_ = backend.get();
        gfx::SetBackend(std::move(backend));
        if (!gfx::OpenDisplay(width, height))
            return false;
        kvtest::ResetDrawState(width, height);
        race_.emplace();
        if (!race_->Ready())
            return false;
        race_->DrawRaceHud();
        return true;
    }
    void StepAndDraw() {
        race_->Step();
        if (engines_)
            for (const TCarRef &car : *TCar::list)
                DoEngineSound(*car, 1.0f);
        race_->Frame(0.5f);
        gfx::Flip(0);
    }
    gfx::RecordingBackend *recorder_ = nullptr;
    bool engines_ = false;
    std::optional<scenes::RaceView> race_;
};

TEST_F(RaceFrameCost, AFrameStaysWithinTwentyDrawCallsAndTenBindsAtEverySize) {
    const int sizes[][2] = {{800, 600}, {1024, 768}, {1920, 1080}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        ASSERT_TRUE(Open(size[0], size[1])) << "the built-in track did not load";
        // Frames along the track, so tiles, objects and cars come and go.
        for (int frame = 0; frame < 12; ++frame) {
            for (int step = 0; step < 10; ++step)
                race_->Step();
            const long calls = recorder_->DrawCallsSent(), binds = recorder_->BindsSent();
            race_->Frame(0.5f);
            gfx::Flip(0);
            EXPECT_LE(recorder_->DrawCallsSent() - calls, 20) << "frame " << frame;
            EXPECT_LE(recorder_->BindsSent() - binds, 10) << "frame " << frame;
        }
    }
}

TEST_F(RaceFrameCost, TwoHundredStepsAndFramesAllocateNothingAndOpenNoFile) {
    ASSERT_TRUE(Open(800, 600)) << "the built-in track did not load";
    recorder_->KeepCalls(false);
    // Every car's engine plays its clips on the silent device in each step, as in a race.
    audio::InitSilentForTests();
    SetCarSoundsOut(&TheCarSoundPlayer());
    const std::vector<short> clip(2205, 0);
    snd_EngineGear = audio::CreateSound(clip, 1, 22050);
    snd_EngineTopSpeed = audio::CreateSound(clip, 1, 22050);
    snd_EngineSports = audio::CreateSound(clip, 1, 22050);
    snd_Rev1 = audio::CreateSound(clip, 1, 22050);
    engines_ = true;
    // Buffers grow to their size in the first frames along the track.
    for (int frame = 0; frame < 150; ++frame)
        StepAndDraw();
    const long files = io::FileStreamsOpened();
    long allocations = 0;
    {
        kvtest::AllocationCount count;
        for (int frame = 0; frame < 200; ++frame)
            StepAndDraw();
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(io::FileStreamsOpened(), files);
}

} // namespace
