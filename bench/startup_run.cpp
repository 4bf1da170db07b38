#include "startup_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench.h"
#include "child_process.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "race/session/session_hooks.h"
#include "startup/launcher/launcher.h"
#include "startup/launcher/launcher_lists.h"
#include "startup/startup.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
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

// The launcher offers the display's own modes and takes the first when the saved size is not
// among them. A virtual X server has one mode, its screen's size, so without this every size
// would be measured at that one: the launcher is given the size a player's display offers.
void OfferStartSize() {
    if (!cmb_Res)
        return;
    if (!TMyGfxModes::OnListAlready(startWidth, startHeight)) {
        cmb_Res->AddItem(std::to_string(startWidth) + " x " + std::to_string(startHeight), 0);
        TMyGfxModes::Create(startWidth, startHeight);
    }
    for (size_t i = 0; i < TMyGfxModes::list.size(); ++i)
        if (TMyGfxModes::list[i]->w == startWidth && TMyGfxModes::list[i]->h == startHeight)
            cmb_Res->SelectItem(static_cast<int>(i));
}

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
        // The GL driver keeps its compiled shaders under the cache folder, which it finds from
        // HOME too: a fresh HOME would make the game compile every shader cold while the bare
        // window it is set against finds them in the real cache. Both use the real one.
        if (!std::getenv("XDG_CACHE_HOME") && previousHome_) {
            setenv("XDG_CACHE_HOME", (std::filesystem::path(*previousHome_) / ".cache").c_str(), 1);
            setCache_ = true;
        }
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
        if (setCache_)
            unsetenv("XDG_CACHE_HOME");
    }

private:
    std::filesystem::path root_;
    std::optional<std::string> previousHome_, previousXdg_;
    bool setCache_ = false;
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
            OfferStartSize();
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

int StartChild(std::string_view size) {
    int width = 0, height = 0;
    if (!ParseSize(size, width, height))
        return 2;
    SetStartSize(width, height);
    const StartupFigures &start = StartUpOnce();
    if (!start.reached) {
        std::printf("not started: %s\n", start.why.c_str());
        RemoveFreshHome();
        return 1;
    }
    std::printf("loading ms %.3f\nstart screen ms %.3f\npeak KiB %ld\nwidth %d\nheight %d\n",
                start.frontEndMs - start.loadingStartedMs, start.startScreenMs - start.loadingStartedMs,
                start.peakAtStartScreenKiB, start.displayWidth, start.displayHeight);
    std::fflush(stdout);
    RemoveFreshHome();
    return 0;
}

namespace {

// The number after `label` in a child's output, or a negative number when it is not there.
double Figure(const ChildRun &run, const char *label) {
    const size_t at = run.output.rfind(label);
    return !run.ran || at == std::string::npos ? -1 : std::atof(run.output.c_str() + at + std::strlen(label));
}

} // namespace

const StartRounds &StartRoundsOnce(bool quick) {
    static const StartRounds rounds = [quick] {
        StartRounds size;
        for (int round = 0; round < (quick ? 1 : 5); ++round) {
            const ChildRun game = RunChild("start-800x600");
            const double loading = Figure(game, "loading ms "), shown = Figure(game, "start screen ms ");
            const double gamePeak = Figure(game, "peak KiB ");
            const int width = static_cast<int>(Figure(game, "width ")),
                      height = static_cast<int>(Figure(game, "height "));
            if (loading <= 0 || shown <= 0 || gamePeak <= 0 || width <= 0 || height <= 0)
                continue;
            const std::string dimensions = std::to_string(width) + "x" + std::to_string(height);
            const ChildRun bare = RunChild(("bare-window-" + dimensions).c_str());
            const double drawnNs = Figure(bare, "drawn "), barePeak = Figure(bare, "peak KiB ");
            if (drawnNs <= 0 || barePeak <= 0)
                continue;
            size.width = width;
            size.height = height;
            size.bareDrawnMs.push_back((drawnNs - static_cast<double>(bare.spawnedAtNs)) / 1e6);
            size.barePeakMiB.push_back(barePeak / 1024.0);
            size.loadingMs.push_back(loading);
            size.startScreenMs.push_back(shown);
            size.startPeakMiB.push_back(gamePeak / 1024.0);
        }
        return size;
    }();
    return rounds;
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return file ? one + " " + five + " " + fifteen : "unknown";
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
