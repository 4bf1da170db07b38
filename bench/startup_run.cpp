#include "startup_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "startup/startup.h"

namespace bench {

namespace {

// A window rather than the full screen: the benchmark must not switch the mode of a developer's
// desktop. Everything else as a first start writes it.
const char *const kSettings = "screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\ndebug=0\r\n"
                              "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n";

// HOME in a fresh folder for the whole process, so the start finds no user folder of a real
// player and leaves nothing behind.
class BenchHome {
public:
    bool Make() {
        char pattern[] = "/tmp/korvane-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        root_ = pattern;
        if (const char *home = std::getenv("HOME"))
            previousHome_ = home;
        if (const char *xdg = std::getenv("XDG_CONFIG_HOME"))
            previousXdg_ = xdg;
        setenv("HOME", root_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        const std::filesystem::path settings = root_ / "Documents/Korvane/Settings/Settings.ini";
        std::error_code error;
        std::filesystem::create_directories(settings.parent_path(), error);
        std::ofstream(settings, std::ios::binary) << kSettings;
        return !error;
    }
    std::string Path(const char *relative) const { return (root_ / relative).string(); }
    ~BenchHome() {
        if (root_.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(root_, error);
        if (previousHome_)
            setenv("HOME", previousHome_->c_str(), 1);
        if (previousXdg_)
            setenv("XDG_CONFIG_HOME", previousXdg_->c_str(), 1);
    }

private:
    std::filesystem::path root_;
    std::optional<std::string> previousHome_, previousXdg_;
};

StartupFigures Run() {
    StartupFigures figures;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        figures.why = "no display";
        return figures;
    }
    static BenchHome home;
    if (!home.Make()) {
        figures.why = "no temporary folder for HOME";
        return figures;
    }
    sys::SetLogPath(home.Path("korvane.log"));
    input::UseFeed(true);

    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    auto since = [&start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    // The player confirms the launcher the moment it shows.
    SetLauncherFrameHook([&](int pass) {
        if (pass == 0) {
            figures.launcherShownMs = since();
            figures.peakAtLauncherKiB = PeakResidentKiB();
            input::TestFeed().KeyPress(VKEY_RETURN);
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
    });
    SetLoadingMarkHook([&](int step) {
        if (step == 0)
            figures.loadingStartedMs = since();
        figures.peakAtMarkKiB.emplace_back(step, PeakResidentKiB());
    });
    SetStopBeforeFrontEnd(true);

    figures.peakBeforeKiB = PeakResidentKiB();
    start = Clock::now();
    const int status = RunStartupBody();
    figures.frontEndMs = since();
    figures.peakAfterKiB = PeakResidentKiB();

    SetLauncherFrameHook(nullptr);
    SetLoadingMarkHook(nullptr);
    SetStopBeforeFrontEnd(false);
    figures.displayWidth = gfx::DisplayWidth();
    figures.displayHeight = gfx::DisplayHeight();
    if (status != 0 || LoadingMarks().empty() || !gfx::DisplayOpen()) {
        figures.why = "the start did not reach the front-end loop (exit status " + std::to_string(status) + ")";
        return figures;
    }
    figures.reached = true;
    return figures;
}

} // namespace

const StartupFigures &StartUpOnce() {
    static const StartupFigures figures = Run();
    return figures;
}

long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

} // namespace bench
