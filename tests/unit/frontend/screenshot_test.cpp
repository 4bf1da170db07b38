// Where a screenshot goes: the user folder's Screenshots folder, named by the system's
// millisecond clock; and where it cannot go, nothing is written and play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "config/folders.h"
#include "frontend/screenshot.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "race/session/game_clock.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

// Takes screenshots into a temporary user folder and checks what lands on disk. Both tests compare
// the folder's whole contents, so a stray file fails them as surely as a missing one. gSaveloc
// must follow whichever folder is in use, and gets its old value back before the folder goes.
class Screenshot : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        savedSaveloc_ = gSaveloc;
        folder_ = std::make_unique<kvtest::TempFolder>();
        gSaveloc = folder_->Root() + "/";
    }
    void TearDown() override {
        gSaveloc = savedSaveloc_;
        folder_.reset();
        RecordingDisplayTest::TearDown();
    }
    // Every file and folder below the user folder.
    std::set<std::string> Contents() const {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder_->Root()))
            names.insert(std::filesystem::relative(entry.path(), folder_->Root()).string());
        return names;
    }

    std::unique_ptr<kvtest::TempFolder> folder_;
    std::string savedSaveloc_;
};

TEST_F(Screenshot, TheDisplayIsSavedUnderTheSystemClocksReading) {
    folder_->MakeDir("Screenshots");
    // A fixed reading makes the file name known beforehand. Had the game clock been used, the name
    // would carry 5 instead.
    sys::ManualClock clock(987654);
    const int gameClock = gMillisecs;
    gMillisecs = 5; // the game clock names nothing
    gfx::SetClsColour(1, 2, 3);
    gfx::Cls();
    EXPECT_EQ(PrintScreen(), 0);
    EXPECT_EQ(ScreenshotPath(987654), gSaveloc + "Screenshots/Img_987654.png");
    EXPECT_EQ(Contents(), (std::set<std::string>{"Screenshots", "Screenshots/Img_987654.png"}));
    const gfx::PixmapRef shot = gfx::LoadPixmap(ScreenshotPath(987654));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 800);
    EXPECT_EQ(shot->Height(), 600);
    // The last pixel of 800 by 600 shows that the picture reaches the far corner, with full alpha.
    EXPECT_EQ(shot->ReadPixel(799, 599), gfx::ARGB(255, 1, 2, 3));
    gMillisecs = gameClock;
}

TEST_F(Screenshot, AFolderThatCannotTakeTheFileGetsNothingAndNoComplaint) {
    struct Case {
        const char *what;
        bool fileInItsPlace;
    };
    for (const Case &c : {Case{"no Screenshots folder", false}, Case{"a file where the folder should be", true}}) {
        SCOPED_TRACE(c.what);
        // The new folder is made before the old one is destroyed, and gSaveloc has to be pointed
        // at it again.
        folder_ = std::make_unique<kvtest::TempFolder>();
        gSaveloc = folder_->Root() + "/";
        if (c.fileInItsPlace)
            folder_->Write("Screenshots", "not a folder");
        const std::set<std::string> before = Contents();
        // The result is 0 as after a successful shot, so only the unchanged contents show that
        // nothing was written, not even a Screenshots folder.
        EXPECT_EQ(PrintScreen(), 0);
        EXPECT_EQ(Contents(), before);
    }
}

} // namespace
