// The resource loaders' rooting, existence test, flags and log lines.
#include <gtest/gtest.h>

#include <string>

#include "config/folders.h"
#include "config/resource_loaders.h"
#include "platform/log.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace {

// Builds an application folder and a user folder side by side in one temporary folder, neither
// inside the other, so the path in a log line shows which root was used. The log also goes to that
// folder, and TearDown switches it off before the folder is removed.
class ResourceLoaders : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        // TearDown reads these back by index, so the order here must match the order there.
        saved_ = {gAppLoc, gSaveloc, gModLoc};
        gAppLoc = dir_.Root() + "/app/";
        gSaveloc = dir_.Root() + "/user/";
        gModLoc.clear();
        dir_.MakeDir("app/Media/Interface");
        dir_.MakeDir("user/Tracks");
        ASSERT_TRUE(
            gfx::SavePixmapPNG(gfx::Pixmap(6, 4, gfx::ARGB(255, 9, 9, 9)), dir_.Path("app/Media/Interface/Fuel.png")));
        ASSERT_TRUE(gfx::SavePixmapPNG(gfx::Pixmap(240, 672), dir_.Path("app/Media/Strip.png")));
        ASSERT_TRUE(gfx::SavePixmapPNG(gfx::Pixmap(2, 2), dir_.Path("user/Tracks/map.png")));
        // This file exists but cannot be decoded, which separates a failed load from a missing
        // file in the log.
        dir_.Write("app/Media/broken.png", "not a picture");
        sys::SetLogPath(dir_.Path("log.txt"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
        gAppLoc = saved_[0];
        gSaveloc = saved_[1];
        gModLoc = saved_[2];
        RecordingDisplayTest::TearDown();
    }
    // The tests compare whole logs one after another, so they rely on each call giving only the
    // lines written since the one before.
    std::string TakeLog() {
        std::string lines = sys::LogCapture();
        sys::SetLogging(true);
        return lines;
    }

    kvtest::TempFolder dir_;

private:
    std::array<std::string, 3> saved_;
};

TEST_F(ResourceLoaders, PicturesAreRootedMaskedAndFiltered) {
    // The file was saved under forward slashes, so backslashes must be accepted too; the log line
    // keeps them as they were given.
    const auto image = LoadMyImage("Media\\Interface\\Fuel.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 6);
    // Masking with both bits demands that both are set and ignores any other flag the picture
    // carries.
    EXPECT_EQ(image->Flags() & (gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE), gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE);
    EXPECT_EQ(image->Flags() & gfx::MIPMAPPEDIMAGE, 0);
    EXPECT_EQ(TakeLog(), "Loading image: " + gAppLoc + "Media\\Interface\\Fuel.png\nImage loaded\n");

    // A path under the user folder is used as it stands.
    EXPECT_TRUE(LoadMyImage(gSaveloc + "Tracks/map.png"));
    EXPECT_EQ(TakeLog(), "Loading image: " + gSaveloc + "Tracks/map.png\nImage loaded\n");

    // Built in: no existence test and no "Loading" line.
    EXPECT_TRUE(LoadMyImage("incbin::Inc/bg.jpg"));
    EXPECT_EQ(TakeLog(), "Image loaded\n");
}

TEST_F(ResourceLoaders, MissingAndBrokenFilesGiveNoObject) {
    struct Case {
        const char *path;
        std::string log;
    } cases[] = {
        {"Media/Nothing.png", "WARNING! >>>>>>>>>>>> Cannot see image: " + gAppLoc + "Media/Nothing.png\n"},
        {"Media/Interface", "WARNING! >>>>>>>>>>>> Cannot see image: " + gAppLoc + "Media/Interface\n"},
        {"Media/broken.png", "Loading image: " + gAppLoc +
                                 "Media/broken.png\nERROR! >>>>>>>>>>>>>> Image could not "
                                 "be loaded: " +
                                 gAppLoc + "Media/broken.png\n"},
        {"incbin::Inc/never.png", "ERROR! >>>>>>>>>>>>>> Image could not be loaded: incbin::Inc/never.png\n"},
    };
    // Four ways to fail: no such file, a folder in place of a file, a file that does not decode,
    // and an unknown built-in name. The first two stop at the existence test with a warning; the
    // built-in name skips that test and fails in the load itself.
    for (const Case &c : cases) {
        EXPECT_FALSE(LoadMyImage(c.path)) << c.path;
        EXPECT_EQ(TakeLog(), c.log) << c.path;
    }
    EXPECT_FALSE(LoadMyPixmapPNG("Media/Nothing.png"));
    EXPECT_FALSE(LoadMySound("Media/broken.png", 0));
    EXPECT_FALSE(LoadMyImageFont("Media/Nothing.ttf", 12, 0));
    // One log covers the three calls above in order. The pixmap and the font are missing and only
    // warn, while the sound's file exists, so it gets as far as a load error.
    EXPECT_EQ(TakeLog(), "WARNING! >>>>>>>>>>>> Cannot see pixmap: " + gAppLoc + "Media/Nothing.png\n" +
                             "Loading sound: " + gAppLoc + "Media/broken.png\n" +
                             "ERROR! >>>>>>>>>>>>>> Sound could not be loaded: " + gAppLoc + "Media/broken.png\n" +
                             "WARNING! >>>>>>>>>>>> Cannot see font: " + gAppLoc + "Media/Nothing.ttf\n");
}

TEST_F(ResourceLoaders, StripsPixmapsSoundsAndFonts) {
    // The strip is 240 by 672, and 672 / 112 gives exactly the six frames asked for.
    const auto strip = LoadMyAnimImage("Media/Strip.png", 240, 112, 0, 6);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Frames(), 6);
    EXPECT_EQ(strip->Height(), 112);
    EXPECT_EQ(TakeLog(), "Loading anim image: " + gAppLoc + "Media/Strip.png\nAnim Image loaded\n");

    EXPECT_TRUE(LoadMyPixmapPNG("Media/Interface/Fuel.png"));
    EXPECT_EQ(TakeLog(), "Loading pixmap: " + gAppLoc + "Media/Interface/Fuel.png\nPixmap loaded\n");

    const auto looping = LoadMySound("incbin::Inc/DestVel.ogg", audio::SOUND_LOOP);
    ASSERT_TRUE(looping);
    EXPECT_TRUE(looping->Loop());
    const auto once = LoadMySound("incbin::Inc/DestVel.ogg", 0);
    ASSERT_TRUE(once);
    EXPECT_FALSE(once->Loop());
    // Two lines for two loads: built-in sounds, like built-in pictures, log no "Loading" line.
    EXPECT_EQ(TakeLog(), "Sound loaded\nSound loaded\n");

    EXPECT_TRUE(LoadMyImageFont("incbin::Inc/ARLRDBD.TTF", 12, 0));
    EXPECT_EQ(TakeLog(), "Font loaded\n");
}

} // namespace
