/*
 * Drives one start of the program, phase by phase, up to the front-end loop. A phase status other
 * than kGoOn ends the run with that status, and ShutDown is reached only once Main has returned.
 * One StartupRun is handed from OpenGameWindow to the later loading phases, while the hooks and
 * the list of marks are state shared by the whole file.
 */
#include "startup/startup.h"

#include <utility>

#include "config/splash_screen.h"
#include "platform/decode_ahead.h"
#include "platform/memory_use.h"
#include "race/session/main_loop.h"
#include "startup/casino_setup.h"
#include "startup/gadget_wiring.h"
#include "startup/shutdown.h"
#include "startup/startup_phases.h"
#include "startup/wiring.h"

namespace {

std::function<void(int)> gLauncherFrameHook;
std::function<void(int)> gLoadingMarkHook;
bool gStopBeforeFrontEnd = false;
std::vector<int> gLoadingMarks;

} // namespace

void SetLauncherFrameHook(std::function<void(int pass)> hook) {
    gLauncherFrameHook = std::move(hook);
}

void SetLoadingMarkHook(std::function<void(int step)> hook) {
    gLoadingMarkHook = std::move(hook);
}

void SetStopBeforeFrontEnd(bool stop) {
    gStopBeforeFrontEnd = stop;
}

const std::vector<int> &LoadingMarks() {
    return gLoadingMarks;
}

void LoadingMark(int step) {
    DoLoading(step);
    // Recorded before the hook runs, so a hook that reads LoadingMarks() finds this step at the
    // end.
    gLoadingMarks.push_back(step);
    if (gLoadingMarkHook) {
        gLoadingMarkHook(step);
    }
}

void NotifyLauncherFrame(int pass) {
    if (gLauncherFrameHook) {
        gLauncherFrameHook(pass);
    }
}

int ProgramBody() {
    static bool entered = false;
    if (entered) {
        return 0;
    }
    // Set before the body runs, so a start that ended early is not repeated: the next call returns
    // 0.
    entered = true;
    return RunStartupBody();
}

int RunStartupBody() {
    // Before the loading workers start: each would otherwise keep an arena of its own.
    sys::LimitAllocatorArenas();
    // A repeated start would otherwise list the marks of the one before as well.
    gLoadingMarks.clear();
    SetClassStartValues();
    InstallHooksAtStart();
    if (const int status = PrepareUserFolder(); status != kGoOn) {
        return status;
    }
    if (const int status = SetUpLauncher(); status != kGoOn) {
        FinishStockCopies();
        return status;
    }
    const int launcherStatus = RunLauncher();
    // Comes before the status check so that leaving from the launcher also joins the copy thread;
    // a std::thread still joinable when destroyed terminates the program.
    FinishStockCopies();
    if (launcherStatus != kGoOn) {
        return launcherStatus;
    }
    StartupRun run;
    OpenGameWindow(run);
    SetUpGuiFontsAndLanguage(run);
    SetUpSounds();
    LoadInterfaceAndBackgrounds(run);
    InstallHooksAfterInterfaceAndBackgrounds();
    LoadPicturesAndRaceConstants(run);
    SetUpControlsTrackAndKeyNames(run);
    BindGadgetReferences();
    InstallHooksAfterGadgets();
    SetUpCasino();
    // Whatever was decoded ahead and not asked for (a mod's background, say) goes now.
    sys::DropDecodedAhead();
    // What the loading freed goes back to the system before the front end runs for a while.
    sys::ReturnFreeMemory();
    if (const int status = FinishStartup(); status != kGoOn) {
        return status;
    }
    if (gStopBeforeFrontEnd) {
        return 0;
    }
    Main();
    return ShutDown();
}
