#include "zel/gadgets/text_field.h"

#include <any>
#include <vector>

#include "platform/keys.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/search_box.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class TextFieldTest : public zeltest::ZelPanelTest {
protected:
    void SetUp() override {
        ZelPanelTest::SetUp();
        field = zel_CreateTextField("txt", "", 100, 100, 200, 22, 0, panel);
    }
    void Key(int key) {
        input::TestFeed().KeyPress(key);
        input::TestFeed().KeyRelease(key);
        zel_Refresh();
    }
    void Type(const std::u16string &text) {
        input::TestFeed().Type(text);
        zel_Refresh();
    }
    zel_TTextField *field = nullptr;
};

TEST_F(TextFieldTest, EditingKeysAndTypedCharacters) {
    Click(110, 110);
    ASSERT_EQ(field->gMode, zel_TTextField::INPUT_MODE);
    EXPECT_EQ(zel_GUI::gActiveGadget, field);
    Type(u"abc");
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(field->gCursor, 3);
    Key(VKEY_HOME);
    Key(VKEY_DELETE);
    EXPECT_EQ(field->GetText(), "bc");
    EXPECT_EQ(field->gCursor, 0);
    Key(VKEY_LEFT);
    EXPECT_EQ(field->gCursor, 0);
    Key(VKEY_END);
    Key(VKEY_BACK);
    EXPECT_EQ(field->GetText(), "b");
    Key(VKEY_RIGHT);
    EXPECT_EQ(field->gCursor, 1);
    Type(u"\t\u00e9\u4e2d");
    EXPECT_EQ(field->GetText(), "b\u00e9\u4e2d");
    EXPECT_EQ(field->gCursor, 3);
    Key(VKEY_ESCAPE);
    EXPECT_EQ(field->gMode, zel_TTextField::INPUT_MODE);
    Drain();
    Key(VKEY_RETURN);
    EXPECT_EQ(field->gMode, zel_TTextField::IDLE_MODE);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    while (zel_PollEvent() == EVENT_MOUSEOVER) {
    }
    ASSERT_EQ(zel_EventID(), EVENT_GADGETACTION);
    EXPECT_EQ(zel_EventSource(), field);
    EXPECT_EQ(std::any_cast<std::string>(zel_EventExtra()), "b\u00e9\u4e2d");
}

TEST_F(TextFieldTest, ClickOutsideEndsTheInputSilentlyAndReachesWhatItWasAimedAt) {
    // A button created before the field and one after: the press reaches either, whichever the
    // panel updates first.
    zel_TButton *before = zel_CreateButton("btn", "", 400, 100, 80, 30, panel);
    zel_TTextField *second = zel_CreateTextField("txt2", "", 100, 300, 200, 22, 0, panel);
    zel_TButton *after = zel_CreateButton("btn2", "", 400, 300, 80, 30, panel);
    struct Case {
        zel_TTextField *field;
        int fieldY;
        zel_TButton *button;
        int buttonY;
    };
    for (const Case &c : {Case{field, 110, after, 310}, Case{second, 310, before, 110}}) {
        Click(110, c.fieldY);
        Type(u"x");
        Drain();
        Click(410, c.buttonY);
        EXPECT_EQ(c.field->gMode, zel_TTextField::IDLE_MODE) << c.button->gName;
        EXPECT_EQ(c.field->GetText(), "x") << c.button->gName;
        EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
        auto events = Drain();
        EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, c.field->gName), 0) << "no report on the way out";
        EXPECT_EQ(CountEvents(events, EVENT_GADGETSELECT, c.button->gName), 1) << "the first click acts";
    }
}

TEST_F(TextFieldTest, AnActivatedFieldTakesTypingAtOnceAtTheEndOfItsText) {
    field->SetText("Replay");
    field->Activate();
    EXPECT_EQ(zel_GUI::gActiveGadget, field);
    EXPECT_EQ(field->gCursor, 6);
    // The pointer far from the field, as it may be when a box opens.
    MoveMouse(790, 590);
    Type(u" 1");
    EXPECT_EQ(field->GetText(), "Replay 1");
    Key(VKEY_BACK);
    EXPECT_EQ(field->GetText(), "Replay ");
    EXPECT_EQ(field->gMode, zel_TTextField::INPUT_MODE);
}

// Keys pressed while no field took them (letters and a Backspace on a track being edited) wait
// in the queue; a field activated later takes only what is typed after. One that held the keys
// already keeps what was typed for it.
TEST_F(TextFieldTest, ActivationTakesOnlyWhatIsTypedAfterIt) {
    struct Case {
        const char *what;
        bool holdingBefore;
        std::string left;
    };
    const Case cases[] = {
        {"activated from idle", false, "SuzukaX"},
        {"activated while holding the keys", true, "SuzukqX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText("Suzuka");
        if (c.holdingBefore)
            field->Activate();
        input::TestFeed().KeyPress(VKEY_BACK);
        input::TestFeed().KeyRelease(VKEY_BACK);
        input::TestFeed().Type(u"q");
        field->Activate();
        Type(u"X");
        EXPECT_EQ(field->GetText(), c.left);
        field->Deactivate();
        Drain();
    }
}

// A box as the message box is built: its field, then its button with a caption, in a pop-up
// panel. The box is answered with a click on its button and closes in the frame the click ends;
// when it opens again asking for a name, its field takes the keys at once, wherever the pointer
// rests and however long it stays still.
TEST_F(TextFieldTest, AReopenedBoxTakesTypingAfterItsButtonWasClicked) {
    zel_TPanel *box = zel_CreatePanel("pan_box", 300, 250, 200, 100, nullptr);
    zel_TTextField *name = zel_CreateTextField("txt_name", "", 10, 10, 180, 22, 0, box);
    zel_TButton *ok = zel_CreateButton("btn_ok", "OK", 60, 50, 80, 30, box);
    struct Case {
        const char *pointer;
        int x, y;
    };
    for (const Case &c : {Case{"outside the box", 790, 590}, Case{"over the box's button", 400, 315}}) {
        SCOPED_TRACE(c.pointer);
        zel_OpenPopUp("pan_box");
        Click(ok->AbsoluteX() + 40, ok->AbsoluteY() + 15);
        ASSERT_EQ(CountEvents(Drain(), EVENT_GADGETSELECT, "btn_ok"), 1);
        zel_ClosePopUp("pan_box");
        zel_Refresh();

        name->SetText("Veloran GP");
        zel_OpenPopUp("pan_box");
        name->Activate();
        MoveMouse(c.x, c.y);
        for (int frame = 0; frame < 3; ++frame)
            zel_Refresh();
        Type(u"XY");
        EXPECT_EQ(name->GetText(), "Veloran GPXY");
        Key(VKEY_BACK);
        EXPECT_EQ(name->GetText(), "Veloran GPX");
        EXPECT_EQ(zel_GUI::gActiveGadget, name);
        name->Deactivate();
        zel_ClosePopUp("pan_box");
        Drain();
    }
}

TEST_F(TextFieldTest, KeysFasterThanTheFramesEachCount) {
    field->SetText("Kenjiro Amabuchi");
    field->Activate();
    MoveMouse(790, 590);
    // Eight taps of Backspace between two frames take back eight letters, not one.
    for (int i = 0; i < 8; ++i) {
        input::TestFeed().KeyPress(VKEY_BACK);
        input::TestFeed().KeyRelease(VKEY_BACK);
    }
    zel_Refresh();
    EXPECT_EQ(field->GetText(), "Kenjiro ");
}

// The field knows no selection: Ctrl+A, however a player's fingers spread it over the frames
// (each row a frame, the keys pressed (+) and let go (-) before its poll), marks nothing, draws
// nothing over the text, and the keys after it edit at the caret as ever.
TEST_F(TextFieldTest, CtrlAMarksNothing) {
    struct Case {
        const char *what;
        std::vector<std::vector<int>> frames; // VKEY_LCONTROL or VKEY_A, negative when let go
        int key;                              // pressed after Ctrl+A, 0 for none
        std::u16string typed;
        std::string left;
    };
    constexpr int C = VKEY_LCONTROL, A = VKEY_A;
    const Case cases[] = {
        {"all four between two polls, then typing", {{C, A, -A, -C}}, 0, u"Kaze", "HoshikazeKaze"},
        {"Control held over a poll, then Backspace", {{C}, {A, -A, -C}}, VKEY_BACK, u"", "Hoshikaz"},
        {"the A let go in the next frame, then Delete", {{C, A}, {-A, -C}}, VKEY_DELETE, u"", "Hoshikaze"},
        {"Control let go under the A, then Home and typing", {{C}, {A, -C}, {-A}}, VKEY_HOME, u"X", "XHoshikaze"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        field->SetText("Hoshikaze");
        field->Activate();
        MoveMouse(790, 590);
        for (const std::vector<int> &frame : c.frames) {
            for (int key : frame) {
                if (key > 0)
                    input::TestFeed().KeyPress(key);
                else
                    input::TestFeed().KeyRelease(-key);
            }
            input::PollSystem();
            Recorder().ClearCalls();
            zel_Refresh();
            for (const auto &call : Recorder().Calls())
                EXPECT_NE(call.kind, gfx::RecordedCall::Kind::Rect) << "a mark drawn over the text";
        }
        EXPECT_EQ(field->GetText(), "Hoshikaze");
        EXPECT_EQ(field->gCursor, 9);
        if (c.key != 0)
            Key(c.key);
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.left);
        field->Deactivate();
        Drain();
    }
}

TEST_F(TextFieldTest, KeysTypedBeforeTheClickAreDropped) {
    input::TestFeed().Type(u"zz");
    Click(110, 110);
    Type(u"a");
    EXPECT_EQ(field->GetText(), "a");
}

TEST_F(TextFieldTest, ClickPlacesTheCaretAtTheNearerBoundary) {
    field->SetText("WWWW");
    const int w1 = static_cast<int>(gfx::TextWidth("W"));
    // The text starts 3 px right of the field's left edge (gX + gTX + 3) in parent terms.
    field->SetMouseCursor(100 + 3 + w1 + w1 / 2 + 1);
    EXPECT_EQ(field->gCursor, 2);
    field->SetMouseCursor(100 + 3 + w1 / 2 - 1);
    EXPECT_EQ(field->gCursor, 0);
    field->SetMouseCursor(100 + 3 + 10 * w1);
    EXPECT_EQ(field->gCursor, 4);
    field->SetMouseCursor(0);
    EXPECT_EQ(field->gCursor, 0);
}

TEST_F(TextFieldTest, SetTextClampsTheCaretAndLongTextsScroll) {
    Click(110, 110);
    Type(u"abcdef");
    field->SetText("ab");
    EXPECT_EQ(field->gCursor, 2);
    Key(VKEY_BACK);
    EXPECT_EQ(field->GetText(), "a");

    field->SetText("");
    field->SetCursor(0);
    field->gTX = 0;
    Type(std::u16string(80, u'M'));
    EXPECT_EQ(field->gCX + field->gTX, 200 - 5);
    Key(VKEY_HOME);
    EXPECT_EQ(field->gTX, 0);
}

TEST_F(TextFieldTest, SearchIconReportsTheTextAtOnce) {
    zel_TTextField *search = zel_CreateTextField("txt_search", "find", 100, 200, 200, 22, 1, panel);
    Drain();
    Click(100 + 200 - 12, 205);
    EXPECT_EQ(search->gMode, zel_TTextField::IDLE_MODE);
    EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETACTION, "txt_search"), 1);
    EXPECT_EQ(search->gCursor, 0);
}

TEST_F(TextFieldTest, FieldOfASearchPanelSearchesInsteadOfReporting) {
    zel_TSearchBox *box = zel_CreateSearchBox("sea", 100, 300, 150, 24, 0, 0, 0, -1, panel);
    std::string searched;
    box->SetSearch([&](zel_TSearchBox *, const std::string &text) {
        searched = text;
        return 0;
    });
    zel_TTextField *inside = box->gSearchPanel->gSearch;
    ASSERT_NE(inside, nullptr);
    Drain();
    inside->SetText("monza");
    inside->Deactivate();
    EXPECT_EQ(searched, "monza");
    EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETACTION, inside->gName), 0);
}

} // namespace
