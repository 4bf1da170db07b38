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
#include "race/session/session_hooks.h"
#include "startup/startup.h"
#include "zel/event.h"
#include "zel/gui.h"

namespace bench {

namespace {

// A window rather than the full screen: the benchmark must not switch the mode of a developer's
// desktop. Everything else as a first start writes it.
std::string Settings(int width, int height) {
    return "screenw=" + std::to_string(width) + "\r\nscreenh=" + std::to_string(height) +
           "\r\nfullscreen=0\r\nlanguage=en\r\ndebug=0\r\nlowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n";
}

int startWidth = 800, startHeight = 600;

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
        std::ofstream(settings, std::ios::binary) << Settings(startWidth, startHeight);
        return !error;
    }
    std::string Path(const char *relative) const { return (root_ / relative).string(); }
    void Remove() {
        if (root_.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(root_, error);
        root_.clear();
    }
    ~BenchHome() {
        if (root_.empty())
            return;
        Remove();
        if (previousHome_)
            setenv("HOME", previousHome_->c_str(), 1);
        if (previousXdg_)
            setenv("XDG_CONFIG_HOME", previousXdg_->c_str(), 1);
    }

private:
    std::filesystem::path root_;
    std::optional<std::string> previousHome_, previousXdg_;
};

BenchHome &Home() {
    static BenchHome home;
    return home;
}

StartupFigures Run() {
    StartupFigures figures;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        figures.why = "no display";
        return figures;
    }
    if (!MakeFreshHome()) {
        figures.why = "no temporary folder for HOME";
        return figures;
    }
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
        figures.markMs.emplace_back(step, since());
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
    const gfx::DrawCounts before = gfx::GetDrawCounts();
    DrawStartScreenFrame(-1);
    // Reading a pixel back waits until the frame is really drawn.
    gfx::GrabPixmap(0, 0, 1, 1);
    figures.startScreenMs = since();
    figures.peakAtStartScreenKiB = PeakResidentKiB();
    const gfx::DrawCounts after = gfx::GetDrawCounts();
    figures.startScreenDraws = after.draws - before.draws;
    figures.startScreenBinds = after.binds - before.binds;
    figures.reached = true;
    return figures;
}

} // namespace

void SetStartSize(int width, int height) {
    startWidth = width;
    startHeight = height;
}

bool MakeFreshHome() {
    // Measured with an audio device, as a player has one: OpenAL's null output mixes like a
    // real one, so the music's buffers are counted.
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!Home().Make())
        return false;
    sys::SetLogPath(Home().Path("korvane.log"));
    return true;
}

void RemoveFreshHome() {
    Home().Remove();
}

void DrawStartScreenFrame(int sync) {
    static bool setUp = false;
    if (!setUp) {
        setUp = true;
        GetSessionHooks().setUpStartScreen();
    }
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    gfx::Cls();
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    gfx::SetRotation(0.0f);
    gfx::SetScale(1.0f, 1.0f);
    GetSessionHooks().drawFrontEndBackground();
    zel_Refresh();
    // Nothing handles the GUI's events here; the queue must not grow.
    while (zel_PollEvent() != 0) {
    }
    gfx::Flip(sync);
}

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
