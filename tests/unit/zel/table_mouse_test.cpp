// A table on a screen: click-to-select with its GadgetSelect event, wheel scrolling, drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using Kind = gfx::RecordedCall::Kind;

// The table stands at (10, 20) on a panel at the origin: heading 20 high, rows from y 42 on a
// pitch of 22; columns 100 and 50 wide with a 3-pixel gap.
class TableMouse : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        screen = zel_CreateScreen("screen_list", "menu");
        panel = zel_CreatePanel("pan_list", 0, 0, 400, 300, nullptr);
        screen->AddPanel(panel);
        table = zel_CreateTable("tbl_list", 10, 20, 120, "", 100, nullptr, 0, 20, 1, panel);
        table->AddColumn(50, "");
        zel_SetScreen(screen);
    }
    void Rows(int n) {
        for (int i = 0; i < n; ++i) {
            table->AddItem({"a" + std::to_string(i), "b" + std::to_string(i)}, 100 + i);
        }
        Drain();
    }
    // A press at one point and a release at another, each in its own frame.
    void Click(int x, int y, int releaseX, int releaseY) {
        MoveMouse(x, y);
        zel_Refresh();
        Press();
        zel_Refresh();
        MoveMouse(releaseX, releaseY);
        Release();
        zel_Refresh();
    }
    zel_TScreen *screen = nullptr;
    zel_TPanel *panel = nullptr;
    zel_TTable *table = nullptr;
};

TEST_F(TableMouse, AClickSelectsThePressedRowAndPostsGadgetSelect) {
    Rows(3);
    Click(118, 69, 40, 90); // pressed on row 1, column 1; released over row 2
    EXPECT_EQ(table->SelectedItem(), 1);
    int selects = 0;
    while (zel_PollEvent()) {
        if (zel_EventID() != EVENT_GADGETSELECT) {
            continue;
        }
        ++selects;
        EXPECT_EQ(zel_EventSource(), table);
        EXPECT_EQ(zel_EventData(), 101);
        EXPECT_EQ(zel_EventX(), 1);
        EXPECT_EQ(zel_EventY(), 1);
        EXPECT_EQ(std::any_cast<std::string>(zel_EventExtra()), "b1");
    }
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
}

TEST_F(TableMouse, ClicksOffTheRowsSelectNothing) {
    struct Case {
        const char *what;
        int x, y, releaseX, releaseY;
    } cases[] = {
        {"heading", 40, 30, 40, 30},
        {"below the last row", 40, 130, 40, 130},
        {"released outside the row area", 40, 50, 300, 250},
    };
    Rows(3);
    for (const Case &c : cases) {
        table->SelectItem(-1);
        Click(c.x, c.y, c.releaseX, c.releaseY);
        EXPECT_EQ(table->SelectedItem(), -1) << c.what;
        EXPECT_EQ(CountEvents(Drain(), EVENT_GADGETSELECT, "tbl_list"), 0) << c.what;
    }
}

TEST_F(TableMouse, TheGapBetweenColumnsBelongsMostlyToTheLeftOne) {
    Rows(1);
    struct Case {
        int dx;
        int column;
    } cases[] = {{0, 0}, {99, 0}, {101, 0}, {102, 1}, {150, 1}};
    for (const Case &c : cases) {
        Click(10 + c.dx, 50, 10 + c.dx, 50);
        EXPECT_EQ(table->gHiColumn, c.column) << c.dx;
    }
}

TEST_F(TableMouse, TheWheelScrollsOneRowPerFrameOnlyWhileOverTheTable) {
    Rows(30);
    MoveMouse(40, 60);
    zel_Refresh();
    input::TestFeed().Wheel(-3);
    zel_Refresh();
    EXPECT_EQ(table->gScroll->GetValue(), 22);
    zel_Refresh();
    EXPECT_EQ(table->gScroll->GetValue(), 22);
    input::TestFeed().Wheel(1);
    zel_Refresh();
    EXPECT_EQ(table->gScroll->GetValue(), 0);
    zel_Refresh();
    EXPECT_EQ(table->gOY, 0);

    // Turned while away: nothing happens on arrival.
    MoveMouse(350, 250);
    zel_Refresh();
    input::TestFeed().Wheel(-2);
    zel_Refresh();
    MoveMouse(40, 60);
    zel_Refresh();
    zel_Refresh();
    EXPECT_EQ(table->gScroll->GetValue(), 0);
}

TEST_F(TableMouse, TheWheelCannotScrollRowsThatFit) {
    Rows(2);
    MoveMouse(40, 60);
    zel_Refresh();
    input::TestFeed().Wheel(-1);
    zel_Refresh();
    EXPECT_EQ(table->gScroll->GetValue(), 0);
}

TEST_F(TableMouse, CellTextsStartThreePixelsInsideTheirCells) {
    Rows(2);
    table->ShowItem(0);
    Recorder().ClearCalls();
    zel_Refresh();
    bool found = false;
    for (const auto &call : Recorder().Calls()) {
        if (call.kind == Kind::Text && call.text == "b1") {
            found = true;
            EXPECT_FLOAT_EQ(call.x, 10 + 103 + 3);
            EXPECT_FLOAT_EQ(call.y, 42 + 22 + 3);
        }
    }
    EXPECT_TRUE(found);
}

// A name or nation longer than its column is cut at the column's edge, and the row under the
// pointer looks like any other: whether the pointer rests on a cut cell, a cell that fits, the
// heading or off the table, the frame draws the same rectangles and texts.
TEST_F(TableMouse, APointedRowOrCutCellLooksNoDifferent) {
    const std::string longText = "Saint Vincent and the Grenadines";
    ASSERT_GT(gfx::TextWidth(longText), 50.0f) << "the text must not fit its column";
    table->AddItem({"a0", longText});
    table->AddItem({"a1", "b1"});
    table->AddItem({longText, "b2"});
    Drain();
    // The rectangles and texts of one frame with the pointer at (x, y); the pointer's own
    // picture is left out.
    const auto drawn = [this](int x, int y) {
        MoveMouse(x, y);
        zel_Refresh();
        Recorder().ClearCalls();
        zel_Refresh();
        std::vector<std::string> calls;
        for (const auto &call : Recorder().Calls()) {
            if (call.kind != Kind::Text && call.kind != Kind::Rect) {
                continue;
            }
            const gfx::DrawState &st = call.state;
            const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
            calls.push_back(call.text + " @" + n(call.x) + "," + n(call.y) + " " + n(call.w) + "x" + n(call.h) +
                            " rgb " + n(st.r) + "," + n(st.g) + "," + n(st.b) + " clip " + n(st.vpX) + "," + n(st.vpY) +
                            "," + n(st.vpW) + "," + n(st.vpH));
        }
        return calls;
    };
    const std::vector<std::string> away = drawn(300, 250);
    ASSERT_EQ(std::count_if(away.begin(), away.end(),
                            [&](const std::string &call) { return call.rfind(longText + " @", 0) == 0; }),
              2)
        << "the long text stands in two cells";
    struct Case {
        const char *what;
        int x, y;
    } cases[] = {
        {"cut-off cell", 140, 50},
        {"cut-off cell in the wide first column", 40, 94},
        {"a cell that fits", 140, 72},
        {"the heading over the cut-off cell", 140, 30},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(drawn(c.x, c.y), away) << c.what;
    }
}

TEST_F(TableMouse, AHiddenTableHidesItsBarEveryFrame) {
    Rows(30);
    table->Hide();
    table->gScroll->Show();
    Drain();
    zel_Refresh();
    EXPECT_EQ(table->gScroll->gHidden, 1);
    EXPECT_EQ(CountEvents(Drain(), EVENT_HIDE, "tbl_list:Scroll"), 1);
    for (const auto &call : Recorder().Calls()) {
        EXPECT_FALSE(call.kind == Kind::Text && call.text == "a0");
    }
}

} // namespace
