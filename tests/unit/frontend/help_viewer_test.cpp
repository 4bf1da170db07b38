// The help viewer on the shipped skin: a page's rows drawn with their pictures, marks and
// underlines as recorded by the drawing backend, and the modal loop answering its buttons,
// Escape and a window closed under it.
#include "frontend/dialogs/help_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/help_page.h"
#include "frontend/dialogs/message_box.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "skin_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

// Puts rows straight into the page and compares the calls the drawing backend recorded. Positions
// are worked out from the real font and the real button pictures, so a change of skin does not
// break the tests as long as the layout rules hold.
class HelpDrawing : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        ResetHelpPageState();
        // Draw does not go through LoadHelp, so the number of rows a page shows must be set here,
        // after the reset.
        THelpPage::pagelength = 10;
        boss_ = gfx::CreateImage(100, 80);
        // Only relationship 1 has a picture; the others give an empty one, which the
        // missing-picture case relies on. The hook holds a pointer to this fixture, so TearDown
        // must remove it before the fixture goes.
        GetDialogHooks().relationshipPicture = [this](int which) { return which == 1 ? boss_ : gfx::ImageRef(); };
        gfx::SetImageFont(zel_GetFont("Medium"));
        h_ = static_cast<int>(gfx::TextHeight("I"));
    }
    void TearDown() override {
        ResetDialogHooks();
        ResetHelpPageState();
        ShippedSkinTest::TearDown();
    }
    // The calls of one drawing of the page.
    std::vector<gfx::RecordedCall> Draw(std::vector<std::string> rows) {
        // The rows skip AddToPage, so they are neither wrapped nor filled up and stand exactly as
        // the test wrote them.
        THelpPage::l_page = std::move(rows);
        // The recorder keeps adding calls, so without this the counts would include earlier
        // drawings.
        Recorder().ClearCalls();
        THelpPage::DrawHelp();
        return Recorder().Calls();
    }
    // Keeps the order of the calls; the tests depend on it, as the black copy of a text or line
    // comes before the white one.
    static std::vector<gfx::RecordedCall> Of(const std::vector<gfx::RecordedCall> &calls,
                                             gfx::RecordedCall::Kind kind) {
        std::vector<gfx::RecordedCall> found;
        for (const gfx::RecordedCall &call : calls) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The current font is shared, so it is chosen again before measuring. The width is cut to
    // whole pixels, and the expected positions are built from that.
    static int Width(const std::string &text) {
        gfx::SetImageFont(zel_GetFont("Medium"));
        return static_cast<int>(gfx::TextWidth(text));
    }

    gfx::ImageRef boss_;
    int h_ = 0;
};

using Kind = gfx::RecordedCall::Kind;

TEST_F(HelpDrawing, ATagPutsItsPictureAtTheRowStartAndTheTextBesideItsMiddle) {
    // Stops the test here if the button or its picture is missing, since the next lines read
    // through both.
    ASSERT_TRUE(btn_NavBar_Home && btn_NavBar_Home->gButtonImage);
    const gfx::ImageRef &home = btn_NavBar_Home->gButtonImage;
    const int pw = gfx::ImageWidth(home);
    const int ph = gfx::ImageHeight(home);
    const auto calls = Draw({"btn_NavBar_Home/Home screen", "next"});
    const auto images = Of(calls, Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, home.get());
    EXPECT_EQ(images[0].x, 10);
    EXPECT_EQ(images[0].y, 10);
    EXPECT_EQ(images[0].state.scaleX, 1.0f);
    const auto texts = Of(calls, Kind::Text);
    ASSERT_EQ(texts.size(), 4u) << "each row black, then white one pixel down and right";
    // The text is set beside the picture's middle, with each half rounded down by itself. A
    // picture 50 high and text 20 high would give 10 + 25 - 10 - 2 = 23, and the next row would
    // start at 23 + 20 + 2 + 4 = 49.
    const float textY = static_cast<float>(10 + ph / 2 - h_ / 2 - 2);
    EXPECT_EQ(texts[0].text, "Home screen");
    EXPECT_EQ(texts[0].x, 10 + pw + 10);
    EXPECT_EQ(texts[0].y, textY);
    EXPECT_EQ(texts[0].state.r, 0);
    EXPECT_EQ(texts[1].x, 10 + pw + 11);
    EXPECT_EQ(texts[1].y, textY + 1);
    EXPECT_EQ(texts[1].state.r, 255);
    EXPECT_EQ(texts[2].text, "next");
    EXPECT_EQ(texts[2].x, 10);
    EXPECT_EQ(texts[2].y, textY + h_ + 2 + 4) << "the picture's row is 4 pixels taller";
    EXPECT_EQ(lbl_Help_PageNo->GetText(), "Page 1/1");
}

// Each row gives at most one picture and exactly one text, drawn twice; marks and tags must not
// turn up in that text.
TEST_F(HelpDrawing, MarksAndTagsShapeTheRowAndLeaveNoTrace) {
    const gfx::ImageRef &left = btn_History_Back->gButtonImage;
    const gfx::ImageRef &edit = btn_TeamProfile_EditTeam->gButtonImage;
    ASSERT_TRUE(left && edit);
    struct Case {
        const char *what;
        std::string row;
        const gfx::Image *picture; // null: none
        float pictureX, scale;
        std::string text;
        float textX;
    };
    const int backW = gfx::ImageWidth(left);
    // 380 is the middle of a 740-pixel row that starts at 10. Picture and text are centred
    // together without the 10 pixels between them: a picture 30 wide and text 40 wide start at 380
    // - 20 - 15 = 345, and the text at 345 + 30 + 10 = 385.
    const int centredX = 380 - Width("Back") / 2 - backW / 2;
    // The text is placed by the picture's unscaled width: the boss picture is drawn 65 pixels wide
    // at 0.65, yet its text starts at 10 + 100 + 10 = 120. When a row has two tags, picture and
    // scale may come from different ones, as in the Fans row, where the button's picture is drawn
    // at 0.75.
    const Case cases[] = {
        {"a centred row with a picture: one block, its gap not counted", "c/btn_History_Back/Back", left.get(),
         static_cast<float>(centredX), 1.0f, "Back", static_cast<float>(centredX + backW + 10)},
        {"the boss at 0.65, the text after the full width", "imgRelationsBoss/Boss", boss_.get(), 10, 0.65f, "Boss",
         10 + 100 + 10},
        {"the last tag in table order gives the picture, a relationship the scale",
         "imgRelationsFans/btn_TeamProfile_EditTeam/Edit", edit.get(), 10, 0.75f, "Edit",
         static_cast<float>(10 + gfx::ImageWidth(edit) + 10)},
        {"a tag whose picture is missing leaves only the text", "imgRelationsFriends/Friends", nullptr, 0, 0, "Friends",
         10},
        {"the Play tags show nothing until the viewer has read their files", "btn_NavBar_Play/Play", nullptr, 0, 0,
         "Play", 10},
        {"a centred row alone", "c/Title", nullptr, 0, 0, "Title", static_cast<float>(380 - Width("Title") / 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto calls = Draw({c.row});
        const auto images = Of(calls, Kind::Image);
        if (c.picture) {
            // An ASSERT, because the next lines read the first image and there must be one.
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0].image, c.picture);
            EXPECT_EQ(images[0].x, c.pictureX);
            EXPECT_EQ(images[0].state.scaleX, c.scale);
            EXPECT_EQ(images[0].state.scaleY, c.scale);
        } else {
            EXPECT_TRUE(images.empty());
        }
        const auto texts = Of(calls, Kind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].x, c.textX);
        EXPECT_EQ(texts[1].state.scaleX, 1.0f) << "the scale is back to 1 for the text";
    }
}

TEST_F(HelpDrawing, UnderlinesBlankRowsAndThePlayPictures) {
    const int w = Width("Levels");
    auto calls = Draw({"u/Levels"});
    const auto lines = Of(calls, Kind::Line);
    // For a line the recorder's w and h hold the end point, not a size. The black line runs from
    // 10 to 10 + w under the text; the white one starts a pixel further right and down but ends at
    // the same x.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].state.r, 0);
    EXPECT_EQ(lines[0].x, 10);
    EXPECT_EQ(lines[0].y, 10 + h_);
    EXPECT_EQ(lines[0].w, 10 + w);
    EXPECT_EQ(lines[0].h, 10 + h_);
    EXPECT_EQ(lines[1].state.r, 255);
    EXPECT_EQ(lines[1].x, 11);
    EXPECT_EQ(lines[1].y, 11 + h_);
    EXPECT_EQ(lines[1].w, 10 + w);

    // Fillers and page breaks draw nothing and take no height.
    calls = Draw({"blank/", "pagebreak/", "after"});
    const auto texts = Of(calls, Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The two rows before it took no height, so the third row is drawn where a first row would be.
    EXPECT_EQ(texts[0].y, 10);

    // The Play pictures come from their files for as long as the viewer is open.
    THelpPage::LoadPlayPictures();
    // These three tags have no button to borrow from, so they draw a picture only between
    // LoadPlayPictures and ReleasePlayPictures.
    for (const char *row : {"btn_NavBar_Play/", "btn_NavBar_PlayQualify/", "btn_NavBar_PlayRace/"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Of(Draw({row}), Kind::Image).size(), 1u);
    }
    THelpPage::ReleasePlayPictures();
    EXPECT_TRUE(Of(Draw({"btn_NavBar_PlayRace/"}), Kind::Image).empty());
}

TEST_F(HelpDrawing, EveryButtonTagFindsItsButton) {
    for (const HelpPictureTag &tag : HelpPictureTags()) {
        // Tags with a relationship take their picture from the hook, and those with a file from
        // LoadPlayPictures; what remains must find a picture on a button of the loaded skin.
        if (tag.relationship != 0 || tag.file != nullptr) {
            continue;
        }
        SCOPED_TRACE(tag.tag);
        EXPECT_TRUE(HelpTagPicture(tag));
    }
    // Ties down the size of the table: adding or removing a tag means changing this number too.
    EXPECT_EQ(HelpPictureTags().size(), 35u);
}

// The viewer's loop over the shipped editor page, driven frame by frame.
class HelpViewer : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        ResetHelpPageState();
        savedLanguage_ = gLanguageStr;
        gLanguageStr = "en";
        // DoHelp shows the page of the current screen, and this one has a page that runs over more
        // than one page of rows.
        zel_SetScreen(std::string("screen_editor"), 0);
    }
    void TearDown() override {
        // Closing the window leaves a request to end the program behind, which would also end the
        // loops of later tests.
        input::ClearAppTerminate();
        gLanguageStr = savedLanguage_;
        ResetHelpPageState();
        ShippedSkinTest::TearDown();
    }
    // Posts the select event that a finished click leads to, with no mouse movement. The cast is
    // needed because events take a pointer that is not const.
    static void Click(const zel_TGadget *button) {
        zel_TEvent::Create(EVENT_GADGETSELECT, const_cast<zel_TGadget *>(button), 0, 0, 0);
    }
    std::string savedLanguage_;
};

TEST_F(HelpViewer, PagesOnItsButtonsAndClosesOnOkEscapeOrAClosedWindow) {
    // Either interface sound would still be heard at the end.
    snd_Open = LongSound();
    // The three ways to close share one script, so each must leave the same state behind and work
    // again right after the one before.
    enum Close { Ok, Escape, Window };
    for (Close close : {Ok, Escape, Window}) {
        SCOPED_TRACE(close);
        // The frame numbers passed to onFrame follow this counter, so without the reset the script
        // would not start again at frame 1.
        frames = 0;
        int pageSeen = -1;
        bool upWhileOpen = false;
        bool playLoaded = false;
        // Writes to the locals above through references; they stay alive until DoHelp, which runs
        // the frames, has returned.
        onFrame = [&](int frame) {
            upWhileOpen = bMessageBoxIsUp == 1;
            // Frame 2 goes forward twice, frame 3 back and forward again. With a last index of 1
            // the page goes 1, 1, 0, 1, and with 2 or more it goes 1, 2, 1, 2, so it ends at the
            // smaller of 2 and the last index.
            if (frame == 2) {
                Click(btn_Help_Next);
                Click(btn_Help_Next); // past the last page: nothing more
            } else if (frame == 3) {
                Click(btn_Help_Prev);
                Click(btn_Help_Next);
                zel_TEvent::Create(EVENT_GADGETSELECT, btn_Header_Quit, 0, 0, 0); // not the viewer's
            } else if (frame == 4) {
                // Read one frame later, once the events posted in frame 3 have been handled.
                pageSeen = THelpPage::currentpage;
                // The table's last tag is one of the Play tags, so it has a picture just while the
                // viewer is open.
                playLoaded = HelpTagPicture(HelpPictureTags().back()) != nullptr;
                if (close == Ok) {
                    Click(btn_Help_Ok);
                } else if (close == Escape) {
                    input::TestFeed().KeyPress(VKEY_ESCAPE);
                } else {
                    input::TestFeed().Close();
                }
            }
        };
        EXPECT_EQ(DoHelp(), 0);
        // The key and the request to close outlast the loop; left as they are, they could close
        // the next round's viewer before its script is done.
        input::TestFeed().KeyRelease(VKEY_ESCAPE);
        input::ClearAppTerminate();
        EXPECT_EQ(frames, 4) << "closed in the frame it was told";
        EXPECT_TRUE(upWhileOpen);
        EXPECT_EQ(bMessageBoxIsUp, 0);
        EXPECT_GE(THelpPage::totalpages, 1) << "the editor's page is longer than one page";
        EXPECT_EQ(pageSeen, std::min(2, THelpPage::totalpages));
        EXPECT_TRUE(playLoaded);
        EXPECT_FALSE(HelpTagPicture(HelpPictureTags().back())) << "the Play pictures go with the viewer";
        EXPECT_EQ(zel_PollEvent(), 0) << "nothing left for the screen behind";
        EXPECT_FALSE(SoundHeard()) << "the viewer plays no sounds";
        // The viewer opens over the screen and must not change which screen is current.
        EXPECT_EQ(zel_ScreenName(), "screen_editor");
    }
}

TEST_F(HelpViewer, AQuickClickOnNextTurnsThePage) {
    // Pressed and let go between two frames, as a short tap on a busy machine comes.
    int pageSeen = -1;
    // Unlike the test above, this one goes through the mouse input, so the button itself has to
    // notice the click.
    frames = 0;
    onFrame = [&](int frame) {
        if (frame == 2) {
            // Aims at the button's middle in window coordinates, taken from the gadget so that the
            // test follows the skin's layout.
            input::TestFeed().MouseMove(btn_Help_Next->AbsoluteX() + static_cast<int>(btn_Help_Next->gW) / 2,
                                        btn_Help_Next->AbsoluteY() + static_cast<int>(btn_Help_Next->gH) / 2);
            input::TestFeed().MousePress(1);
            input::TestFeed().MouseRelease(1);
        } else if (frame == 6) {
            // A few frames later than the click, which leaves the button time to answer before the
            // page is read and the viewer closed.
            pageSeen = THelpPage::currentpage;
            Click(btn_Help_Ok);
        }
    };
    EXPECT_EQ(DoHelp(), 0);
    EXPECT_EQ(pageSeen, std::min(2, THelpPage::totalpages));
}

TEST_F(HelpViewer, AScreenWithoutAPageSaysSoAndTheViewerClosesAfterOneFrame) {
    zel_SetScreen(std::string("screen_start"), 0);
    std::string asked;
    // The box and the viewer count their frames together, so frame 1 belongs to the box. Nothing
    // is pressed in frame 2: the viewer has to end without any input, or DoHelp would not return.
    onFrame = [&](int frame) {
        if (frame == 1) {
            // Read while the box is still up, before Return closes it.
            asked = lbl_MessageBox_Description->GetText();
            input::TestFeed().KeyPress(VKEY_RETURN);
        }
    };
    EXPECT_EQ(DoHelp(), 0);
    // Lets go of the key so that it is not still held down in the next test.
    input::TestFeed().KeyRelease(VKEY_RETURN);
    EXPECT_EQ(asked, "There is no help page for this screen.");
    EXPECT_EQ(frames, 2) << "the box's frame, then one of the viewer";
    // The box and the viewer both use this flag, so it has to be back at 0 once the two are
    // closed.
    EXPECT_EQ(bMessageBoxIsUp, 0);
}

} // namespace
