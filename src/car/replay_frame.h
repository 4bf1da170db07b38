#pragma once
// One recorded state of one car in one update step, as the replays keep them in the car's frame
// lists. Only what the race rules read is here; replays add the rest of the recorded state.
#include <cstdint>

class TReplayFrame {
public:
    std::uint8_t lap = 0; // the lap being driven when recorded: laps completed + 1
    std::uint8_t pos = 0; // the low 8 bits of the car's place when recorded
};
