#pragma once
// The casino games' interval timer.
#include <memory>

class TTimer {
public:
    int Start = 0; // clock when made or last ticked, ms
    int Ticks = 0;
    int Wait = 0; // interval, ms

    static std::unique_ptr<TTimer> Create(int wait);
    // 1 (and a new start) once the clock is past Start + Wait, else 0.
    int Tick();
};
