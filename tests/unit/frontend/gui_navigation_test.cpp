// Working the GUI without the mouse: the driving controls move the pointer to the nearest
// visible button that way (a button in the same column counts its height difference a fifth),
// info or KERS clicks the nearest button, a stick moves once per deflection beyond 0.6 and again
// only after coming back within 0.5, and sessions, typing and the first look at a finished
// race's results keep the controls to themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/control_codes.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "frontend/gui_navigation.h"
#include "online/online.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "unit/race/session/loop_fixture.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

constexpr int kPx = 400, kPy = 300; // where most cases start the pointer

// A button whose centre is (cx, cy).
zel_TButton *At(const char *name, int cx, int cy, zel_TGadget *parent) {
    // The position is relative to the parent panel, and the 20 and 10 are half of the 40 by 20
    // size: a centre of (20, 10) inside a group at (380, 300) lies at (400, 310) on the screen.
    return zel_CreateButton(name, "", cx - 20, cy - 10, 40, 20, parent);
}

// Lays out one screen with usable buttons around (400, 300) and, close below that point, three
// that must be passed over: one hidden, one in a nested panel and one in a closed panel. Tests
// feed keys or stick positions, call CheckZelButtonControls once per look and then read the
// pointer and the posted clicks.
class Navigation : public looptest::LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        ResetNavigationState();
        OpControls = kDefaultControls;
        zel_TScreen *screen = zel_CreateScreen("screen_nav", "");
        zel_TPanel *main = zel_CreatePanel("pan_main", 0, 0, 800, 600, nullptr);
        screen->AddPanel(main);
        first = At("btn_first", 350, 100, main);
        second = At("btn_second", 450, 100, main); // as far from (400, 100) as the first
        column = At("btn_column", 402, 200, main);
        side = At("btn_side", 440, 270, main);
        farRight = At("btn_farright", 600, 270, main);
        belowLeft = At("btn_belowleft", 300, 500, main);
        hidden = At("btn_hidden", 400, 320, main);
        // Centred 20 below the starting pointer, so a downward search that ignored hiding would
        // take it before btn_belowleft, 200 below.
        hidden->Hide();
        zel_TPanel *group = zel_CreatePanel("pan_group", 380, 300, 40, 40, main);
        nested = At("btn_nested", 20, 10, group); // centred 10 below the pointer
        zel_TPanel *closed = zel_CreatePanel("pan_closed", 0, 0, 800, 600, nullptr);
        screen->AddPanel(closed);
        inClosed = At("btn_inclosed", 400, 330, closed);
        // Only the panel is closed; the button in it is not hidden itself, so the search has to
        // look at the panel's state as well.
        closed->Hide();
        // Not added to the screen: it plays the message box and is reached only when handed to
        // CheckZelButtonControls.
        box = zel_CreatePanel("pan_box", 500, 400, 200, 100, nullptr);
        ok = At("btn_ok", 100, 50, box); // centred at (600, 450)
        zel_SetScreen(std::string("screen_nav"), 0);
        track->mode = CMODE_NONE;
        zel_ResetEvents();
    }
    void TearDown() override {
        OpControls = kDefaultControls;
        ResetNavigationState();
        // These globals are pointed at this test's gadgets by some tests, so they are cleared
        // before the base fixture goes down.
        txt_NewPlayer_Name = nullptr;
        TOnline::txt_Online_Chat = nullptr;
        btn_Options_Left = nullptr;
        LoopTest::TearDown();
    }

    static void PointerTo(int x, int y) {
        input::TestFeed().MouseMove(x, y);
        input::PollSystem();
    }
    // Presses and releases every key before a single poll, so one call of CheckZelButtonControls
    // sees them all as hits and none as held down.
    static void HitAll(const std::vector<int> &keys) {
        for (int key : keys) {
            input::TestFeed().KeyPress(key);
            input::TestFeed().KeyRelease(key);
        }
        input::PollSystem();
    }
    static void Centre(const zel_TButton *button, int &x, int &y) {
        // Half the size is added as a float and the sum truncated, so an odd width rounds down: a
        // left edge of 10 and a width of 41 give 30.
        x = static_cast<int>(static_cast<float>(button->AbsoluteX()) + button->gW / 2.0f);
        y = static_cast<int>(static_cast<float>(button->AbsoluteY()) + button->gH / 2.0f);
    }
    // The sources of the events the call posted.
    static std::vector<const zel_TGadget *> Posted() {
        std::vector<const zel_TGadget *> sources;
        while (zel_PollEvent() != 0) {
            EXPECT_EQ(zel_EventID(), EVENT_GADGETSELECT);
            sources.push_back(zel_EventSource());
        }
        return sources;
    }
    void ExpectPointerOn(const zel_TButton *button) {
        int x = 0, y = 0;
        Centre(button, x, y);
        EXPECT_EQ(input::MouseX(), x) << button->gName;
        EXPECT_EQ(input::MouseY(), y) << button->gName;
    }

public:
    // Public because the case tables name them as &Navigation::column and the like: a test body is
    // a class derived from this one, and C++ does not let it form such a pointer to a protected
    // member.
    zel_TButton *first = nullptr, *second = nullptr, *column = nullptr, *side = nullptr, *farRight = nullptr,
                *belowLeft = nullptr, *hidden = nullptr, *nested = nullptr, *inClosed = nullptr, *ok = nullptr;
    zel_TPanel *box = nullptr;
};

TEST_F(Navigation, ControlsMoveThePointerAndPressTheNearestButton) {
    struct Case {
        const char *what;
        int x, y;
        std::vector<int> keys;
        bool inBox; // restricted to the message box's panel
        std::function<void(Navigation &)> setUp;
        zel_TButton *Navigation::*pointedAt; // null: the pointer stays where it was
        zel_TButton *Navigation::*clicked;   // null: nothing posted
    };
    // The up case in numbers: btn_column is 100 above in nearly the same column, so its height
    // counts 100 / 5 = 20, while btn_side, 30 above and 40 aside, is 50 away. In the case at (304,
    // 500), btn_belowleft lies 4 to the left, one short of the 5 required.
    const Case cases[] = {
        {"up: the button in the column 100 above beats one 30 above and 40 aside",
         kPx,
         kPy,
         {VKEY_UP},
         false,
         {},
         &Navigation::column,
         nullptr},
        {"right: a dimmed button is chosen all the same",
         kPx,
         kPy,
         {VKEY_RIGHT},
         false,
         [](Navigation &t) { t.side->gAlpha = 0.5f; },
         &Navigation::side,
         nullptr},
        {"down: hidden, nested and closed-panel buttons are passed over however near",
         kPx,
         kPy,
         {VKEY_DOWN},
         false,
         {},
         &Navigation::belowLeft,
         nullptr},
        {"left: only centres at least 5 pixels that way count", 304, 500, {VKEY_LEFT}, false, {}, nullptr, nullptr},
        {"no button that way: the pointer stays and nothing is posted",
         300,
         500,
         {VKEY_DOWN},
         false,
         {},
         nullptr,
         nullptr},
        {"a press clicks the nearest button, however far",
         790,
         590,
         {VKEY_SPACE},
         false,
         {},
         &Navigation::farRight,
         &Navigation::farRight},
        {"equal distances: the button met first",
         400,
         100,
         {VKEY_SPACE},
         false,
         {},
         &Navigation::first,
         &Navigation::first},
        {"a move and a press in one call: the press reads the moved pointer",
         kPx,
         kPy,
         {VKEY_UP, VKEY_SPACE},
         false,
         {},
         &Navigation::column,
         &Navigation::column},
        {"KERS presses too", kPx, kPy, {VKEY_LSHIFT}, false, {}, &Navigation::column, &Navigation::column},
        {"the message box: a move towards its button goes there",
         kPx,
         kPy,
         {VKEY_DOWN},
         true,
         {},
         &Navigation::ok,
         nullptr},
        {"the message box: the screen's buttons behind it are never chosen",
         kPx,
         kPy,
         {VKEY_UP},
         true,
         {},
         nullptr,
         nullptr},
        {"the message box: a press clicks its button",
         kPx,
         kPy,
         {VKEY_SPACE},
         true,
         {},
         &Navigation::ok,
         &Navigation::ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        side->gAlpha = 1.0f;
        if (c.setUp)
            c.setUp(*this);
        PointerTo(c.x, c.y);
        HitAll(c.keys);

        EXPECT_EQ(CheckZelButtonControls(c.inBox ? box : nullptr), 0);

        // A click also puts the pointer on the button, so a clicked case names the same button
        // twice.
        if (c.pointedAt) {
            ExpectPointerOn(this->*c.pointedAt);
        } else {
            EXPECT_EQ(input::MouseX(), c.x);
            EXPECT_EQ(input::MouseY(), c.y);
        }
        const std::vector<const zel_TGadget *> posted = Posted();
        if (c.clicked) {
            EXPECT_EQ(posted, std::vector<const zel_TGadget *>{this->*c.clicked});
        } else {
            EXPECT_TRUE(posted.empty());
        }
        // Keys the call did not read would otherwise count as hits in the next case.
        input::FlushKeys();
    }
}

TEST_F(Navigation, InfoPressesAndLeavesTheKersHitForLater) {
    // Info is tested first and settles the press, so the KERS hit is neither read nor turned into
    // a second click.
    PointerTo(kPx, kPy);
    HitAll({VKEY_SPACE, VKEY_LSHIFT});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(Posted(), std::vector<const zel_TGadget *>{column});
    EXPECT_EQ(ButtonHit(CONTROL_KERS), 1) << "KERS was not asked";
}

TEST_F(Navigation, ThePressOfAControlBindingButtonThrowsThePendingPressesAway) {
    // Makes btn_belowleft, the button under the pointer, count as a control-binding one. Its press
    // drops the pending hits, W included, whereas an ordinary button's press leaves W unread.
    btn_Options_Left = belowLeft;
    PointerTo(300, 500);
    HitAll({VKEY_SPACE, 'W'});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(Posted(), std::vector<const zel_TGadget *>{belowLeft});
    EXPECT_EQ(input::KeyHit('W'), 0) << "the binding waits for a fresh key";

    // Any other button keeps them.
    PointerTo(kPx, kPy);
    HitAll({VKEY_SPACE, 'W'});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(Posted(), std::vector<const zel_TGadget *>{column});
    EXPECT_EQ(input::KeyHit('W'), 1);
}

TEST_F(Navigation, AStickMovesOncePerDeflectionAndTheLastDirectionOfADiagonalDecides) {
    // Binds the four directions to stick codes: -100 and -101 are X negative and positive, -102
    // and -103 the same for Y, as the capture assigns them.
    OpControls[CONTROL_LEFT] = -100;
    OpControls[CONTROL_RIGHT] = -101;
    OpControls[CONTROL_ACCELERATE] = -102;
    OpControls[CONTROL_BRAKE] = -103;
    input::TestFeed().SetJoystick(1);
    struct Step {
        const char *what;
        float x, y;
        std::vector<int> keys;
        zel_TButton *Navigation::*pointedAt;
        int latched;
    };
    // The steps share one pointer and one latch, so their order matters. From btn_farright nothing
    // lies further right; up alone would find a button, but right is looked at last and its empty
    // result stands, leaving the latch at 0 so the next step can move without a return to the
    // centre.
    const Step steps[] = {
        {"beyond 0.6 it moves", 0.61f, 0.0f, {}, &Navigation::side, 1},
        {"held there it moves no further", 0.61f, 0.0f, {}, &Navigation::side, 1},
        {"at 0.55 it neither moves nor re-arms", 0.55f, 0.0f, {}, &Navigation::side, 1},
        {"beyond 0.6 again, still latched", 0.61f, 0.0f, {}, &Navigation::side, 1},
        {"within 0.5 it re-arms without moving", 0.49f, 0.0f, {}, &Navigation::side, 0},
        {"and the next deflection moves", 0.61f, 0.0f, {}, &Navigation::farRight, 1},
        {"back to the centre", 0.0f, 0.0f, {}, &Navigation::farRight, 0},
        {"the arrow keys do not move in stick mode", 0.0f, 0.0f, {VKEY_LEFT, VKEY_UP}, &Navigation::farRight, 0},
        {"up and right with nothing to the right: no move, and the search repeats",
         0.61f,
         -0.61f,
         {},
         &Navigation::farRight,
         0},
        {"up and left: left decides", -0.61f, -0.61f, {}, &Navigation::side, 1},
    };
    PointerTo(kPx, kPy);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        input::TestFeed().JoyAxes(s.x, s.y, 0.0f);
        HitAll(s.keys);
        CheckZelButtonControls(nullptr);
        ExpectPointerOn(this->*s.pointedAt);
        EXPECT_EQ(bNavStickLatched, s.latched);
        EXPECT_TRUE(Posted().empty());
    }
    // The press controls still work in stick mode.
    HitAll({VKEY_SPACE});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(Posted(), std::vector<const zel_TGadget *>{side});
}

TEST_F(Navigation, SessionsAndTypingKeepTheControls) {
    zel_TTextField *name = zel_CreateTextField("txt_name", "", 0, 0, 100, 20, 0, nullptr);
    struct Case {
        const char *what;
        int mode;
        std::string screen;
        bool typing;
        bool suspended;
        bool moves;
    };
    // Every case gets the same Up and Space. When the controls are kept, the pointer does not
    // move, no click is posted, and the Space stays unread for its real owner.
    const Case cases[] = {
        {"the front end", CMODE_NONE, "screen_nav", false, false, true},
        {"a paused session", CMODE_PAUSED, "screen_nav", false, false, true},
        {"driving", CMODE_DRIVING, "screen_nav", false, false, false},
        {"the pit menu", CMODE_PITSTOP, "screen_nav", false, false, false},
        {"the editor", CMODE_EDITOR, "screen_nav", false, false, false},
        {"the editor menu", CMODE_EDITORMENU, "screen_nav", false, false, false},
        {"a replay, on the results screen too", CMODE_REPLAY, "screen_raceinfo", false, false, false},
        {"a name being typed", CMODE_NONE, "screen_nav", true, false, false},
        {"the window in the background", CMODE_NONE, "screen_nav", false, true, false},
    };
    // Puts the same buttons on the results screen, so the replay case stays still because of its
    // mode and not for want of a button.
    zel_CreateScreen("screen_raceinfo", "")->AddPanel(static_cast<zel_TPanel *>(column->gParent));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        track->mode = c.mode;
        zel_SetScreen(c.screen, 0);
        // A typing case sets both the global that names the field and the field's input mode; the
        // others clear both.
        txt_NewPlayer_Name = c.typing ? name : nullptr;
        name->gMode = c.typing ? zel_TTextField::INPUT_MODE : zel_TTextField::IDLE_MODE;
        input::TestFeed().Suspend(c.suspended);
        PointerTo(kPx, kPy);
        HitAll({VKEY_UP, VKEY_SPACE});
        CheckZelButtonControls(nullptr);
        EXPECT_EQ(input::MouseY() != kPy, c.moves);
        EXPECT_EQ(Posted().size(), c.moves ? 1u : 0u);
        if (!c.moves) {
            EXPECT_EQ(input::KeyHit(VKEY_SPACE), 1) << "the key is left to the session or the text";
        }
        input::FlushKeys();
        input::TestFeed().Suspend(false);
    }
}

TEST_F(Navigation, DeleteEmptiesTheChatLineBeingTyped) {
    TOnline::txt_Online_Chat = zel_CreateTextField("txt_chat", "hello", 0, 0, 100, 20, 0, nullptr);
    TOnline::txt_Online_Chat->gMode = zel_TTextField::INPUT_MODE;
    PointerTo(kPx, kPy);
    HitAll({VKEY_UP});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(TOnline::txt_Online_Chat->GetText(), "hello");
    EXPECT_EQ(input::MouseY(), kPy) << "nothing moves while the chat is typed";
    // Delete is handled by the navigation call itself; the field gets no frame of its own here.
    HitAll({VKEY_DELETE});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(TOnline::txt_Online_Chat->GetText(), "");
    EXPECT_EQ(TOnline::txt_Online_Chat->gMode, zel_TTextField::INPUT_MODE) << "still typing";
}

TEST_F(Navigation, KeysTypedIntoALineNeverPressAButtonWhenTheLineCloses) {
    // The lobby's chat, the name on a full screen and a line that is merely the one clicked into
    // (a pop-up box's or the editor's): each keeps its Space and Shift from the navigation, while
    // typed and once Enter has closed it.
    zel_TTextField *line = zel_CreateTextField("txt_line", "", 0, 0, 100, 20, 0, nullptr);
    struct Case {
        const char *what;
        std::function<void()> open;
    };
    // Three ways a line can be known as being typed: through the chat's global, the name's global
    // or merely as the active gadget. line is captured by value, so each lambda holds the pointer
    // itself.
    const Case cases[] = {
        {"the chat", [line] { TOnline::txt_Online_Chat = line; }},
        {"the new career's name", [line] { txt_NewPlayer_Name = line; }},
        {"any line clicked into", [line] { zel_GUI::SetActiveGadget(line); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        line->gMode = zel_TTextField::INPUT_MODE;
        PointerTo(kPx, kPy);
        // "Hi There" typed: a Shift, a Space, another Shift, over several frames.
        for (int key : {VKEY_LSHIFT, VKEY_SPACE, VKEY_LSHIFT}) {
            // Each key gets its own look while the line is open. A look during typing leaves hits
            // unread, as the typed name in the test of sessions and typing shows, so Space and
            // Shift can still be pending when the line closes.
            HitAll({key});
            CheckZelButtonControls(nullptr);
        }
        // Enter closes the line (the field's own frame) before the next look.
        line->gMode = zel_TTextField::IDLE_MODE;
        zel_GUI::ClearActiveGadget();
        // The first look after closing is where leftover hits could turn into a click on a button;
        // it has to throw them away, and only the look after that works the buttons again.
        CheckZelButtonControls(nullptr);
        EXPECT_TRUE(Posted().empty()) << "nothing pressed";
        EXPECT_EQ(input::MouseX(), kPx);
        EXPECT_EQ(input::MouseY(), kPy) << "the pointer stays where the player left it";
        // A key pressed after the line closed works the buttons again.
        HitAll({VKEY_SPACE});
        CheckZelButtonControls(nullptr);
        EXPECT_EQ(Posted().size(), 1u);
        TOnline::txt_Online_Chat = nullptr;
        txt_NewPlayer_Name = nullptr;
    }
}

TEST_F(Navigation, TheResultsScreenWaitsForThePlayersEndAndFirstThrowsThePressesAway) {
    zel_TScreen *results = zel_CreateScreen("screen_raceinfo", "");
    zel_TPanel *panel = zel_CreatePanel("pan_raceinfo", 0, 0, 800, 600, nullptr);
    results->AddPanel(panel);
    // The only button on this screen, centred 200 below the pointer, so a press can click nothing
    // else.
    zel_TButton *proceed = At("btn_continue", 400, 500, panel);
    zel_SetScreen(std::string("screen_raceinfo"), 0);
    track->mode = CMODE_DRIVING;
    track->totallaps = 5;
    TCar &me = AddCar(1);
    PointerTo(kPx, kPy);

    // Still racing: the controls drive.
    HitAll({VKEY_SPACE});
    CheckZelButtonControls(nullptr);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(bNavRaceWasOver, 0);
    input::FlushKeys();

    // The first look after the end only throws the presses away.
    me.damage = 100.0f;
    // Full damage ends the player's race while the mode is still CMODE_DRIVING, so it is the car's
    // state and not the mode that opens the results to the controls.
    HitAll({VKEY_SPACE});
    CheckZelButtonControls(nullptr);
    EXPECT_TRUE(Posted().empty());
    // The flag remembers that the end has been seen, so the flush happens once and later presses
    // get through.
    EXPECT_EQ(bNavRaceWasOver, 1);
    EXPECT_EQ(input::KeyHit(VKEY_SPACE), 0) << "flushed";

    // From then on the results screen is worked like any other.
    HitAll({VKEY_SPACE});
    CheckZelButtonControls(nullptr);
    EXPECT_EQ(Posted(), std::vector<const zel_TGadget *>{proceed});
}

} // namespace
