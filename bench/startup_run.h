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
    // The process's peak resident memory (VmHWM) just before the body and right after it, in KiB.
    long peakBeforeKiB = -1;
    long peakAfterKiB = -1;
    // The same when the launcher shows and at each loading mark, to see which stretch grows it.
    long peakAtLauncherKiB = -1;
    std::vector<std::pair<int, long>> peakAtMarkKiB; // (mark, KiB)
    int displayWidth = 0, displayHeight = 0;
};

// Runs the start on the first call (or answers why it cannot run, without a display).
const StartupFigures &StartUpOnce();

// The process's peak resident memory so far, in KiB, or -1 when the system does not say.
long PeakResidentKiB();

} // namespace bench
