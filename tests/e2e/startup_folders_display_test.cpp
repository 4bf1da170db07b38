// The start on a player's machine as it may be: no display the game can show itself on, and
// a user folder holding what interrupted writes left and stock files that cannot be copied.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "startup/startup.h"
#include "startup_fixture.h"

namespace {

class NoDisplayStart : public kvtest::StartupTest {
protected:
    void TearDown() override {
        gfx::AllowTestVideoDrivers(false);
        gfx::SetBackend(nullptr);
        kvtest::StartupTest::TearDown();
    }
};

TEST_F(NoDisplayStart, EndsWithAnErrorStatusAndSaysWhyWithinSeconds) {
    const char *display = std::getenv("DISPLAY");
    const std::string realDisplay = display ? display : "";
    struct Case {
        const char *what;
        std::optional<std::string> display;
        std::optional<std::string> driver;
        const char *reason; // a piece of what is said, "" when SDL's own words are enough
    } cases[] = {
        {"a display that is not there", std::string(":4711"), std::nullopt, ""},
        {"SDL's offscreen driver", realDisplay, std::string("offscreen"), "\"offscreen\" video driver"},
        {"SDL's dummy driver", realDisplay, std::string("dummy"), "\"dummy\" video driver"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::ScopedEnv displayEnv("DISPLAY", c.display);
        kvtest::ScopedEnv driverEnv("SDL_VIDEODRIVER", c.driver);
        gfx::SetBackend(nullptr);
        WriteSettings(kvtest::kWindowedSettings);
        std::vector<std::string> boxes;
        sys::SetNotifier([&](const std::string &text, bool serious) {
            EXPECT_TRUE(serious);
            boxes.push_back(text);
        });
        // Were a window to open, the launcher would be left at once rather than run for ever.
        SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_ESCAPE); });
        const auto start = std::chrono::steady_clock::now();
        const int status = RunStartupBody();
        const auto took = std::chrono::steady_clock::now() - start;
        sys::SetNotifier(nullptr);
        kvtest::ResetAfterStart();
        EXPECT_EQ(status, 1);
        // Not a measure of speed: a start that waits on the display (a retry, a time-out) would
        // hang far past this, while a busy machine may take a few seconds for the attempt.
        EXPECT_LT(took, std::chrono::seconds(30));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].starts_with("Korvane cannot open the display: ")) << boxes[0];
        EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
        EXPECT_FALSE(gfx::DisplayOpen());
    }
}

TEST_F(NoDisplayStart, ATestMayAskForTheOffscreenDriver) {
    kvtest::ScopedEnv driverEnv("SDL_VIDEODRIVER", std::string("offscreen"));
    gfx::SetBackend(nullptr);
    EXPECT_FALSE(gfx::OpenDisplay(320, 200));
    EXPECT_NE(gfx::DisplayProblem().find("shows nothing"), std::string::npos);
    gfx::AllowTestVideoDrivers(true);
    // Whether the offscreen driver can make a GL context here is SDL's affair; it is not refused.
    gfx::OpenDisplay(320, 200);
    EXPECT_EQ(gfx::DisplayProblem().find("shows nothing"), std::string::npos) << gfx::DisplayProblem();
    gfx::CloseDisplay();
}

class UserFolderStart : public kvtest::RecordingStartupTest {};

TEST_F(UserFolderStart, LeftoverTemporaryFilesGoAndAFolderInAStockTracksPlaceIsSetAside) {
    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=en\r\ndebug=1\r\n");
    const std::string user = UserFolder();
    namespace fs = std::filesystem;
    fs::create_directories(user + "Replays");
    fs::create_directories(user + "Tracks");
    home_.Folder().Write("Documents/Korvane/Replays/.Race.rep.tmp-Ab12Cd", "half a replay");
    home_.Folder().Write("Documents/Korvane/Replays/Race.rep", "kept");
    home_.Folder().Write("Documents/Korvane/Settings/.Settings.ini.tmp-000000", "half");
    home_.Folder().Write("Documents/Korvane/Tracks/.notes.tmp", "not ours");
    // A folder where a stock track should be: it is set aside so the track can be copied.
    fs::create_directories(user + "Tracks/06_Monaco.trk");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });
    ASSERT_EQ(RunStartupBody(), 0);
    const std::string log = sys::LogCapture();
    kvtest::ResetAfterStart();

    EXPECT_FALSE(fs::exists(user + "Replays/.Race.rep.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(user + "Settings/.Settings.ini.tmp-000000"));
    EXPECT_TRUE(fs::exists(user + "Replays/Race.rep"));
    EXPECT_TRUE(fs::exists(user + "Tracks/.notes.tmp"));
    EXPECT_NE(log.find("Removed the leftover temporary file " + user + "Replays/.Race.rep.tmp-Ab12Cd"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Set aside " + user + "Tracks/06_Monaco.trk, which was no file, as " + user +
                       "Tracks/06_Monaco.trk.bad"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_regular_file(user + "Tracks/06_Monaco.trk")) << "the stock track takes its place";
    EXPECT_TRUE(fs::is_directory(user + "Tracks/06_Monaco.trk.bad"));
    EXPECT_TRUE(fs::exists(user + "Tracks/05_Spain.trk")) << "the other stock files are copied";
}

} // namespace
