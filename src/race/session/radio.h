#pragma once
// The team radio: its channel, the voice clips loaded at start-up and the queue of clips waiting
// to be spoken. A lap time is said as a chain of clips framed by static; the clips play one
// after another on the radio's own channel.
#include <string>
#include <vector>

#include "platform/audio.h"

extern audio::ChannelRef chn_Radio;
// Static, the numbers 0..20, 30, 40, 50, 60 and the words.
extern audio::SoundRef snd_Static;
extern audio::SoundRef snd_0, snd_1, snd_2, snd_3, snd_4, snd_5, snd_6, snd_7, snd_8, snd_9;
extern audio::SoundRef snd_10, snd_11, snd_12, snd_13, snd_14, snd_15, snd_16, snd_17, snd_18, snd_19;
extern audio::SoundRef snd_20, snd_30, snd_40, snd_50, snd_60;
extern audio::SoundRef snd_second;
extern audio::SoundRef snd_seconds;
extern audio::SoundRef snd_minute;
extern audio::SoundRef snd_minutes;
extern audio::SoundRef snd_point;
extern audio::SoundRef snd_FuelLow;

// The clips waiting to be spoken, first in first out.
extern std::vector<audio::SoundRef> radioqueue;

// 0 switches the radio off: nothing more is queued (what is queued still plays).
extern int OpRadio;

// The words of a lap time in ms, in order: "static", the numbers "0".."20", "30".."60",
// "minute", "minutes", "second", "seconds", "point". Minutes are said the way seconds are
// (twenty-three minutes is "20", "3"); counts past sixty-nine are said digit by digit.
std::vector<std::string> RadioTimeWords(int time);
// Queues the spoken lap time while the radio is on. Returns 0.
int RadioTime(int time);
// Queues the fuel warning while the radio is on. Returns 0.
int RadioFuelLow();
// Starts the next clip when the channel has fallen silent; a clip that failed to load is dropped
// unheard. Returns 0.
int UpdateRadio();
// Drops every clip waiting; the one playing plays out.
void DrainRadioQueue();

// The channel, the clips and the queue released; the weather, the race report and what a session
// kept of the career as it began, back to their start.
void ResetRaceSessionState();
