/*
 * Runs whole frames of the toolkit and checks the gadget states, events and drawing that come out.
 * The tests set the mouse first and then call zel_Refresh, since states are updated and mouse
 * events posted during a frame, while zel_GUI::gActiveGadget carries a press from one frame to the
 * next. Drain empties the event queue, so a count covers what happened since the previous drain.
 * The remaining tests cover pop-ups and extras that block the screen, switching screens, and
 * lookups by name or path, which share the toolkit's global lists.
 */
#include <any>

#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

// The two panels stand side by side with a button at the same inner place in each. That makes (20,
// 20) a point on btn_a, (320, 20) a point on btn_b, and (150, 150) a point in the left panel clear
// of its button.
class GuiFrameTest : public ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        screen = zel_CreateScreen("screen_home", "menu");
        left = zel_CreatePanel("pan_left", 0, 0, 200, 200, nullptr);
        right = zel_CreatePanel("pan_right", 300, 0, 200, 200, nullptr);
        a = zel_CreateButton("btn_a", "", 10, 10, 50, 20, left);
        b = zel_CreateButton("btn_b", "", 10, 10, 50, 20, right);
        screen->AddPanel(left);
        screen->AddPanel(right);
        zel_SetScreen(screen);
        // Empties the queue so that events left over from the setup cannot be counted by a test.
        Drain();
    }

    zel_TScreen *screen = nullptr;
    zel_TPanel *left = nullptr, *right = nullptr;
    zel_TButton *a = nullptr, *b = nullptr;
};

TEST_F(GuiFrameTest, PressDraggedOffStillReleasesAndClicks) {
    MoveMouse(20, 20);
    Press();
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::MOUSEDOWN_STATE);
    EXPECT_EQ(zel_GUI::gActiveGadget, a);
    // Dragged over the other panel's button: only the pressed one reacts.
    MoveMouse(320, 20);
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::MOUSEDOWN_STATE);
    EXPECT_EQ(b->gState, zel_TGadget::IDLE_STATE);
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_MOUSEOVER, "btn_b"), 0);
    // One action event is posted for each frame the button is held, including the frame in which
    // the pointer was already off it.
    EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, "btn_a"), 2);
    Release();
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::MOUSERELEASE_STATE);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    // The click counts although the pointer is over btn_b at the release, because the active
    // gadget receives it wherever the pointer is.
    EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETSELECT, "btn_a"), 1);
    // With no active gadget left, the next frame lets btn_b react to the pointer that has been
    // over it all along.
    zel_Refresh();
    EXPECT_EQ(b->gState, zel_TGadget::MOUSEOVER_STATE);
    // The release state lasts until the button's own panel updates it again.
    EXPECT_EQ(a->gState, zel_TGadget::MOUSERELEASE_STATE);
    // This point is inside the left panel but off the button, so the panel is updated again and
    // btn_a can fall back to idle.
    MoveMouse(150, 150);
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::IDLE_STATE);
}

// The press begins on empty panel space and activates nothing. A gadget looks at whether the
// button is down, not at the moment it went down, so moving onto it while holding still presses
// it.
TEST_F(GuiFrameTest, HeldButtonMovedOntoAGadgetPressesIt) {
    MoveMouse(150, 150);
    Press();
    zel_Refresh();
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    MoveMouse(20, 20);
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::MOUSEDOWN_STATE);
}

TEST_F(GuiFrameTest, OnlyTheTopmostPanelUnderTheMouseUpdatesAndOneMouseOverPerFrame) {
    // Overlap: the right panel is drawn later, so it is updated first and takes the focus.
    right->gX = 0;
    // The point now lies in both panels and on both buttons, yet a single event may come out.
    MoveMouse(20, 20);
    zel_Refresh();
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, EVENT_MOUSEOVER);
    // The caption covers the button and, as a child, sees the mouse first.
    EXPECT_EQ(events[0].source, "btn_b:Label");
    // Event coordinates count from the gadget's own corner: the pointer at 20 less the corner at
    // 10 gives 10.
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 10);
    EXPECT_EQ(a->gState, zel_TGadget::IDLE_STATE);
}

TEST_F(GuiFrameTest, PopUpsAndVisibleExtrasFreezeTheScreen) {
    // The pop-up stands far from the pointer, so the screen is frozen by the pop-up being open and
    // not by it covering btn_a.
    zel_TPanel *popup = zel_CreatePanel("pan_Helpfore", 500, 400, 100, 100, nullptr);
    MoveMouse(20, 20);
    zel_OpenPopUp("PAN_HELPFORE");
    zel_OpenPopUp("pan_helpfore");
    // Opening ignores case and does not look for duplicates, so the same panel is now listed
    // twice.
    ASSERT_EQ(zel_GUI::gPopUps.size(), 2u);
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::IDLE_STATE);
    EXPECT_TRUE(Drain().empty());
    // Closing, unlike opening, compares the exact case. The lower-case name removes nothing, while
    // the registered spelling removes both entries at once.
    zel_ClosePopUp("pan_helpfore");
    EXPECT_EQ(zel_GUI::gPopUps.size(), 2u);
    zel_ClosePopUp("pan_Helpfore");
    EXPECT_TRUE(zel_GUI::gPopUps.empty());

    // A hidden pop-up still blocks the screen.
    popup->gHidden = 1;
    zel_OpenPopUp("pan_helpfore");
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::IDLE_STATE);
    zel_ClosePopUp("pan_Helpfore");

    // An unknown name adds no entry, so it cannot block the screen; it only leaves a trace line.
    zel_OpenPopUp("pan_missing");
    EXPECT_TRUE(zel_GUI::gPopUps.empty());
    EXPECT_EQ(zel_TraceLines().back(), "Cannot pop up panel: Panel not found");

    zel_TPanel *extra = zel_CreatePanel("pan_extra", 600, 500, 50, 50, nullptr);
    zel_GUI::AddExtra(extra);
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::IDLE_STATE);
    // An extra blocks only while it is visible, in contrast to the hidden pop-up above.
    extra->gHidden = 1;
    zel_Refresh();
    EXPECT_EQ(a->gState, zel_TGadget::MOUSEOVER_STATE);
}

TEST_F(GuiFrameTest, PressInANestedPanelIsReleasable) {
    // The offsets add up through the parents: 20 + 5 = 25 and 100 + 5 = 105, so the button covers
    // (25, 105) to (65, 125) and the press at (30, 110) hits it.
    zel_TPanel *inner = zel_CreatePanel("pan_nested", 20, 100, 150, 80, left);
    zel_TButton *deep = zel_CreateButton("btn_deep", "", 5, 5, 40, 20, inner);
    MoveMouse(30, 110);
    Press();
    zel_Refresh();
    ASSERT_EQ(zel_GUI::gActiveGadget, deep);
    // This point is outside both panels, so the release can only reach the button through the
    // active gadget.
    MoveMouse(700, 500);
    Release();
    zel_Refresh();
    EXPECT_EQ(deep->gState, zel_TGadget::MOUSERELEASE_STATE);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETSELECT, "btn_deep"), 1);
}

TEST_F(GuiFrameTest, SetScreenByNameOrScreenPostsAnEventWithoutSource) {
    zel_TScreen *other = zel_CreateScreen("screen_other", "fam");
    // A second argument of 1 posts the event and 0 changes the screen silently, as the last call
    // of this test shows.
    zel_SetScreen(std::string("SCREEN_Other"), 1);
    EXPECT_EQ(zel_ScreenName(), "screen_other");
    EXPECT_EQ(zel_ScreenFamily(), "fam");
    ASSERT_EQ(zel_PollEvent(), EVENT_SETSCREEN);
    EXPECT_EQ(zel_EventSource(), nullptr);
    EXPECT_EQ(std::any_cast<zel_TScreen *>(zel_EventExtra()), other);

    // An unknown name keeps the current screen but still posts the event, with an empty extra.
    // Code that handles the event must test has_value before casting.
    zel_SetScreen(std::string("screen_nowhere"), 1);
    EXPECT_EQ(zel_ScreenName(), "screen_other");
    ASSERT_EQ(zel_PollEvent(), EVENT_SETSCREEN);
    EXPECT_FALSE(zel_EventExtra().has_value());
    EXPECT_EQ(zel_TraceLines().back(), "Null Screen when attempting to set screen");

    zel_SetScreen("Screen_Home", 0);
    EXPECT_EQ(zel_ScreenName(), "screen_home");
    EXPECT_EQ(zel_EventQueueSize(), 0);
}

TEST_F(GuiFrameTest, LookupsIgnoreCaseAndAnswerTheFirstRegistered) {
    // A name that differs only in case still creates a second screen, but lookups keep answering
    // the first.
    zel_TScreen *twin = zel_CreateScreen("SCREEN_HOME", "");
    EXPECT_EQ(zel_GUI::GetScreen("screen_home"), screen);
    EXPECT_NE(twin, screen);
    EXPECT_EQ(zel_CreateScreen("", "x"), nullptr);
    EXPECT_EQ(zel_GUI::GetScreen(""), nullptr);
    zel_CreatePanel("PAN_LEFT", 0, 0, 1, 1, nullptr);
    EXPECT_EQ(zel_GetPanel("Pan_Left"), left);
    EXPECT_EQ(zel_CreatePanel("", 0, 0, 1, 1, nullptr), nullptr);
    zel_AddFont("", "ARLRDBD.TTF", 12);
    EXPECT_TRUE(zel_GUI::gFonts.empty());
    zel_AddFont("Default", "ARLRDBD.TTF", 12);
    // A font whose file cannot be loaded still takes an entry, so two fonts are counted though
    // only one can be fetched.
    zel_AddFont("Missing", "no_such_font.ttf", 12);
    EXPECT_NE(zel_GetFont("default"), nullptr);
    EXPECT_EQ(zel_GetFont("missing"), nullptr);
    EXPECT_EQ(zel_GUI::gFonts.size(), 2u);
}

TEST_F(GuiFrameTest, GetGadgetFollowsPathsOfDirectChildren) {
    zel_TPanel *inner = zel_CreatePanel("pan_nested", 0, 0, 50, 50, left);
    zel_TButton *deep = zel_CreateButton("btn_deep", "", 0, 0, 10, 10, inner);
    zel_CreateButton("BTN_A", "", 0, 0, 10, 10, left); // a later twin is never found
    EXPECT_EQ(zel_GetGadget("pan_left/btn_a"), a);
    EXPECT_EQ(zel_GetGadget("PAN_LEFT/pan_nested/BTN_DEEP"), deep);
    EXPECT_EQ(zel_GetGadget("pan_left"), left);
    // A path may start at a nested panel, because panels are found by name wherever they sit. Each
    // later part must be a direct child of the one before, so the next lookup fails.
    EXPECT_EQ(zel_GetGadget("pan_nested/btn_deep"), deep);
    EXPECT_EQ(zel_GetGadget("pan_left/btn_deep"), nullptr);
    // An empty part anywhere in the path makes the whole lookup fail; it is not skipped.
    EXPECT_EQ(zel_GetGadget("pan_left/"), nullptr);
    EXPECT_EQ(zel_GetGadget("pan_left//btn_a"), nullptr);
    EXPECT_EQ(zel_GetGadget("/pan_left"), nullptr);
    EXPECT_EQ(zel_GetGadget(""), nullptr);
}

TEST_F(GuiFrameTest, PointerIsDrawnByTypeAndTheFrameLeavesTheDrawStateAlone) {
    zel_LoadSkin(KV_FIXTURES_DIR "/skin");
    // These values are unlikely defaults, so finding them after the frame shows that they were put
    // back.
    gfx::SetColour(10, 20, 30);
    gfx::SetAlpha(0.25f);
    gfx::SetViewport(5, 6, 700, 500);
    MoveMouse(100, 100);
    Recorder().ClearCalls();
    zel_Refresh();
    ASSERT_FALSE(Recorder().Calls().empty());
    // The pointer is the last thing drawn in a frame, which keeps it above every gadget.
    const auto &last = Recorder().Calls().back();
    EXPECT_EQ(last.image, zel_GUI::gCursor[0].get());
    EXPECT_EQ(last.x, 100);
    EXPECT_EQ(last.y, 100);
    int r, g, bl, vx, vy, vw, vh;
    gfx::GetColour(r, g, bl);
    gfx::GetViewport(vx, vy, vw, vh);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(bl, 30);
    EXPECT_FLOAT_EQ(gfx::GetAlpha(), 0.25f);
    EXPECT_EQ(vx, 5);
    EXPECT_EQ(vh, 500);

    // Over a button the mouse-over pointer is drawn 5 px to the left; the caret 4 left, 9 up.
    struct Case {
        int type, dx, dy;
    };
    // The offset moves the image, not the mouse: with the pointer at (100, 100), type 3 is drawn
    // at (96, 91).
    for (const Case c : {Case{1, -5, 0}, Case{2, -5, 0}, Case{3, -4, -9}}) {
        zel_GUI::gCursorType = c.type;
        Recorder().ClearCalls();
        zel_GUI::DrawCursor();
        ASSERT_EQ(Recorder().Calls().size(), 1u);
        EXPECT_EQ(Recorder().Calls()[0].image, zel_GUI::gCursor[static_cast<size_t>(c.type)].get());
        EXPECT_EQ(Recorder().Calls()[0].x, 100 + c.dx);
        EXPECT_EQ(Recorder().Calls()[0].y, 100 + c.dy);
    }
}

TEST_F(GuiFrameTest, GadgetBasicsPostHideAndShowAndParseColours) {
    a->Hide();
    a->Hide();
    a->ToggleDisplay();
    a->ToggleDisplay();
    // Hiding posts an event even when the gadget is hidden already, so two calls give two events.
    // The first toggle then shows it and the second hides it again.
    EXPECT_EQ(DrainIds(), (std::vector<int>{EVENT_HIDE, EVENT_HIDE, EVENT_SHOW, EVENT_HIDE}));
    left->gX = 5;
    a->gX = 10.7f;
    // The sum is 5 + 10.7 = 15.7, and the fraction is dropped.
    EXPECT_EQ(a->AbsoluteX(), 15);
    a->HexColour("ff8000");
    EXPECT_EQ(a->gColour, (std::array<int, 3>{255, 128, 0}));
    // Fewer than six digits give black rather than a partly read colour or the previous one.
    a->HexColour("ff80");
    EXPECT_EQ(a->gColour, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(a->GetPanel(), left);
    EXPECT_EQ(left->GetChild(""), nullptr);
    EXPECT_EQ(left->GetChild("BTN_A"), a);
}

} // namespace
