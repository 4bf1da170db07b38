#pragma once
// The race loop: one session of the track, advanced in fixed steps of update_time ms and drawn
// once per pass, interpolated by the part of a step the accumulator still holds. It runs nested
// inside the front-end loop and returns into it when the session's loop is over.
#include <functional>

// The online states the loop tests (TOnline.netstatus).
inline constexpr int CNETWORK_OFFLINE = 0;
inline constexpr int CNETWORK_LOBBY = 1;
inline constexpr int CNETWORK_LOADRACE = 2;
inline constexpr int CNETWORK_RACESETUP = 3;
inline constexpr int CNETWORK_RACEREADY = 4;
inline constexpr int CNETWORK_RACE = 5;

// The frame-rate counter, shared by both loops' frames.
extern int fps;
extern int framecount;
extern int lastframetime;

// The game-speed factor that per-step increments are multiplied by.
double GetGameSpeed();

// Runs passes until the session's loop ends (a step ended the session, or a window close is
// pending, which is left pending for the front-end loop). Returns 0.
int RaceEngine();

// One fixed step: the work of the current mode, then the tail (race over, GUI events, the
// online fall-back, the session keys, the camera, the radio). True when the step ended the
// session's loop.
bool RaceStep();
// The work of one step in the current mode alone: what a driving step simulates, without
// drawing, GUI events or keys. A headless race calls this for each step.
void RaceModeWork();

// Draws one frame of the session by mode, with the debug read-outs, counts it, takes a
// screenshot when asked and flips. Returns 0.
int RenderRaceFrame(float tween);
// The race HUD of the frame: the start lights and the grid's controls box. Returns 0.
int DrawSessionInfo();

// The loop's clock and accumulator, with the step and the frame as calls so that tests can
// watch them under a manual clock.
class RaceLoop {
public:
    RaceLoop(std::function<bool()> step, std::function<void(float tween)> render);
    // The loop clock restarts and the accumulator empties: time before entry is never simulated.
    void Enter();
    // One pass; true when the loop has ended.
    bool Pass();
    int Accumulated() const { return execution_time_; }

private:
    std::function<bool()> step_;
    std::function<void(float)> render_;
    int t_ = 0;
    int execution_time_ = 0;
};

// Print, or else F8, hit: the screenshot of the frame drawn so far. Both loops call this between
// drawing a frame and swapping it onto the display, since after the swap the back buffer may no
// longer hold it.
void ScreenshotKeys();

// The frame-rate counter back to 0.
void ResetRaceLoopState();
