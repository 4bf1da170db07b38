// The centred layout and the loading screen's car, on the recording backend: the launcher
// offers its two display modes, and the settings file picks one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/display.h"
#include "config/folders.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/recording_backend.h"
#include "startup/game_window.h"
#include "startup/gui_language_setup.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

class StartupOnRecording : public kvtest::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto recorder = std::make_unique<gfx::RecordingBackend>();
        recorder_ = recorder.get();
        gfx::SetBackend(std::move(recorder));
    }
    void TearDown() override {
        gfx::SetBackend(nullptr);
        StartupTest::TearDown();
    }

    gfx::RecordingBackend *recorder_ = nullptr;
};

TEST_F(StartupOnRecording, TheLayoutIsCentredAndTheCarDrivesAlongTheBottom) {
    struct Case {
        int width, height;
        int offsetX, offsetY;
        int carXAtTen;
    } cases[] = {
        {800, 600, 0, 0, 80},
        {1024, 768, 112, 84, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        kvtest::ResetAfterStart();
        SetStopBeforeFrontEnd(true);
        WriteSettings("screenw=" + std::to_string(c.width) + "\r\nscreenh=" + std::to_string(c.height) +
                      "\r\nfullscreen=0\r\nlanguage=en\r\n");
        SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(13); });
        float carX = -1;
        SetLoadingMarkHook([&](int step) {
            if (step == 0) {
                recorder_->ClearCalls();
            } else if (step == 10) {
                for (const gfx::RecordedCall &call : recorder_->Calls()) {
                    if (call.kind == gfx::RecordedCall::Kind::Image && call.y == static_cast<float>(c.height - 36)) {
                        carX = call.x;
                    }
                }
            }
        });

        ASSERT_EQ(RunStartupBody(), 0);

        EXPECT_EQ(recorder_->Width(), c.width);
        EXPECT_EQ(recorder_->Height(), c.height);
        EXPECT_EQ(gOffSetX, c.offsetX);
        EXPECT_EQ(gOffSetY, c.offsetY);
        zel_TPanel *panel = zel_GetPanel("pan_settings");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->gX, static_cast<float>(c.offsetX)) << "every panel moves once, by the offsets";
        EXPECT_EQ(panel->gY, static_cast<float>(c.offsetY));
        EXPECT_EQ(carX, static_cast<float>(c.carXAtTen));
    }
}

TEST(StartupLayout, CentringOffsetsRoundTowardZero) {
    struct Case {
        int display, layout, offset;
    } cases[] = {{1024, 800, 112}, {768, 600, 84}, {1366, 800, 283}, {1367, 800, 283}, {800, 800, 0}, {601, 600, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(CentringOffset(c.display, c.layout), c.offset) << c.display << " over " << c.layout;
    }
}

TEST(StartupLog, FallsBackToTheUserFolderWhereTheLogCannotBeWritten) {
    kvtest::TempFolder user;
    const std::string savedSaveloc = gSaveloc;
    gSaveloc = user.Root() + "/";
    sys::SetLogPath(user.Path("no such folder/korvane.log"));

    SwitchLog(true);
    sys::LogLine("a line");
    SwitchLog(false);

    EXPECT_EQ(sys::LogPath(), user.Path("korvane.log"));
    EXPECT_EQ(user.Read("korvane.log").value_or(""), "Logging started\na line\n");
    sys::SetLogPath("");
    gSaveloc = savedSaveloc;
}

} // namespace
