// The options kept between runs: the options file's exact bytes, what its lines read as, the
// checks that keep a damaged file from leaving the car undrivable, a write that fails part-way,
// the career row, and the options screen's Cancel and OK while another program holds that row.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car/car_options.h"
#include "career/database.h"
#include "career/game_mode.h"
#include "career/save_schema.h"
#include "config/control_codes.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/dialogs/options_store.h"
#include "platform/audio.h"
#include "race/session/radio.h"
#include "skin_fixture.h"
#include "unit/career/career_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gui.h"

namespace {

constexpr const char *kFirstStartFile = "5\r\n3\r\n1.00000000\r\n1.00000000\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"
                                        "37\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n";

// Every option with a value unlike its default, so a round trip shows each one.
void SetUnusualOptions() {
    OpLaps = 17;
    OpView = 5;
    OpVolumeFX = 0.3f;
    OpVolumeMusic = 0.7f;
    OpDifficulty = 4;
    OpRadio = 0;
    OpMap = 0;
    OpSpeedo = 0;
    OpFuel = 0;
    OpDamage = 0;
    OpTyres = 0;
    OpKers = 0;
    OpControls = {87, 83, -3, -101, 13, 73, 75};
}

void ResetOptions() {
    ResetRaceOptions();
    OpRadio = 1;
    OpControls = kDefaultControls;
}

// On top of any test base, as the career sandbox is: the screen's tests add the shipped skin.
template <typename Base> class OptionsStoreOn : public careertest::CareerTestOn<Base> {
protected:
    using Sandbox = careertest::CareerTestOn<Base>;
    void SetUp() override {
        Sandbox::SetUp();
        this->dir_.MakeDir("user/Settings");
        ResetOptions();
        gJoyCount = 0;
        gQuickRace = 1;
    }
    void TearDown() override {
        ResetOptions();
        gJoyCount = 0;
        gQuickRace = 1;
        Sandbox::TearDown();
    }
    std::string OptionsFile() const { return this->dir_.Read("user/Settings/Options.ini").value_or("<missing>"); }
};

using OptionsStore = OptionsStoreOn<::testing::Test>;

TEST_F(OptionsStore, FirstStartWritesTheDefaultsAndKeepsThem) {
    ASSERT_EQ(LoadOptions(), 0);
    EXPECT_EQ(OptionsFile(), kFirstStartFile);
    EXPECT_EQ(OptionsFile().size(), 83u);
    EXPECT_EQ(OpLaps, 5);
    EXPECT_EQ(OpView, 3);
    EXPECT_EQ(OpDifficulty, 1);
    EXPECT_EQ(OpControls, kDefaultControls);
    // A second start reads back exactly what the first wrote.
    SetUnusualOptions();
    LoadOptions();
    EXPECT_EQ(FormatOptionsFile(), kFirstStartFile);
}

// An empty file (a full disk, an editor) is no set of zeros: every option takes the value a
// missing file is written with, and that is what a later save writes back.
TEST_F(OptionsStore, AnEmptyFileReadsAsTheValuesAMissingOneIsWrittenWith) {
    dir_.Write("user/Settings/Options.ini", "");
    SetUnusualOptions();
    LoadOptions();
    EXPECT_EQ(FormatOptionsFile(), kFirstStartFile);
}

TEST_F(OptionsStore, SavingThenLoadingTheFileRoundTrips) {
    SetUnusualOptions();
    gJoyCount = 1; // the joystick codes stay as they are
    SaveOptions();
    const std::string saved = OptionsFile();
    ResetOptions();
    LoadOptions();
    EXPECT_EQ(FormatOptionsFile(), saved);
    EXPECT_EQ(OpVolumeMusic, 0.7f);
    EXPECT_NE(saved.find("\r\n0.699999988\r\n"), std::string::npos) << saved;
}

TEST_F(OptionsStore, LinesReadAsTheirLeadingNumberAndDamageIsMended) {
    const std::string controls = "37\r\n39\r\n38\r\n40\r\n27\r\n32\r\n160\r\n";
    struct Case {
        const char *what;
        std::string file;
        int laps;
        int difficulty;
        float volumeFX;
        float volumeMusic;
        std::array<int, 7> controls;
    };
    const std::array<int, 7> defaults = kDefaultControls;
    const Case cases[] = {
        {"a volume written as 0.699999988 is 0.7", "8\n3\n0.699999988\n0.5\n2\n1\n1\n1\n1\n1\n1\n1\n" + controls, 8, 2,
         0.7f, 0.5f, defaults},
        {"1.0 on an integer line is 1, CR dropped",
         "1.0\r\n3\r\n1\r\n1\r\n3.9\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n" + controls, 1, 3, 1.0f, 1.0f, defaults},
        {"no digits read 0, an empty line its default", "abc\n3\nabc\n  -0.25e1x\n\n1\n1\n1\n1\n1\n1\n1\n" + controls,
         0, 1, 0.0f, 0.0f, defaults},
        {"an empty file: every option its default", "", 5, 1, 1.0f, 1.0f, defaults},
        {"blank lines: their defaults", "\r\n \r\n\t\r\n\r\n\r\n", 5, 1, 1.0f, 1.0f, defaults},
        {"a short file: the rest their defaults", "7\n3\n0.5\n", 7, 1, 0.5f, 1.0f, defaults},
        {"blanks and a sign before the number", "  +12\n3\n\t0.5\n+0.25\n -2\n1\n1\n1\n1\n1\n1\n1\n" + controls, 12, -2,
         0.5f, 0.25f, defaults},
        {"twelve lines: the controls take their defaults", "3\n3\n1\n1\n4\n1\n1\n1\n0\n1\n1\n1\n", 3, 4, 1.0f, 1.0f,
         defaults},
        {"a volume that is no finite number is silent", "5\n3\nnan\ninf\n1\n1\n1\n1\n1\n1\n1\n1\n" + controls, 5, 1,
         0.0f, 0.0f, defaults},
        {"codes no input produces fall back one by one",
         "5\n3\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n300\n-50\n87\n0\n-106\n\n-32\n",
         5,
         1,
         1.0f,
         1.0f,
         {37, 39, 87, 40, 27, 32, -32}},
        {"Shift, Control, Alt and backslash as earlier builds stored them are the left keys and 226; Pause "
         "and Caps Lock their action's default",
         "5\n3\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n16\n17\n18\n220\n19\n20\n16\n",
         5,
         1,
         1.0f,
         1.0f,
         {160, 162, 164, 226, 27, 32, 160}},
        {"lines past the nineteenth are ignored", "5\n3\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n" + controls + "99\n99\n", 5, 1,
         1.0f, 1.0f, defaults},
    };
    gJoyCount = 1; // keep joystick codes, so the per-code checks show
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetOptions();
        ParseOptionsFile(c.file);
        EXPECT_EQ(OpLaps, c.laps);
        EXPECT_EQ(OpDifficulty, c.difficulty);
        EXPECT_EQ(OpVolumeFX, c.volumeFX);
        EXPECT_EQ(OpVolumeMusic, c.volumeMusic);
        EXPECT_EQ(OpControls, c.controls);
    }
}

TEST_F(OptionsStore, WithoutAJoystickAJoystickBindingSendsAllSevenBackToTheKeyboard) {
    const std::string file =
        "5\r\n3\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n87\r\n83\r\n-3\r\n40\r\n27\r\n"
        "32\r\n160\r\n";
    dir_.Write("user/Settings/Options.ini", file);
    LoadOptions();
    EXPECT_EQ(OpControls, kDefaultControls);
    EXPECT_EQ(OptionsFile(), file) << "the store keeps the joystick binding until the next save";

    gJoyCount = 1;
    LoadOptions();
    EXPECT_EQ(OpControls, (std::array<int, 7>{87, 83, -3, 40, 27, 32, 160}));
}

TEST_F(OptionsStore, RaceValuesOutOfRangeAreKeptAndOnlyTheLapsReadChecked) {
    dir_.Write("user/Settings/Options.ini", "0\n-3\n1\n1\n9\n1\n1\n1\n1\n1\n1\n1\n");
    LoadOptions();
    EXPECT_EQ(OpLaps, 0);
    EXPECT_EQ(OpView, -3);
    EXPECT_EQ(OpDifficulty, 9);
    EXPECT_EQ(RaceLapsOption(), 1);
    EXPECT_EQ(CurrentCarOptions().difficulty, 9) << "the race reads it as it stands";
}

// A file-size limit makes writes fail part-way, for root as for anyone else.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST_F(OptionsStore, AWriteThatFailsPartWayKeepsTheOldFile) {
    dir_.Write("user/Settings/Options.ini", kFirstStartFile);
    SetUnusualOptions();
    {
        FileSizeLimit limit(40);
        SaveOptions();
    }
    EXPECT_EQ(OptionsFile(), kFirstStartFile);
    EXPECT_NE(TakeLog().find("Could not open options file"), std::string::npos);
}

template <typename Base> class CareerOptionsOn : public OptionsStoreOn<Base> {
protected:
    void SetUp() override {
        OptionsStoreOn<Base>::SetUp();
        this->OpenEmpty("career.db");
        db.Execute(kCreateOptionsTable);
        db.Execute("INSERT INTO options VALUES (1, 2, 5, 3, 1.0, 1.0, 37, 39, 38, 40, 27, 32, 1, 1, 1, 1, 1, 'v9', "
                   "160, 1, 1)");
        db.Execute("INSERT INTO options VALUES (2, 2, 5, 3, 1.0, 1.0, 37, 39, 38, 40, 27, 32, 1, 1, 1, 1, 1, 'v9', "
                   "160, 1, 1)");
        gQuickRace = 0;
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view item, std::string_view,
                                            std::string_view, std::string_view, int) {
            told.push_back(std::string(key) + " " + std::string(item));
            return 1;
        };
    }
    static std::string Row(int id) {
        const std::vector<std::string> row = careertest::CareerTestOn<Base>::Column(
            "SELECT id || ',' || difficulty || ',' || laps || ',' || view || ',' || volfx || ',' || volmusic || ',' || "
            "keyleft || ',' || keyright || ',' || keyup || ',' || keydown || ',' || keypause || ',' || keyinfo || ',' "
            "|| radio || ',' || map || ',' || fuel || ',' || damage || ',' || tyres || ',' || version || ',' || "
            "keykers || ',' || speedo || ',' || kers FROM options WHERE id = " +
            std::to_string(id));
        return row.empty() ? "<none>" : row.front();
    }
    // The message boxes shown, each as its key and item.
    std::vector<std::string> told;
};

using CareerOptions = CareerOptionsOn<::testing::Test>;

TEST_F(CareerOptions, ARowRoundTripsAndOnlyRowOnesColumnsChange) {
    const std::string second = Row(2);
    SetUnusualOptions();
    gJoyCount = 1;
    SaveOptions();
    EXPECT_EQ(Row(1), "1,4,17,5,0.300000012,0.699999988,87,83,-3,-101,13,73,0,0,0,0,0,v9,75,0,0");
    EXPECT_EQ(Row(2), second);
    EXPECT_EQ(db.TransactionDepth(), 0);

    ResetOptions();
    LoadOptions();
    SaveOptions();
    EXPECT_EQ(Row(1), "1,4,17,5,0.300000012,0.699999988,87,83,-3,-101,13,73,0,0,0,0,0,v9,75,0,0");
    EXPECT_EQ(OpVolumeFX, 0.3f);
    EXPECT_EQ(OpControls, (std::array<int, 7>{87, 83, -3, -101, 13, 73, 75}));
    EXPECT_EQ(dir_.Read("user/Settings/Options.ini"), std::nullopt) << "a career never touches the options file";
}

TEST_F(CareerOptions, AFailingSaveLeavesTheWholeRowAsItWas) {
    const std::string first = Row(1);
    db.Execute("CREATE TRIGGER no_keys BEFORE UPDATE OF keyup ON options BEGIN SELECT RAISE(ABORT, 'locked'); END");
    SetUnusualOptions();
    SaveOptions();
    EXPECT_EQ(Row(1), first);
    EXPECT_EQ(db.TransactionDepth(), 0);
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED options: constraint failed"});
}

// Another program (a second copy of the game, a backup tool) writes the career's save while the
// options screen is opened and confirmed: the screen shows the options the game holds, not the
// zeros the refused reads answer, the confirmed set is refused whole and told once, and once the
// lock is gone the file still holds the player's options and the next save stores the game's.
TEST_F(CareerOptions, UnderAnotherProgramsWriteLockTheGameKeepsItsOptionsAndTheFileThePlayers) {
    SetUnusualOptions();
    gJoyCount = 1;
    SaveOptions();
    const std::string players = Row(1);
    const std::string held = FormatOptionsFile();
    int titleShown = 0;
    GetCareerHooks().updateProgressTitle = [&titleShown] { return ++titleShown; };
    careertest::SaveReader writer(db.Path(), kvtest::SaveLock::kWrite);
    ASSERT_TRUE(writer.Held());

    const auto start = std::chrono::steady_clock::now();
    LoadOptions();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0) << "one wait for the lock, not one a column";
    EXPECT_EQ(FormatOptionsFile(), held);

    OpLaps = 9; // the player's change, confirmed while the lock is still held
    SaveOptions();
    EXPECT_EQ(told, std::vector<std::string>{"CMESSAGE_SEASONNOTSTORED options: database is locked"});
    EXPECT_EQ(titleShown, 0) << "the title bar keeps the cash it shows";
    EXPECT_EQ(db.TransactionDepth(), 0);
    writer.Release();
    EXPECT_EQ(Row(1), players);

    told.clear();
    SaveOptions();
    EXPECT_EQ(Row(1), "1,4,9,5,0.300000012,0.699999988,87,83,-3,-101,13,73,0,0,0,0,0,v9,75,0,0");
    EXPECT_TRUE(told.empty());
}

// The options screen over a career while another program holds its save, from before the screen
// opens or only after it. Cancel gives back what the screen opened with, without a wait for the
// save. An OK the save refuses is told once and leaves the game on the options the save holds,
// with the screen still open on them: the player sees which changes were not kept.
class CareerOptionsScreen : public CareerOptionsOn<kvtest::ShippedSkinTest> {};

TEST_F(CareerOptionsScreen, UnderAnotherProgramsLockCancelAndARefusedOkLeaveTheGameOnTheSavesOptions) {
    SetUnusualOptions();
    gJoyCount = 1;
    SaveOptions();
    const std::string players = Row(1);
    const std::string held = FormatOptionsFile();
    struct Case {
        const char *what;
        bool lockedAtOpen;
        int (*press)();
        bool staysOpen;
        int waits; // at the press: each one a player would sit through
        std::vector<std::string> told;
    };
    const std::vector<std::string> refused = {"CMESSAGE_SEASONNOTSTORED options: database is locked"};
    const Case cases[] = {
        {"Cancel, locked after opening", false, OptionsCancel, false, 0, {}},
        {"Cancel, locked before opening", true, OptionsCancel, false, 0, {}},
        {"OK, locked after opening", false, OptionsProceed, true, 1, refused},
        {"OK, locked before opening", true, OptionsProceed, true, 1, refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoadOptions(); // the save's options, as loading the career left them
        told.clear();
        zel_SetScreen("screen_home");
        const kvtest::GivenUpWaits waits(db.Handle(), TDatabase::kSaveBusyTimeoutMs);
        std::optional<careertest::SaveReader> writer;
        if (c.lockedAtOpen) {
            writer.emplace(db.Path(), kvtest::SaveLock::kWrite);
        }
        SetUpScreen_Options();
        if (!writer) {
            writer.emplace(db.Path(), kvtest::SaveLock::kWrite);
        }
        ASSERT_TRUE(writer->Held());
        // The player's changes, each as the pump's row for its gadget makes it.
        sld_Options_Laps->SetValue(30);
        OptionsSlid(sld_Options_Laps, OpLaps);
        sld_Options_SoundFX->SetValue(9);
        OptionsVolumeSlid(sld_Options_SoundFX, OpVolumeFX);
        OptionsChooseDifficulty(1);
        ASSERT_EQ(audio::ChannelVolume(chn_FX), 0.9f);

        const int waitsBefore = waits.Count();
        c.press();
        EXPECT_EQ(waits.Count() - waitsBefore, c.waits);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(FormatOptionsFile(), held) << "the game plays with the options the save holds";
        EXPECT_EQ(audio::ChannelVolume(chn_FX), 0.3f);
        EXPECT_EQ(zel_ScreenName(), c.staysOpen ? "screen_options" : "screen_home");
        if (c.staysOpen) {
            EXPECT_EQ(sld_Options_Laps->GetValue(), 17);
            EXPECT_EQ(lbl_Options_Laps->GetText(), "17");
            EXPECT_EQ(sld_Options_SoundFX->GetValue(), 3);
            EXPECT_EQ(lbl_Options_SoundFX->GetText(), "30%");
            EXPECT_EQ(btn_Options_Extreme->gAlpha, 1.0f);
            EXPECT_EQ(btn_Options_Easy->gAlpha, 0.5f);
        }
        writer->Release();
        EXPECT_EQ(Row(1), players);
    }
}

TEST_F(CareerOptions, BindingsStoredOnTheGenericModifiersReadAsTheLeftKeys) {
    db.Execute("UPDATE options SET keyleft = 16, keyright = 17, keyup = 18, keydown = 220, keypause = 19, "
               "keyinfo = 20, keykers = 16 WHERE id = 1");
    LoadOptions();
    EXPECT_EQ(OpControls, (std::array<int, 7>{160, 162, 164, 226, 27, 32, 160}));
}

TEST_F(CareerOptions, AMissingRowGivesDrivableControls) {
    db.Execute("DELETE FROM options");
    SetUnusualOptions();
    LoadOptions();
    EXPECT_EQ(OpControls, kDefaultControls);
    EXPECT_EQ(OpLaps, 0);
    EXPECT_EQ(RaceLapsOption(), 1);
}

} // namespace
