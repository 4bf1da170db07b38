// A first start, as a player with a new user folder sees it, stopped at the door of the front
// end. The body finds the install data beside this program, as the game does.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture_sets.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "startup/startup.h"

namespace pictures {

namespace {

// A window rather than the full screen, so the tool never switches a developer's desktop.
const char *const kSettings = "screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\ndebug=0\r\n"
                              "lowdetail=0\r\nfreesound=0\r\nsaveracereport=0\r\n";

// HOME in a fresh folder while the start runs, so it finds no real player's files and leaves
// nothing behind.
class FreshHome {
public:
    FreshHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-pictures-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        root_ = pattern;
        setenv("HOME", root_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        const std::filesystem::path settings = root_ / "Documents/Korvane/Settings/Settings.ini";
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings, std::ios::binary) << kSettings;
    }
    ~FreshHome() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    FreshHome(const FreshHome &) = delete;
    FreshHome &operator=(const FreshHome &) = delete;
    bool Made() const { return !root_.empty(); }
    std::string Path(const char *relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

} // namespace

bool DrawStartup(const scenes::PictureSink &sink) {
    FreshHome home;
    if (!home.Made()) {
        return false;
    }
    sys::SetLogPath(home.Path("korvane.log"));
    input::UseFeed(true);
    // A clock that moves a little at every reading: the splash's hold passes without waiting.
    int now = 0;
    sys::SetClockSource([&now] { return now += 3; });
    bool launcherShown = false, loadingShown = false;
    SetLauncherFrameHook([&](int pass) {
        if (pass == 2) {
            if (const gfx::PixmapRef launcher = scenes::GrabScreen()) {
                sink("launcher", *launcher);
                launcherShown = true;
            }
            input::TestFeed().KeyPress(VKEY_RETURN);
            input::TestFeed().KeyRelease(VKEY_RETURN);
        }
    });
    SetLoadingMarkHook([&](int step) {
        if (step == 50) {
            if (const gfx::PixmapRef loading = scenes::GrabScreen()) {
                sink("loading", *loading);
                loadingShown = true;
            }
        }
    });
    SetStopBeforeFrontEnd(true);
    const int status = RunStartupBody();
    SetLauncherFrameHook(nullptr);
    SetLoadingMarkHook(nullptr);
    SetStopBeforeFrontEnd(false);
    sys::SetClockSource(nullptr);
    input::UseFeed(false);
    return status == 0 && launcherShown && loadingShown;
}

} // namespace pictures
