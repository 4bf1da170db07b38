// The start screen's replay list on the shipped skin: which files it lists, the panel's button,
// deleting a replay behind its question, and loading one whose track is missing.
#include "frontend/replay_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "car/car.h"
#include "career/driver.h"
#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/event_dispatch.h"
#include "frontend/front_gadgets.h"
#include "frontend/quick_race.h"
#include "frontend/start_screen.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/printable_text.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_store.h"
#include "skin_fixture.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

// Runs the replay panel against real files in a temporary user folder. A test writes files into
// Replays, has the table rebuilt, then calls a panel function directly or queues a gadget event
// for CheckZelInput to act on. A message box is answered from onFrame, so the answer must be armed
// before the call that opens the box. The derived fixture adds a track, car state and hooks, which
// let a load run up to the race loop and count its steps. gSaveloc and the hooks are shared
// globals, so they are set anew for each test.
class ReplayList : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        // Saved after the base set-up and put back before the base tear-down, so the base fixture
        // meets its own value at both ends.
        savedSaveloc_ = gSaveloc;
        gSaveloc = files.Root() + "/";
        files.MakeDir("Replays");
    }
    void TearDown() override {
        gSaveloc = savedSaveloc_;
        ShippedSkinTest::TearDown();
    }
    // Reads column 0 in the table's own order, so a comparison with this vector checks the sorting
    // as well as the names.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < tbl_LoadReplay->CountItems(); ++row) {
            rows.push_back(tbl_LoadReplay->GetText(row, 0));
        }
        return rows;
    }
    // The message box's text while it is up, and the key that answers it.
    void AnswerWith(int key) {
        // The text is read before the key is pressed, because the key closes the box. The lambda
        // stays installed until another replaces it, and it copies the key since it outlives this
        // call.
        onFrame = [this, key](int) {
            question = lbl_MessageBox_Description->GetText();
            input::TestFeed().KeyPress(key);
        };
    }

    kvtest::TempFolder files;
    // Keeps the last text seen until a test clears it. Without clearing, an old question could
    // pass for a new one.
    std::string question;

private:
    std::string savedSaveloc_;
};

TEST_F(ReplayList, ListsEveryFileEndingInLowerCaseRepAndSelectsTheFirst) {
    // Written out of order, so that a, b in the table shows sorting. c.REP fails on its case and
    // e.rep.bak on its ending.
    for (const char *name : {"b.rep", "a.rep", "c.REP", "notes.txt", "e.rep.bak"}) {
        files.Write(std::string("Replays/") + name, "x");
    }
    // This name passes the test on the ending, so only a look at the kind of entry can keep it
    // out.
    files.MakeDir("Replays/d.rep");
    UpdateReplayTable();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"})) << "a folder is no replay";
    EXPECT_EQ(tbl_LoadReplay->SelectedItem(), 0);
    EXPECT_EQ(SelectedReplayName(), "a");

    // An empty folder: no row, none selected; Delete asks nothing and Load has no name.
    std::filesystem::remove_all(files.Path("Replays"));
    files.MakeDir("Replays");
    UpdateReplayTable();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(tbl_LoadReplay->SelectedItem(), -1);
    EXPECT_EQ(SelectedReplayName(), "");
    ButtonDeleteReplay();
    EXPECT_EQ(frames, 0) << "no question without a row";
}

TEST_F(ReplayList, TheReplaysButtonRebuildsTheListAtEachClickAndShowsOrHidesThePanel) {
    // Starts with the other side panel up, so that the click has something to hide.
    pan_LoadGame->Show();
    pan_LoadReplay->Hide();
    files.Write("Replays/First.rep", "x");
    // Queueing the event and letting CheckZelInput take it covers the way from the button to its
    // function, which a direct call would skip.
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadReplay, 0, 0, 0);
    CheckZelInput();
    EXPECT_EQ(pan_LoadReplay->gHidden, 0);
    EXPECT_EQ(pan_LoadGame->gHidden, 1) << "one side panel at a time";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"First"}));

    files.Write("Replays/Second.rep", "x");
    // A click waiting when the list changes is dropped, not acted on.
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadReplay_Delete, 0, 0, 0);
    // The second click hides the panel and still reads the folder again: Second turns up in the
    // rows although the panel is no longer shown.
    ButtonLoadReplayPanel();
    EXPECT_EQ(pan_LoadReplay->gHidden, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"First", "Second"}));
    // Empties the queue until zel_PollEvent returns 0. The Delete click queued above would be met
    // here if the rebuild had left it.
    while (zel_PollEvent() != 0) {
        EXPECT_NE(zel_EventID(), EVENT_GADGETSELECT) << "only the panels' own hide and show remain";
    }
    EXPECT_EQ(frames, 0);
}

TEST_F(ReplayList, DeleteAsksByNameRemovesOnYesAndSelectsTheFirstRowAgain) {
    for (const char *name : {"a.rep", "b.rep", "c.rep"}) {
        files.Write(std::string("Replays/") + name, "x");
    }
    UpdateReplayTable();
    // Row 2 is the last of three. Once it is gone its neighbour would be row 1, so a selection of
    // 0 tells the two possible rules apart.
    tbl_LoadReplay->SelectItem(2);
    AnswerWith(VKEY_ESCAPE);
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadReplay_Delete, 0, 0, 0);
    CheckZelInput();
    EXPECT_EQ(question, "Delete \"c\"? This cannot be undone.");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"})) << "No keeps it";

    AnswerWith(VKEY_RETURN);
    // No row is selected again after the No, so this also relies on the refused question having
    // left the selection on c.
    ButtonDeleteReplay();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(std::filesystem::exists(files.Path("Replays/c.rep")));
    EXPECT_EQ(tbl_LoadReplay->SelectedItem(), 0) << "the first row, not the neighbour";
}

class LoadReplayTest : public ReplayList {
protected:
    void SetUp() override {
        ReplayList::SetUp();
        ResetCarState();
        track = TTrack::CreateWithTileSet(nullptr);
        // Sends the track code's messages to the real message box, where AnswerWith can read and
        // answer them. The parameters the hook does not carry are filled with empty texts and 0.
        GetTrackHooks().doMessage = [](const std::string &key, int kind, const std::string &item) {
            return DoMessage(key, kind, item, "", "", "", 0);
        };
        GetSessionHooks().setUpStartScreen = [] { return SetUpScreen_Start(); };
        // The race loop hands the GUI's events over once a step: the first ends the replay.
        GetSessionHooks().frontEndEvents = [this] {
            ++races;
            return true;
        };
        // The panel is shown by hand so that its state tells later what happened: hidden means the
        // start screen was set up again, still shown means the load stopped before that.
        zel_SetScreen(std::string("screen_start"));
        pan_LoadReplay->Show();
    }
    void TearDown() override {
        ResetTrackHooks();
        ResetCarState();
        gLoadedReplay = 0;
        ReplayList::TearDown();
    }
    // Writes a well-formed replay of one car with two equal frames, whose id 3 matches the car's.
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void WriteReplayOn(const std::string &file, const std::string &trackName) {
        replay::ReplayData data;
        data.trackName = trackName;
        TReplayFrame frame;
        frame.id = 3;
        data.cars.push_back({"Ann", 3, 1, 2, 0, {frame, frame}});
        ASSERT_TRUE(replay::WriteReplayFile(files.Path("Replays/" + file), data));
    }
    int races = 0;
};

TEST_F(LoadReplayTest, AMissingTrackIsSaidAndTheStartScreenShowsAgain) {
    struct Case {
        const char *what;
        const char *trackName;
        const char *message;
    } cases[] = {
        {"no such track", "Nowhere", "The track \"Nowhere\" cannot be found."},
        {"a name that would leave the tracks' folder", "../Save/QuickRace",
         "The track \"../Save/QuickRace\" cannot be found."},
        // Garbage from a damaged file: only printable characters reach the screen and the log.
        {"control codes and broken bytes",
         "\x01"
         "Bad\xff\x1b[2J\xc3(\x7f",
         "The track \"?Bad??[2J?(?\" cannot be found."},
        {"a name of any length", "", ""},
    };
    const std::string longName(300, 'x');
    // Of the 300 characters the message keeps the first 64 and puts three dots after them.
    const std::string longShown = "The track \"" + std::string(64, 'x') + "...\" cannot be found.";
    sys::SetLogPath(files.Path("replay.log"));
    sys::SetLogging(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool anyLength = std::string(c.trackName).empty();
        WriteReplayOn("Old.rep", anyLength ? longName : c.trackName);
        // Old.rep is rewritten for each case and is the only row, so the rebuild selects it and
        // the Load click needs no choice of row.
        UpdateReplayTable();
        question.clear();
        AnswerWith(VKEY_RETURN);
        zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadReplay_Load, 0, 0, 0);
        CheckZelInput();
        EXPECT_EQ(question, anyLength ? longShown : c.message);
        EXPECT_EQ(races, 0);
        EXPECT_TRUE(TCar::list->empty()) << "the replay's cars let go";
        EXPECT_EQ(track->mode, CMODE_NONE);
        EXPECT_EQ(gLoadedReplay, 0);
        EXPECT_EQ(gQuickRace, 1);
        EXPECT_EQ(zel_ScreenName(), "screen_start");
        EXPECT_EQ(pan_LoadReplay->gHidden, 1) << "the start screen as it first shows";
    }
    const std::string log = sys::LogCapture();
    sys::SetLogging(false);
    // Shows that the log did receive the load, so the loop below is not passing over an empty
    // text.
    EXPECT_NE(log.find("LoadReplay:Old"), std::string::npos);
    // Works whether char is signed or not: a byte such as 0xFF is either negative and fails the
    // lower bound, or 255 and fails the upper one. 0x7F itself is refused.
    for (const char c : log)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "a byte " << int(c) << " in the log";
}

TEST_F(LoadReplayTest, AReplayWithoutAWholeFrameIsRefusedAsDamaged) {
    replay::ReplayData data;
    data.trackName = "Track_1";
    // A car with an empty frame list gives a file that is written whole but has nothing to play.
    data.cars.push_back({"Ann", 3, 1, 2, 0, {}});
    ASSERT_TRUE(replay::WriteReplayFile(files.Path("Replays/Cut.rep"), data));
    // Cut inside the first frame: the header is whole, no frame is.
    std::string body = replay::EncodeReplay(data);
    body.append(TReplayFrame::kRecordSize / 2, '\x03');
    files.Write("Replays/Half.rep", body);
    for (const char *name : {"Cut", "Half"}) {
        SCOPED_TRACE(name);
        question.clear();
        AnswerWith(VKEY_RETURN);
        EXPECT_EQ(LoadReplay(name), 0);
        EXPECT_EQ(question, "The replay \"" + std::string(name) +
                                "\" cannot be played: its file is not a replay the game can read.");
        EXPECT_EQ(races, 0) << "nothing is played";
        // Both no list at all and an empty one count as no cars left behind.
        EXPECT_FALSE(TCar::list && !TCar::list->empty());
        EXPECT_EQ(track->mode, CMODE_NONE);
        EXPECT_EQ(gLoadedReplay, 0);
    }
}

// A damaged replay's values stay within the replay's own counts: no "253th" among three cars,
// no lap beyond any session, no unknown tyre or pedal, no number that is not one.
TEST_F(LoadReplayTest, ValuesOutsideTheReplaysOwnCountsAreMended) {
    replay::ReplayData data;
    data.trackName = "Track_1";
    TReplayFrame sane;
    sane.pos = 2;
    sane.lap = 3;
    sane.tyretype = 1;
    sane.gassing = -1;
    sane.fuel = 40.0f;
    // Copied after the sane values are set, so the two frames differ only in the fields changed
    // below.
    TReplayFrame damaged = sane;
    damaged.pos = 253;
    damaged.lap = 174;
    damaged.tyretype = 9;
    damaged.gassing = 77;
    damaged.fuel = std::numeric_limits<float>::quiet_NaN();
    damaged.x = std::numeric_limits<float>::infinity();
    for (std::uint8_t id : {3, 4, 5}) {
        sane.id = damaged.id = id;
        data.cars.push_back({"Driver", id, id, 1, 0, {sane, damaged}});
    }
    ASSERT_TRUE(replay::WriteReplayFile(files.Path("Replays/Damaged.rep"), data));
    // Calls the reading step alone, so no track is looked up and no message box needs an answer.
    ASSERT_TRUE(replay::LoadReplayCars("Damaged"));
    ASSERT_EQ(TCar::list->size(), 3u);
    for (const TCarRef &car : *TCar::list) {
        ASSERT_EQ(car->l_ReplayFrames->size(), 2u);
        const TReplayFrame &kept = (*car->l_ReplayFrames)[0];
        const TReplayFrame &mended = (*car->l_ReplayFrames)[1];
        EXPECT_EQ(kept.pos, 2);
        EXPECT_EQ(kept.lap, 3);
        EXPECT_EQ(kept.fuel, 40.0f) << "sane values are left as they are";
        // Numbers too high come down to a bound: place 253 to 3, lap 174 to 101, pedal 77 to 1. An
        // unknown tyre type becomes 0, and so do the NaN fuel and the infinite x.
        EXPECT_EQ(mended.pos, 3) << "no place beyond the replay's three cars";
        EXPECT_EQ(mended.lap, 101);
        EXPECT_EQ(mended.tyretype, 0);
        EXPECT_EQ(mended.gassing, 1);
        EXPECT_EQ(mended.fuel, 0.0f);
        EXPECT_EQ(mended.x, 0.0f);
    }
}

// Unlike Delete, which stays silent without a row, Load answers with a message.
TEST_F(LoadReplayTest, WatchWithNoRowChosenAsksToChooseOne) {
    UpdateReplayTable(); // an empty folder: no row
    question.clear();
    AnswerWith(VKEY_RETURN);
    zel_TEvent::Create(EVENT_GADGETSELECT, btn_LoadReplay_Load, 0, 0, 0);
    CheckZelInput();
    EXPECT_EQ(question, "Choose a replay from the list first.");
    EXPECT_EQ(races, 0);
    EXPECT_EQ(pan_LoadReplay->gHidden, 0) << "the list stays";
}

TEST_F(LoadReplayTest, AFileThatCannotBeReadIsSaidAndChangesNothing) {
    // The track name's line is complete, but the data breaks off one byte later.
    files.Write("Replays/Broken.rep", "Track_1\r\n\x05");
    // A broken file, a name with no file and a name with a path in it all end in the same message.
    // The start screen is not set up again, so the panel stays up.
    for (const char *name : {"Broken", "Gone", "../Replays/Broken"}) {
        SCOPED_TRACE(name);
        question.clear();
        AnswerWith(VKEY_RETURN);
        EXPECT_EQ(LoadReplay(name), 0);
        EXPECT_EQ(question, "The replay \"" + std::string(name) +
                                "\" cannot be played: its file is not a replay the game can read.");
        EXPECT_EQ(races, 0);
        EXPECT_FALSE(TCar::list && !TCar::list->empty());
        EXPECT_EQ(gLoadedReplay, 0);
        EXPECT_EQ(pan_LoadReplay->gHidden, 0) << "the list stays";
    }
}

TEST_F(LoadReplayTest, HostileFilesAreLeftOutOfTheListOrRefusedWithAMessageAtOnce) {
    const std::vector<kvtest::HostileFile> hostile = kvtest::MakeHostileFiles(files.Path("Replays"), ".rep");
    WriteReplayOn("Good.rep", "Nowhere");
    const auto start = std::chrono::steady_clock::now();
    UpdateReplayTable();
    std::vector<std::string> listed{"Good"};
    for (const kvtest::HostileFile &file : hostile) {
        if (file.listable)
            listed.push_back(file.stem);
    }
    // The table's order must equal that of std::string's comparison, which goes byte by byte, also
    // for odd names.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(Rows(), listed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (const kvtest::HostileFile &file : hostile) {
        SCOPED_TRACE(file.label);
        question.clear();
        AnswerWith(VKEY_RETURN);
        const auto loadStart = std::chrono::steady_clock::now();
        // Called by stem for the files left out of the list too, so refusing them does not depend
        // on the list. The time limit includes showing and answering the box.
        EXPECT_EQ(LoadReplay(file.stem), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - loadStart, std::chrono::seconds(1));
        // A name from the disk is shown with its unprintable characters replaced.
        EXPECT_EQ(question, "The replay \"" + sys::PrintableText(file.stem) +
                                "\" cannot be played: its file is not a replay the game can read.");
        EXPECT_EQ(races, 0);
        EXPECT_EQ(gLoadedReplay, 0);
    }
    // The game goes on: a good replay in the same folder still loads as far as its track.
    question.clear();
    AnswerWith(VKEY_RETURN);
    // The message about the track is the proof here: it can come up only after the file itself has
    // been read.
    LoadReplay("Good");
    EXPECT_EQ(question, "The track \"Nowhere\" cannot be found.");
}

} // namespace
