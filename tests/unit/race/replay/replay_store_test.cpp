// Saving the replay being watched under a typed name, with its questions and its report, and
// the online save's time-stamped name and two-second guard.
#include "race/replay/replay_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/career_hooks.h"
#include "career/driver.h"
#include "config/display.h"
#include "config/folders.h"
#include "locale/locale.h"
#include "race/race_order.h"
#include "race/replay/recording.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_hooks.h"
#include "race/replay/replay_session.h"
#include "support/temp_folder.h"
#include "track/track_hooks.h"
#include "unit/race/race_fixture.h"

namespace {

// One recorded call of the message hook. fieldWhenAsked is what the text field held at the moment
// of the call, before the scripted player types, so it shows what the saving code had put there.
struct Asked {
    std::string key;
    std::string item;
    std::string yes;
    std::string no;
    int textField = 0;
    std::string fieldWhenAsked;

    // Lets a test compare a whole question in one expectation, so a wrong button label or flag
    // fails it as surely as a wrong key.
    bool operator==(const Asked &) const = default;
};

// Plays the part of the player: the hooks answer from typed, nameAnswer and overwriteAnswer and
// log each question in asked. The lambdas capture the fixture, so TearDown has to reset the hooks
// before the fixture is gone.
class ReplayStore : public racetest::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        ResetReplayHooks();
        ResetCareerHooks();
        ResetTrackHooks();
        replay::ResetReplayStoreState();
        // Both globals are overwritten next; TearDown puts them back from here in the same order,
        // so tests that run later find them unchanged.
        saved_ = {gSaveloc, gModLoc};
        // The trailing slash is needed because paths are formed by plain appending, as in gSaveloc
        // + "Mods/Rally/".
        gSaveloc = files.Root() + "/";
        gModLoc.clear();
        files.MakeDir("Replays");
        ReplayHooks &hooks = GetReplayHooks();
        // This hook and the next share one string, so the text set by the saving code, or typed by
        // the scripted player, is what it reads back.
        hooks.setMessageBoxText = [this](const std::string &text) { field = text; };
        hooks.messageBoxText = [this] { return field; };
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view item, std::string_view yes,
                                            std::string_view no, std::string_view, int textField) {
            // The call is logged before typed goes into the field; in the other order
            // fieldWhenAsked would hold the answer instead of the emptied field.
            asked.push_back({std::string(key), std::string(item), std::string(yes), std::string(no), textField, field});
            if (key == "CMESSAGE_REPLAYFILENAME") {
                field = typed;
                return nameAnswer;
            }
            // The overwrite question has an answer of its own. Other messages, such as the success
            // report, simply get 1.
            return key == "CMESSAGE_OVERWRITE" ? overwriteAnswer : 1;
        };
        // Two recorded cars on "Track_3".
        for (int id : {4, 9}) {
            TCar &car = AddCar(id == 9 ? 1 : 0, static_cast<float>(id), 0.0f);
            car.mydriver->id = id;
            car.mydriver->name = "Driver " + std::to_string(id);
        }
        GetCarHooks().compare = [](const TCar &a, const TCar &b) { return CompareCars(a, b); };
        track->name = "Track_3";
        // Five steps give each car five frames, the number the read-back test expects.
        for (int step = 0; step < 5; ++step) {
            replay::RecordAllCars();
        }
    }
    void TearDown() override {
        gSaveloc = saved_[0];
        gModLoc = saved_[1];
        ResetReplayHooks();
        ResetCareerHooks();
        ResetTrackHooks();
        replay::ResetReplayStoreState();
        RaceTest::TearDown();
    }
    std::vector<std::string> ReplayFiles() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(files.Path("Replays"))) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so the names are sorted before they are compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Asked &a : asked) {
            keys.push_back(a.key);
        }
        return keys;
    }

    kvtest::TempFolder files;
    // Starts with some text, so that a save which forgets to empty the field fails already on the
    // first question.
    std::string field = "left over";
    std::string typed;
    int nameAnswer = 1;
    int overwriteAnswer = 1;
    std::vector<Asked> asked;

private:
    std::array<std::string, 2> saved_;
};

// Answer 0 to the name question ends the save with neither a file nor a report. Otherwise the
// typed text is cleaned first: "../Best: lap/1" loses its dots, slashes and colon and is saved as
// "Best lap1.rep", inside the Replays folder.
TEST_F(ReplayStore, TheNameQuestionStartsEmptyAndItsNameIsCleaned) {
    struct Case {
        const char *typed;
        int answer;
        std::vector<std::string> files;
        std::vector<std::string> keys;
    } cases[] = {
        {"Monza", 0, {}, {"CMESSAGE_REPLAYFILENAME"}},
        {"", 1, {"Replay.rep"}, {"CMESSAGE_REPLAYFILENAME", "CMESSAGE_SAVESUCCESS"}},
        {".", 1, {"Replay.rep"}, {"CMESSAGE_REPLAYFILENAME", "CMESSAGE_SAVESUCCESS"}},
        {"../Best: lap/1", 1, {"Best lap1.rep"}, {"CMESSAGE_REPLAYFILENAME", "CMESSAGE_SAVESUCCESS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Files of the previous case must go, since the whole folder listing is compared and a
        // leftover "Replay.rep" would also bring up the overwrite question.
        std::filesystem::remove_all(files.Path("Replays"));
        files.MakeDir("Replays");
        asked.clear();
        typed = c.typed;
        nameAnswer = c.answer;
        EXPECT_EQ(replay::SaveReplay(), 0);
        EXPECT_EQ(ReplayFiles(), c.files);
        EXPECT_EQ(Keys(), c.keys);
        ASSERT_FALSE(asked.empty());
        // From the second case on the field still holds the text typed before, such as "Monza", so
        // this also shows that each save empties it anew.
        EXPECT_EQ(asked[0],
                  (Asked{"CMESSAGE_REPLAYFILENAME", "", GetLocaleText("Save"), GetLocaleText("Cancel"), 1, ""}))
            << "two buttons, Save and Cancel, and the text field emptied first";
    }
    // What was written is the session being watched.
    const std::optional<replay::ReplayData> back = replay::ReadReplayFile(files.Path("Replays/Best lap1.rep"));
    ASSERT_TRUE(back);
    // The last case of the loop wrote this file and the cars have not changed since, so a new
    // capture must equal it.
    EXPECT_EQ(*back, replay::CaptureSession());
    EXPECT_EQ(back->cars.size(), 2u);
    EXPECT_EQ(back->cars[0].frames.size(), 5u);
}

// The existing name is compared letter by letter. The third case expects "replay.rep" and
// "Replay.rep" side by side, so it needs a file system that tells upper from lower case.
TEST_F(ReplayStore, AnExistingReplayOfExactlyThatNameIsReplacedOnlyOnYes) {
    struct Case {
        const char *what;
        const char *existing;
        const char *typed;
        int answer;
        bool asks;
        bool replaced;
    } cases[] = {
        {"yes replaces it", "Replay.rep", "", 1, true, true},
        {"no keeps it and writes nothing", "Replay.rep", "", 0, true, false},
        {"a name differing in case is another replay", "replay.rep", "Replay", 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(files.Path("Replays"));
        files.Write(std::string("Replays/") + c.existing, "old");
        asked.clear();
        typed = c.typed;
        overwriteAnswer = c.answer;
        replay::SaveReplay();
        const std::vector<std::string> keys = Keys();
        // Searches the log instead of counting messages, because the number of questions differs
        // between the cases.
        const bool askedToReplace = std::find(keys.begin(), keys.end(), "CMESSAGE_OVERWRITE") != keys.end();
        EXPECT_EQ(askedToReplace, c.asks);
        if (c.asks) {
            // The question shows the name without its extension. Its field text is empty only
            // because both asking cases type nothing.
            EXPECT_EQ(asked[1],
                      (Asked{"CMESSAGE_OVERWRITE", "Replay", GetLocaleText("Yes"), GetLocaleText("No"), 0, ""}));
        }
        EXPECT_EQ(files.Read(std::string("Replays/") + c.existing) != "old", c.replaced);
        // Existence alone proves nothing here: after a refusal the file is still there with the
        // content "old".
        const bool written =
            std::filesystem::exists(files.Path("Replays/Replay.rep")) && files.Read("Replays/Replay.rep") != "old";
        // The third case has answer 0 and still writes, because without a question that answer is
        // not used.
        EXPECT_EQ(written, c.answer == 1 || !c.asks);
        // A refusal ends the save, so the question stays the last message and no report follows
        // it.
        EXPECT_EQ(Keys().back(), c.asks && c.answer == 0 ? "CMESSAGE_OVERWRITE" : "CMESSAGE_SAVESUCCESS");
    }
}

// The mod's name is the last folder of gModLoc, here "Rally". It is joined to the name before the
// look for an existing file; otherwise "Replay (Rally).rep" would be replaced without a question.
TEST_F(ReplayStore, AChosenModNamesItsReplaysAndTheOverwriteQuestionSeesThatName) {
    gModLoc = gSaveloc + "Mods/Rally/";
    files.Write("Replays/Replay (Rally).rep", "old");
    typed = "";
    overwriteAnswer = 1;
    replay::SaveReplay();
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{"CMESSAGE_REPLAYFILENAME", "CMESSAGE_OVERWRITE", "CMESSAGE_SAVESUCCESS"}));
    EXPECT_EQ(asked[1].item, "Replay (Rally)");
    EXPECT_EQ(ReplayFiles(), (std::vector<std::string>{"Replay (Rally).rep"}));
}

TEST_F(ReplayStore, AReplayThatCouldNotBeWrittenIsReportedAsFailed) {
    std::filesystem::remove_all(files.Path("Replays"));
    // A plain file takes the folder's name, so nothing can be created below it and the write has
    // to fail.
    files.Write("Replays", "a file where the folder should be");
    typed = "Monza";
    replay::SaveReplay();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"CMESSAGE_REPLAYFILENAME", "CMESSAGE_SAVEFAILED"}));
}

// The cases use the counting of std::tm, where months start at 0, so 2 is March. The year 999
// shows the padding to four digits.
TEST(OnlineReplayName, IsTheDateAndTimeWithDashes) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char *name;
    } cases[] = {
        {2026, 2, 5, 21, 7, 45, "Online_05-Mar-2026_21-07-45"},
        {999, 11, 31, 0, 0, 9, "Online_31-Dec-0999_00-00-09"},
        {2027, 0, 1, 23, 59, 59, "Online_01-Jan-2027_23-59-59"},
    };
    for (const Case &c : cases) {
        // The braces zero the members not set below, such as the weekday, which would otherwise be
        // indeterminate.
        std::tm local{};
        // tm_year counts from 1900: 2026 is stored as 126 and 999 as -901.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(replay::OnlineReplayName(local), c.name);
    }
}

// A save is accepted once 2000 ms have passed since the last accepted one. After 5000, a press at
// 6500 is 1500 late and ignored, 7000 is exactly 2000 and counts, 8999 is one short, and 9000
// counts again. The press at 1500 is ignored although nothing has been saved yet.
TEST_F(ReplayStore, OnlineAtMostOneSavePerTwoSecondsOfGameTimeEachWithItsNotice) {
    int clock = 0;
    // The hook refers to the local variable, so assigning to clock moves the game time.
    GetTrackHooks().gameClock = [&clock] { return clock; };
    struct Notice {
        int x, y, ms, font, centre;
        std::string text;
        bool operator==(const Notice &) const = default;
    };
    std::vector<Notice> notices;
    GetCareerHooks().screenMessage = [&notices](int x, int y, std::string_view text, gfx::ImageRef picture, int ms,
                                                int font, int centre) {
        EXPECT_FALSE(picture);
        notices.push_back({x, y, ms, font, centre, std::string(text)});
        return 0;
    };
    // An odd width shows the rounding: 1025 / 2 is 512 in whole numbers. The notice stands 100
    // above the bottom edge, 768 - 100 = 668.
    screenW = 1025;
    screenH = 768;
    struct Press {
        int at;
        size_t notices;
    } presses[] = {{1500, 0}, {5000, 1}, {6500, 1}, {7000, 2}, {8999, 2}, {9000, 3}};
    for (const Press &p : presses) {
        SCOPED_TRACE(p.at);
        clock = p.at;
        replay::SaveReplayOnline();
        EXPECT_EQ(notices.size(), p.notices);
    }
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0], (Notice{512, 668, 1000, 1, 1, GetLocaleText("replay_Save")}));
    EXPECT_TRUE(asked.empty()) << "no question while racing online";
    // Names are only as fine as one second, so quick saves can share a file. The test therefore
    // asks for at least one file and not for three.
    const std::vector<std::string> written = ReplayFiles();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written[0].rfind("Online_", 0), 0u);
    EXPECT_TRUE(replay::ReadReplayFile(files.Path("Replays/" + written[0])));

    // A file that cannot be written is silent, and still counts as the latest request.
    std::filesystem::remove_all(files.Path("Replays"));
    clock = 20000;
    replay::SaveReplayOnline();
    EXPECT_EQ(notices.size(), 3u);
    // The time is taken even though the write failed, so the two-second wait runs from the failed
    // attempt too.
    EXPECT_EQ(lastOnlineReplaySave, 20000);
}

} // namespace
