// The race's and the casino's sounds, loaded when first needed: a later session or visit loads
// nothing again, also when one file of the set is missing or unreadable, and that file is logged
// once; a new run loads the set afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "casino/casino_screens.h"
#include "config/folders.h"
#include "platform/log.h"
#include "race/hud/race_panels.h"
#include "race/race_sounds.h"
#include "startup/game_state.h"
#include "startup/startup_phases.h"
#include "support/temp_folder.h"
#include "support/text_count.h"

namespace {

class SoundSets : public testing::Test {
protected:
    void SetUp() override {
        savedAppLoc_ = gAppLoc;
        savedModLoc_ = gModLoc;
        // The shipped sounds, in a folder of the test's own where one can go missing.
        for (const char *folder : {"Skin/Sounds", "Media/Sounds"})
            std::filesystem::copy(std::string(KV_SOURCE_DIR "/data/") + folder,
                                  dir_.MakeDir(std::string("app/") + folder), std::filesystem::copy_options::recursive);
        gAppLoc = dir_.Root() + "/app/";
        gModLoc.clear();
        sys::SetLogPath(dir_.Path("log.txt"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
        // Let go of every sound loaded here, and of the sets' loaded marks.
        ResetGameState();
        gAppLoc = savedAppLoc_;
        gModLoc = savedModLoc_;
    }

    kvtest::TempFolder dir_;

private:
    std::string savedAppLoc_;
    std::string savedModLoc_;
};

TEST_F(SoundSets, ASetIsReadOnceEvenWithAFileMissingOrUnreadable) {
    struct Case {
        const char *what;
        std::function<void()> load;
        const char *logLine;   // what the set's loader logs when it reads the set
        const char *file;      // the set's file that goes wrong, below the install folder
        bool unreadable;       // else missing
        audio::SoundRef *kept; // a sound of the set that loads, the same one at every later visit
    };
    const Case cases[] = {
        {"the casino's without its cash sound", LoadCasinoSoundsOnce, "LoadCasinoSounds\n", "Skin/Sounds/Cash.ogg",
         false, &snd_CasinoAmbience},
        {"the casino's with its cash sound broken", LoadCasinoSoundsOnce, "LoadCasinoSounds\n", "Skin/Sounds/Cash.ogg",
         true, &snd_SlotsWin},
        {"the race's without its start lights", LoadRaceSounds, "LoadRaceSounds\n", "Media/Sounds/Lights1.ogg", false,
         &snd_NewRecord},
        {"the race's with its start lights broken", LoadRaceSounds, "LoadRaceSounds\n", "Media/Sounds/Lights1.ogg",
         true, &snd_Warning1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.Path(std::string("app/") + c.file);
        const std::string shipped = dir_.Read(std::string("app/") + c.file).value_or("");
        if (c.unreadable)
            dir_.Write(std::string("app/") + c.file, "not a sound");
        else
            std::filesystem::remove(path);
        sys::SetLogging(true);
        c.load();
        ASSERT_TRUE(*c.kept);
        const audio::SoundRef first = *c.kept;
        c.load();
        c.load();
        const std::string log = sys::LogCapture();
        EXPECT_EQ(kvtest::CountOf(log, c.logLine), 1) << log;
        EXPECT_EQ(kvtest::CountOf(log, "Cannot see sound: " + path) +
                      kvtest::CountOf(log, "Sound could not be loaded: " + path),
                  1)
            << "the file that went wrong is logged once\n"
            << log;
        EXPECT_EQ(*c.kept, first) << "a later visit loads nothing again";

        // A new run reads the set again, this time whole.
        dir_.Write(std::string("app/") + c.file, shipped);
        ResetGameState();
        sys::SetLogging(true);
        c.load();
        EXPECT_EQ(kvtest::CountOf(sys::LogCapture(), c.logLine), 1);
        EXPECT_TRUE(*c.kept);
        ResetGameState();
    }
}

} // namespace
