// The editor's menu screen: saving under a name, the list of the player's tracks, loading,
// deleting, the background picture and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "career/finances_gadgets.h"
#include "career/season/hub_gadgets.h"
#include "config/folders.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "track/editor_gadgets.h"
#include "track/editor_screen.h"
#include "track/track_hooks.h"
#include "track/track_state.h"
#include "track_fixture.h"
#include "unit/zel/zel_fixture.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

namespace {

// Drives the editor's menu functions the way the menu would, through the global track and the
// global table, text fields and check box they work on. The fixture points the save folder at a
// temporary one and replaces the message hook, so each question or notice is recorded as
// "key:item" and answered with a value the test chooses. A test types a name or selects a row,
// calls an editor function, then looks at the files, the rows, the recorded messages and the
// track.
class EditorScreen : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        // gSaveloc is shared by the whole program, so its value is kept before it is replaced, and
        // TearDown puts it back for the tests that follow.
        savedSave_ = gSaveloc;
        gSaveloc = dir_.Root() + "/";
        dir_.MakeDir("Tracks");
        zel_TPanel *panel = zel_CreatePanel("pan_editor", 0, 0, 400, 300, nullptr);
        tbl_Editor_LoadTrack = zel_CreateTable("tbl_load", 0, 0, 200, "", 200, nullptr, 0, 20, 0, panel);
        txt_Editor_TrackName = zel_CreateTextField("txt_name", "NewTrack", 0, 0, 100, 20, 0, panel);
        txt_Editor_TrackMap = zel_CreateTextField("txt_map", "TrackIm_1.png", 0, 0, 100, 20, 0, panel);
        chk_Editor_TrackMap = zel_CreateCheckBox("chk_map", "", 0, 0, 0, panel);
        track = tracktest::MakeTrack();
        track->editing = 1;
        // The hook captures this fixture, so it must not outlive it: TearDown resets the hooks.
        // The number passed between key and item is ignored.
        GetTrackHooks().doMessage = [this](const std::string &key, int, const std::string &item) {
            asked_.push_back(key + ":" + item);
            return answer_;
        };
    }
    void TearDown() override {
        ResetTrackState();
        gSaveloc = savedSave_;
        ResetTrackHooks();
        ZelTest::TearDown();
    }
    // Reads the first column in the order shown, so a comparison checks the sorting as well as the
    // names.
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        for (int i = 0; i < tbl_Editor_LoadTrack->CountItems(); ++i)
            rows.push_back(tbl_Editor_LoadTrack->GetText(i, 0));
        return rows;
    }
    kvtest::TempFolder dir_;
    std::string savedSave_;
    std::vector<std::string> asked_;
    // 1 agrees and 0 refuses: deleting with 0 leaves the file where it is.
    int answer_ = 1;
};

TEST_F(EditorScreen, SavingDropsOneTrkEndingAndListsOnlyLowerCaseTrkFiles) {
    // Both files are there before the first save, so each later listing has the chance to pick
    // them up and must leave them out.
    dir_.Write("Tracks/Other.TRK", "x");
    dir_.Write("Tracks/notes.txt", "x");
    txt_Editor_TrackName->SetText("Oval.trk");
    EditorSaveTrack();
    EXPECT_EQ(txt_Editor_TrackName->GetText(), "Oval");
    EXPECT_TRUE(dir_.Read("Tracks/Oval.trk"));
    // An empty name is replaced by "Track_0", in the field as well as for the file.
    txt_Editor_TrackName->SetText("");
    EditorSaveTrack();
    EXPECT_EQ(txt_Editor_TrackName->GetText(), "Track_0");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Oval", "Track_0"}));
    EXPECT_EQ(tbl_Editor_LoadTrack->SelectedItem(), 1) << "the highlight on the track just saved";

    // Joined to the Tracks folder, this name would land one level up, so that is where the test
    // looks for a stray file.
    txt_Editor_TrackName->SetText("../Outside");
    EditorSaveTrack();
    EXPECT_FALSE(dir_.Read("Outside.trk"));
    EXPECT_EQ(asked_.back(), "CMESSAGE_TRACKNAMEINVALID:../Outside");
}

TEST_F(EditorScreen, TheListShowsOnlyPlainFilesAndLoadingAHostileOneKeepsTheTrack) {
    // The position 1234 marks this track: if a failed load cleared or replaced the track, the
    // checks in the loop would miss it.
    track->l_waypoints.push_back(TWayPoint::Create(1, 1234, 0));
    txt_Editor_TrackName->SetText("Mine");
    EditorSaveTrack();
    std::vector<std::string> listed{"Mine"};
    for (const kvtest::HostileFile &file : kvtest::MakeHostileFiles(dir_.Path("Tracks"), ".trk"))
        if (file.listable)
            listed.push_back(file.stem);
    std::sort(listed.begin(), listed.end());
    // The hostile files were made after the save had filled the table, so the rows must be read
    // from the folder again.
    UpdateLoadTrackTable();
    EXPECT_EQ(Listed(), listed);
    for (int row = 0; row < tbl_Editor_LoadTrack->CountItems(); ++row) {
        if (tbl_Editor_LoadTrack->GetText(row, 0) == "Mine")
            continue;
        SCOPED_TRACE(tbl_Editor_LoadTrack->GetText(row, 0));
        tbl_Editor_LoadTrack->SelectItem(row);
        // Emptied for each row, so the comparison proves exactly one message, about this file.
        asked_.clear();
        EditorLoadTrack();
        EXPECT_EQ(asked_,
                  std::vector<std::string>{"CMESSAGE_TRACKUNREADABLE:" + tbl_Editor_LoadTrack->GetText(row, 0)});
        EXPECT_EQ(txt_Editor_TrackName->GetText(), "Mine") << "the editor stays on its track";
        ASSERT_EQ(track->l_waypoints.size(), 1u);
        EXPECT_EQ(track->l_waypoints[0]->x, 1234);
    }
}

TEST_F(EditorScreen, LoadingAndDeletingWorkOnTheSelectedRow) {
    track->l_waypoints.push_back(TWayPoint::Create(1, 1234, 0));
    txt_Editor_TrackName->SetText("Mine");
    EditorSaveTrack();
    // Clearing the track first means the point can only come back from the file. No row is
    // selected by hand: saving has already put the highlight on "Mine".
    track->ClearTrack();
    EditorLoadTrack();
    ASSERT_EQ(track->l_waypoints.size(), 1u);
    EXPECT_EQ(track->l_waypoints[0]->x, 1234);
    EXPECT_EQ(track->id, 0);

    answer_ = 0;
    EditorDeleteTrack();
    EXPECT_EQ(asked_.back(), "CMESSAGE_DELETE:Mine");
    EXPECT_TRUE(dir_.Read("Tracks/Mine.trk"));
    answer_ = 1;
    EditorDeleteTrack();
    EXPECT_FALSE(dir_.Read("Tracks/Mine.trk"));
    EXPECT_TRUE(Listed().empty());

    // Emptied because the earlier questions would hide whether this call asks one.
    asked_.clear();
    EditorDeleteTrack(); // nothing selected: nothing asked
    EXPECT_TRUE(asked_.empty());
    EditorLoadTrack(); // no row: the built-in "Track_0"
    EXPECT_EQ(track->name, "Track_0");
    EXPECT_EQ(txt_Editor_TrackName->GetText(), "");
}

TEST_F(EditorScreen, TheHighlightFollowsTheTrackInHandSoDeleteAsksAboutIt) {
    // Saved in alphabetical order, the names take rows 0, 1 and 2, which the picks below count on,
    // and the highlight ends on "Charlie".
    for (const char *name : {"Alpha", "Bravo", "Charlie"}) {
        txt_Editor_TrackName->SetText(name);
        EditorSaveTrack();
    }
    struct Case {
        const char *what;
        int pick;            // the row clicked before loading
        const char *inField; // the name field when the menu opens again
        const char *asked;   // what Delete then asks about
    };
    // Reopening the menu moves the highlight to the row matching the name field. "Delta" matches
    // none, so row 0 stays selected and Delete asks about "Alpha".
    const Case cases[] = {
        {"the loaded track", 1, nullptr, "Bravo"},
        {"the last row loaded", 2, nullptr, "Charlie"},
        {"a new name typed: the row chosen stays", 0, "Delta", "Alpha"},
    };
    for (const Case &c : cases) {
        tbl_Editor_LoadTrack->SelectItem(c.pick);
        EditorLoadTrack();
        // With no name given, the field keeps what loading the row left in it.
        if (c.inField)
            txt_Editor_TrackName->SetText(c.inField);
        // The menu opened again, as Escape from editing does, lists the folder afresh.
        SetUpScreen_Editor();
        EXPECT_EQ(txt_Editor_TrackName->gMode, zel_TTextField::INPUT_MODE) << c.what << ": the name takes keys";
        // Refusing keeps the file, so the next case finds the same three rows.
        answer_ = 0;
        EditorDeleteTrack();
        EXPECT_EQ(asked_.back(), std::string("CMESSAGE_DELETE:") + c.asked) << c.what;
    }
}

TEST_F(EditorScreen, TheMapBoxShowsAPictureFromTheTracksFolderAndLeavingAsksFirst) {
    gfx::Pixmap px(8, 8, 0xFF102030u);
    ASSERT_TRUE(gfx::SavePixmapPNG(px, dir_.Path("Tracks/TrackIm_1.png")));
    chk_Editor_TrackMap->SetState(1);
    EditorMap();
    ASSERT_TRUE(track->img);
    // A name without a file leaves the earlier picture in place; only clearing the box takes it
    // away.
    txt_Editor_TrackMap->SetText("Missing.png");
    EditorMap();
    EXPECT_TRUE(track->img);
    chk_Editor_TrackMap->SetState(0);
    EditorMap();
    EXPECT_FALSE(track->img);

    answer_ = 0;
    EXPECT_EQ(EditorExit(), 0);
    EXPECT_EQ(track->editing, 1);
    answer_ = 1;
    // Set by hand so that the change to CMODE_NONE on leaving can be seen.
    track->mode = CMODE_EDITORMENU;
    EXPECT_EQ(EditorExit(), 1);
    EXPECT_EQ(track->editing, 0);
    EXPECT_EQ(track->mode, CMODE_NONE);
}

// The box outlives a visit of the editor; the track's picture does not, since every start of
// the editor clears the track. The menu it opens on shows the box and the picture agreeing.
TEST_F(EditorScreen, TheMapBoxTickedOnAnEarlierVisitShowsItsPictureOnTheNext) {
    gfx::Pixmap px(8, 8, 0xFF102030u);
    ASSERT_TRUE(gfx::SavePixmapPNG(px, dir_.Path("Tracks/TrackIm_1.png")));
    struct Case {
        const char *what;
        int ticked;
        const char *picture;
        bool shown;
    };
    // The second case ends without a picture, unlike the missing file in the test above, because
    // the track is cleared before the menu opens and no earlier picture is left to keep.
    const Case cases[] = {
        {"ticked", 1, "TrackIm_1.png", true},
        {"ticked, naming no file", 1, "Missing.png", false},
        {"cleared", 0, "TrackIm_1.png", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chk_Editor_TrackMap->SetState(c.ticked);
        txt_Editor_TrackMap->SetText(c.picture);
        EditorMap();
        // The next visit: the editor's start clears the track, picture and all, then opens its menu.
        track->ClearTrack();
        track->img = nullptr;
        // The picture was dropped just before, so one found after this call was loaded by opening
        // the menu.
        SetUpScreen_Editor();
        EXPECT_EQ(chk_Editor_TrackMap->GetState(), c.ticked) << "the player's tick is kept";
        EXPECT_EQ(static_cast<bool>(track->img), c.shown);
    }
    // Checked after the loop, so it covers all the cases, both the direct EditorMap calls and the
    // reopened menus.
    EXPECT_TRUE(asked_.empty()) << "a missing picture is not reported";
}

} // namespace
