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

// The process's peak resident memory so far, in KiB, or -1 when the system does not say.
long PeakResidentKiB();

} // namespace bench
