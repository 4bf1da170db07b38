// The team radio: the words of a lap time, the clips queued for them, and the queue played one
// clip at a time on the radio's own channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/car_hooks.h"
#include "config/race_options.h"
#include "platform/clock.h"
#include "race/session/radio.h"

namespace {

using Words = std::vector<std::string>;

TEST(RadioWords, LapTimesAreSaidAsClipsFramedByStatic) {
    struct Case {
        int ms;
        Words words;
    };
    const Case cases[] = {
        {83456, {"static", "1", "minute", "20", "3", "point", "4", "5", "6", "seconds", "static"}},
        {725300, {"static", "12", "minutes", "5", "point", "3", "0", "0", "seconds", "static"}},
        {0, {"static", "0", "point", "0", "0", "0", "seconds", "static"}},
        {59999, {"static", "50", "9", "point", "9", "9", "9", "seconds", "static"}},
        {60000, {"static", "1", "minute", "0", "point", "0", "0", "0", "seconds", "static"}},
        {61005, {"static", "1", "minute", "1", "point", "0", "0", "5", "second", "static"}},
        {125040, {"static", "2", "minutes", "5", "point", "0", "4", "0", "seconds", "static"}},
        {600000, {"static", "10", "minutes", "0", "point", "0", "0", "0", "seconds", "static"}},
        {1200000, {"static", "20", "minutes", "0", "point", "0", "0", "0", "seconds", "static"}},
        // Minutes without a clip of their own are composed as seconds are.
        {23 * 60000 + 40000, {"static", "20", "3", "minutes", "40", "point", "0", "0", "0", "seconds", "static"}},
        {65 * 60000, {"static", "60", "5", "minutes", "0", "point", "0", "0", "0", "seconds", "static"}},
        {125 * 60000, {"static", "1", "2", "5", "minutes", "0", "point", "0", "0", "0", "seconds", "static"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(RadioTimeWords(c.ms), c.words);
    }
}

class Radio : public testing::Test {
protected:
    // The silent device ends a clip when its length has passed on the clock: held still, a busy
    // machine cannot end one between two checks.
    sys::ManualClock clock_;
    void SetUp() override {
        audio::InitSilentForTests();
        ResetCarHooks();
        OpVolumeFX = 0.8f;
        chn_Radio = audio::AllocChannel();
        // A distinct clip per file, each as long as its place in the list.
        audio::SoundRef *clips[] = {
            &snd_Static, &snd_0,  &snd_1,      &snd_2,       &snd_3,      &snd_4,       &snd_5,     &snd_6,
            &snd_7,      &snd_8,  &snd_9,      &snd_10,      &snd_11,     &snd_12,      &snd_13,    &snd_14,
            &snd_15,     &snd_16, &snd_17,     &snd_18,      &snd_19,     &snd_20,      &snd_30,    &snd_40,
            &snd_50,     &snd_60, &snd_second, &snd_seconds, &snd_minute, &snd_minutes, &snd_point, &snd_FuelLow};
        int n = 1;
        for (audio::SoundRef *clip : clips)
            *clip = audio::CreateSound(std::vector<short>(static_cast<size_t>(n++) * 10, 0), 1, 22050);
        radioqueue.clear();
        OpRadio = 1;
    }
    void TearDown() override {
        ResetRaceSessionState();
        ResetCarHooks();
        ResetRaceOptions();
    }
};

TEST_F(Radio, ALapTimeQueuesItsClipsAndTheRadioSwitchStopsNewOnes) {
    RadioTime(83456);
    EXPECT_EQ(radioqueue, (std::vector<audio::SoundRef>{snd_Static, snd_1, snd_minute, snd_20, snd_3, snd_point, snd_4,
                                                        snd_5, snd_6, snd_seconds, snd_Static}));
    RadioTime(725300);
    EXPECT_EQ(radioqueue.size(), 21u) << "a second message follows the first whole";
    EXPECT_EQ(radioqueue[12], snd_12);
    EXPECT_EQ(radioqueue[13], snd_minutes);

    OpRadio = 0;
    RadioTime(83456);
    RadioFuelLow();
    EXPECT_EQ(radioqueue.size(), 21u);
    OpRadio = 1;
    radioqueue.clear();
    RadioFuelLow();
    EXPECT_EQ(radioqueue, (std::vector<audio::SoundRef>{snd_Static, snd_FuelLow, snd_Static}));
}

TEST_F(Radio, OneClipStartsWhenTheChannelFallsSilent) {
    radioqueue = {snd_Static, nullptr, snd_5, snd_Static};
    UpdateRadio();
    EXPECT_TRUE(audio::ChannelPlaying(chn_Radio));
    EXPECT_FLOAT_EQ(audio::ChannelVolume(chn_Radio), 0.8f * 0.35f);
    EXPECT_EQ(radioqueue.size(), 3u);
    UpdateRadio();
    EXPECT_EQ(radioqueue.size(), 3u) << "nothing starts over a clip being heard";

    audio::StopChannel(chn_Radio);
    UpdateRadio();
    EXPECT_EQ(radioqueue, (std::vector<audio::SoundRef>{snd_Static})) << "a clip that failed to load is skipped";

    // The end of a session drops the rest; the clip playing plays out.
    DrainRadioQueue();
    EXPECT_TRUE(radioqueue.empty());
    EXPECT_TRUE(audio::ChannelPlaying(chn_Radio));
    audio::StopChannel(chn_Radio);
    UpdateRadio();
    EXPECT_FALSE(audio::ChannelPlaying(chn_Radio));
}

} // namespace
