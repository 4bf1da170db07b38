// The lobby's chat line and table as the GUI meets them: a line left open after sending takes the
// next typing and still lets the next click reach its button, and the chat table shows a scroll
// bar only when its lines need one.
#include <gtest/gtest.h>

#include <string>

#include "online/online.h"
#include "platform/input.h"
#include "unit/zel/zel_fixture.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"

namespace online_lobby_chat_test {

class LobbyChat : public zeltest::ZelPanelTest {
protected:
    void SetUp() override {
        ZelPanelTest::SetUp();
        ResetOnlineState();
    }
    void TearDown() override {
        ResetOnlineState();
        ZelPanelTest::TearDown();
    }
};

TEST_F(LobbyChat, ALineLeftOpenTakesTypingAndTheNextClickStillReachesItsButton) {
    // The lobby's Ready button comes before its chat line; the other order is checked as well.
    const struct {
        bool buttonFirst;
        bool closedAgain; // Escape closed the line again before the click
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.buttonFirst ? "button first" : "line first") + (c.closedAgain ? ", closed" : ""));
        zel_ResetToolkit();
        ShowPanel();
        if (c.buttonFirst)
            zel_CreateButton("btn_kick", "", 600, 100, 120, 30, panel);
        TOnline::txt_Online_Chat = zel_CreateTextField("txt_chat", "", 70, 540, 600, 24, 0, panel);
        if (!c.buttonFirst)
            zel_CreateButton("btn_kick", "", 600, 100, 120, 30, panel);

        // As after a line was sent: emptied and left open for the next.
        TOnline::ResetChatBox(1);
        input::TestFeed().TypeUtf8("gg");
        zel_Refresh();
        EXPECT_EQ(TOnline::txt_Online_Chat->GetText(), "gg");
        if (c.closedAgain) {
            TOnline::ResetChatBox(0);
            EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
        }
        Drain();
        Click(610, 110);
        const auto events = Drain();
        EXPECT_EQ(CountEvents(events, EVENT_GADGETSELECT, "btn_kick"), 1) << "the first click acts";
        EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, "txt_chat"), 0) << "nothing sent on the way out";
        EXPECT_EQ(TOnline::txt_Online_Chat->gMode, zel_TTextField::IDLE_MODE);
        EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    }
}

// A long line is cut at 256 characters, never inside one: each piece shown (and sent) is whole.
TEST_F(LobbyChat, ALongLineIsCutInCharacters) {
    TOnline::tbl_Online_Chat = zel_CreateTable("tbl_chat", 10, 432, 104, "", 140, nullptr, 0, 16, 1, panel);
    TOnline::tbl_Online_Chat->AddColumn(100, "");
    TOnline::tbl_Online_Chat->AddColumn(505, "");
    TOnline::txt_Online_Chat = zel_CreateTextField("txt_chat", "", 70, 540, 600, 24, 0, panel);
    TOnline::myhost = THost::Create("127.0.0.1", 0, 1);
    ASSERT_TRUE(TOnline::myhost);
    TOnline::hosting = 1;
    TOnline::username = "Ann";
    std::string line = "a";
    for (int i = 0; i < 300; ++i)
        line += "\u00e9";
    TOnline::txt_Online_Chat->SetText(line);
    TOnline::DoChatBox();
    std::string shown;
    for (int row = 0; row < TOnline::tbl_Online_Chat->CountItems(); ++row)
        shown += TOnline::tbl_Online_Chat->GetText(row, 1);
    std::string expected = "a";
    for (int i = 0; i < 255; ++i)
        expected += "\u00e9";
    EXPECT_EQ(shown, expected);
}

TEST_F(LobbyChat, TheChatTableShowsItsBarOnlyWhenItsLinesNeedOne) {
    // Four lines of 16 fit under the heading; the fifth needs the bar.
    TOnline::tbl_Online_Chat = zel_CreateTable("tbl_chat", 10, 432, 104, "", 140, nullptr, 0, 16, 1, panel);
    TOnline::tbl_Online_Chat->AddColumn(605, "");
    TOnline::myhost = THost::Create("127.0.0.1", 0, 1);
    ASSERT_TRUE(TOnline::myhost);
    for (const int lines : {0, 4, 5, 12}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        TOnline::tbl_Online_Chat->ClearItems();
        for (int line = 0; line < lines; ++line)
            TOnline::tbl_Online_Chat->AddItem({"Ann", "line " + std::to_string(line)});
        // Hidden while not connected, shown again by the buttons' refresh once connected.
        TOnline::tbl_Online_Chat->Hide();
        TOnline::RefreshButtons();
        EXPECT_EQ(TOnline::tbl_Online_Chat->gHidden, 0);
        EXPECT_EQ(TOnline::tbl_Online_Chat->gScroll->gHidden, lines > 4 ? 0 : 1);
    }
}

} // namespace online_lobby_chat_test
