/*
 * Turns lap times and the fuel warning into clips and plays them one at a time on a single
 * channel. RadioTime has RadioTimeWords split the time into words, looks up the clip for each and
 * appends them all to the shared queue. UpdateRadio takes from the front of that queue and starts
 * at most one clip per call, so it has to be called repeatedly for a message to be heard in full.
 * The reset at the end also covers the weather, the race report and the session end.
 */
#include "race/session/radio.h"

#include <map>

#include "car/car_options.h"
#include "config/text_format.h"
#include "platform/log.h"
#include "race/session/race_report.h"
#include "race/session/session_end.h"
#include "race/session/weather.h"

audio::ChannelRef chn_Radio;
audio::SoundRef snd_Static;
audio::SoundRef snd_0, snd_1, snd_2, snd_3, snd_4, snd_5, snd_6, snd_7, snd_8, snd_9;
audio::SoundRef snd_10, snd_11, snd_12, snd_13, snd_14, snd_15, snd_16, snd_17, snd_18, snd_19;
audio::SoundRef snd_20, snd_30, snd_40, snd_50, snd_60;
audio::SoundRef snd_second;
audio::SoundRef snd_seconds;
audio::SoundRef snd_minute;
audio::SoundRef snd_minutes;
audio::SoundRef snd_point;
audio::SoundRef snd_FuelLow;

std::vector<audio::SoundRef> radioqueue;

int OpRadio = 1;

namespace {

constexpr float kRadioVolume = 0.35f;

// Returns the address of the global rather than its clip, so the static table stays right when
// clips are loaded or released later. Numbers without a clip of their own, such as 25, give null.
audio::SoundRef *NumberClip(int n) {
    static audio::SoundRef *const kUpToTwenty[] = {&snd_0,  &snd_1,  &snd_2,  &snd_3,  &snd_4,  &snd_5,  &snd_6,
                                                   &snd_7,  &snd_8,  &snd_9,  &snd_10, &snd_11, &snd_12, &snd_13,
                                                   &snd_14, &snd_15, &snd_16, &snd_17, &snd_18, &snd_19, &snd_20};
    if (n >= 0 && n <= 20)
        return kUpToTwenty[n];
    switch (n) {
    case 30:
        return &snd_30;
    case 40:
        return &snd_40;
    case 50:
        return &snd_50;
    case 60:
        return &snd_60;
    default:
        return nullptr;
    }
}

audio::SoundRef WordClip(const std::string &word) {
    static const std::map<std::string, audio::SoundRef *> kWords = {{"static", &snd_Static},   {"minute", &snd_minute},
                                                                    {"minutes", &snd_minutes}, {"second", &snd_second},
                                                                    {"seconds", &snd_seconds}, {"point", &snd_point}};
    if (const auto found = kWords.find(word); found != kWords.end())
        return *found->second;
    // Any word missing from the map must be a number, since std::stoi throws on other text. A new
    // spoken word therefore needs its entry in kWords.
    audio::SoundRef *number = NumberClip(std::stoi(word));
    return number ? *number : nullptr;
}

// A count as the clips have it: its own clip up to twenty and for the tens, else a tens clip
// and a units clip; past sixty-nine, digit by digit.
void SayNumber(int n, std::vector<std::string> &words) {
    if (n <= 20 || (n <= 60 && n % 10 == 0)) {
        words.push_back(std::to_string(n));
    } else if (n < 70) {
        // The units are 1 to 9 here because full tens took the branch above, so no zero is spoken
        // after them: 45 gives "40" and "5".
        words.push_back(std::to_string(n / 10 * 10));
        words.push_back(std::to_string(n % 10));
    } else {
        // Each digit has a clip, so any larger count can be spoken: 105 gives "1", "0", "5". Only
        // minutes get this far, as seconds stop at 59.
        for (const char digit : std::to_string(n))
            words.push_back(std::string(1, digit));
    }
}

} // namespace

std::vector<std::string> RadioTimeWords(int time) {
    // A negative time would leave negative remainders, for which there are no clips.
    if (time < 0)
        time = 0;
    // For example, 83045 ms splits into 1 minute, 23 seconds and 45 ms, said as static, 1, minute,
    // 20, 3, point, 0, 4, 5, seconds, static.
    const int minutes = time / 1000 / 60;
    const int seconds = time % 60000 / 1000;
    const int millis = time % 1000;
    std::vector<std::string> words{"static"};
    if (minutes > 0) {
        SayNumber(minutes, words);
        words.push_back(minutes == 1 ? "minute" : "minutes");
    }
    SayNumber(seconds, words);
    words.push_back("point");
    // The three decimals are said singly so that leading zeros are heard: 45 ms is "0", "4", "5",
    // not forty-five.
    words.push_back(std::to_string(millis / 100));
    words.push_back(std::to_string(millis / 10 % 10));
    words.push_back(std::to_string(millis % 10));
    words.push_back(seconds == 1 ? "second" : "seconds");
    words.push_back("static");
    return words;
}

int RadioTime(int time) {
    if (OpRadio == 0)
        return 0;
    sys::LogLine("RadioTime:" + std::to_string(time));
    sys::LogLine(GetStringTime(time, 0, 0));
    sys::LogLine("Mins:" + std::to_string(time / 1000 / 60));
    sys::LogLine("Secs:" + std::to_string(time % 60000 / 1000));
    const int millis = time % 1000;
    for (const int digit : {millis / 100, millis / 10 % 10, millis % 10})
        sys::LogLine(std::to_string(digit));
    // The whole phrase is queued in one go, behind anything already waiting, so two messages never
    // mix their clips.
    for (const std::string &word : RadioTimeWords(time))
        radioqueue.push_back(WordClip(word));
    return 0;
}

int RadioFuelLow() {
    if (OpRadio == 0)
        return 0;
    radioqueue.push_back(snd_Static);
    radioqueue.push_back(snd_FuelLow);
    radioqueue.push_back(snd_Static);
    return 0;
}

int UpdateRadio() {
    if (audio::ChannelPlaying(chn_Radio))
        return 0;
    // Empty clips are skipped within the same call, so a missing one leaves no gap; the break
    // after the first playable clip keeps the rest waiting for the channel.
    while (!radioqueue.empty()) {
        const audio::SoundRef clip = radioqueue.front();
        // The clip leaves the queue before it is tested, otherwise an empty one would keep the
        // loop running forever.
        radioqueue.erase(radioqueue.begin());
        if (!clip)
            continue;
        // The volume is worked out anew for each clip, so a changed effects volume applies from
        // the next clip on.
        audio::SetChannelVolume(chn_Radio, CurrentCarOptions().volumefx * kRadioVolume);
        audio::SetChannelRate(chn_Radio, 1.0f);
        audio::PlaySound(clip, chn_Radio);
        break;
    }
    return 0;
}

void DrainRadioQueue() {
    radioqueue.clear();
}

void ResetRaceSessionState() {
    chn_Radio.reset();
    // This list has to name every clip global: one left out would keep its sound after the reset.
    for (audio::SoundRef *sound :
         {&snd_Static, &snd_0,  &snd_1,      &snd_2,       &snd_3,      &snd_4,       &snd_5,     &snd_6,
          &snd_7,      &snd_8,  &snd_9,      &snd_10,      &snd_11,     &snd_12,      &snd_13,    &snd_14,
          &snd_15,     &snd_16, &snd_17,     &snd_18,      &snd_19,     &snd_20,      &snd_30,    &snd_40,
          &snd_50,     &snd_60, &snd_second, &snd_seconds, &snd_minute, &snd_minutes, &snd_point, &snd_FuelLow}) {
        sound->reset();
    }
    radioqueue.clear();
    OpRadio = 1;
    ResetWeatherState();
    ResetRaceReportState();
    ResetSessionEndState();
}
