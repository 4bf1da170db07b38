#pragma once
// One start of the game per benchmark process, shared by the benchmarks that need it: the
// program body from its entry to the door of the front-end loop, on the real display, as a
// player's first start (a fresh user folder) who confirms the launcher at once.
//
// The first benchmark that asks runs it; the later ones read the same figures, and the game's
// display, GUI and pictures stay loaded for them.
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct StartupFigures {
    // False when the start could not run or did not reach the front-end loop; `why` says why.
    bool reached = false;
    std::string why;
    // Milliseconds from entering the body.
    double launcherShownMs = 0;  // the launcher's first frame is drawn
    double loadingStartedMs = 0; // the first loading mark is shown (after the game window and splash)
    double frontEndMs = 0;       // the body is at the door of the front-end loop
    double startScreenMs = 0;    // the start screen's first frame is drawn, as the front-end loop draws it
    std::vector<std::pair<int, double>> markMs; // (mark, ms) when each loading mark was shown
    // The process's peak resident memory (VmHWM) just before the body and right after it, in KiB.
    long peakBeforeKiB = -1;
    long peakAfterKiB = -1;
    // The same when the launcher shows and at each loading mark, to see which stretch grows it.
    long peakAtLauncherKiB = -1;
    std::vector<std::pair<int, long>> peakAtMarkKiB; // (mark, KiB)
    long peakAtStartScreenKiB = -1;
    // What the start screen's first frame sent to GL.
    long startScreenDraws = -1, startScreenBinds = -1;
    int displayWidth = 0, displayHeight = 0;
};

// Runs the start on the first call (or answers why it cannot run, without a display).
const StartupFigures &StartUpOnce();

// The size of the game's window in the settings of the start (800 x 600 unless set before it).
void SetStartSize(int width, int height);

// HOME in a fresh folder holding the settings of a first start (800 x 600, windowed), for the
// whole process; false when no folder could be made. RemoveFreshHome deletes it at once, for a
// process that ends without running destructors.
bool MakeFreshHome();
void RemoveFreshHome();

// Sets up the start screen and draws one front-end frame the way the front-end loop does.
void DrawStartScreenFrame(int sync);

// The start measured in fresh processes, in turns with its reference: per round, the game's first
// start to the start screen drawn (child mode "start-WxH"), then a bare SDL2 + GL window at the
// size the game opened (spawn to its frame drawn, and its peak memory), so a busy machine weighs
// on both alike. The game opens at the display's own size when it offers no other mode (a
// virtual display): start the display at the size to measure. Run once per benchmark process.
struct StartRounds {
    int width = 0, height = 0;         // the game's window
    std::vector<double> bareDrawnMs;   // the bare window: spawn to its frame drawn
    std::vector<double> barePeakMiB;   // the bare window's peak resident memory
    std::vector<double> loadingMs;     // the game: loading after the splash to the front-end loop
    std::vector<double> startScreenMs; // the game: loading after the splash to the start screen drawn
    std::vector<double> startPeakMiB;  // the game's peak resident memory with the start screen drawn
};
const StartRounds &StartRoundsOnce(bool quick);

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string LoadAverage();

// The process's peak resident memory so far, in KiB, or -1 when the system does not say.
long PeakResidentKiB();

} // namespace bench
