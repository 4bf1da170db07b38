/*
 * Checks a combo box together with the menu it owns, and the table and scroll bar inside that
 * menu. Adding rows resizes the menu, a click on the box opens it, and a click on a row passes
 * from the table through the menu to the box, with events posted along the way. Tests drain the
 * queue after setting up, as filling and selecting may leave events of their own.
 */
#include "zel/gadgets/combo_box.h"

#include <any>

#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_menu.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::PolledEvent;

class ComboBoxTest : public zeltest::ZelSkinnedPanelTest {
protected:
    // The base set-up has to run first, since the box is made on the panel it provides.
    void SetUp() override {
        ZelSkinnedPanelTest::SetUp();
        box = zel_CreateComboBox("cmb", "Pick", 100, 100, 150, 24, 0, 0, 0, panel);
    }
    zel_TComboBox *box = nullptr;
};

TEST_F(ComboBoxTest, MenuHeightFollowsTheRowsUpToItsMaximum) {
    zel_TComboMenu *menu = box->gMenu;
    EXPECT_EQ(menu->gName, "cmb:Menu");
    EXPECT_TRUE(menu->gHidden);
    EXPECT_FLOAT_EQ(menu->gW, 150);
    struct Case {
        int rows;
        float height;
        bool scrolls;
    };
    int added = 0;
    // A row adds 22 px to a base of 8: 3 rows give 74 and 8 give 184. Nine would need 206, so the
    // menu stops at 200 and the scroll bar appears. `added` carries over, so each case only tops
    // up the rows.
    for (const Case c : {Case{0, 8, false}, Case{3, 74, false}, Case{8, 184, false}, Case{9, 200, true}}) {
        for (; added < c.rows; ++added)
            box->AddItem("row " + std::to_string(added), added);
        // No AddItem has run yet to size the menu, so the empty case asks for it.
        if (c.rows == 0)
            menu->Refresh();
        EXPECT_FLOAT_EQ(menu->gH, c.height) << c.rows;
        EXPECT_FLOAT_EQ(menu->gTable->gH, c.height - 10) << c.rows;
        EXPECT_EQ(menu->gTable->gScroll->gHidden == 0, c.scrolls) << c.rows;
    }
    box->ClearItems();
    // Clearing leaves the menu at its maximum height, not at the 8 that Refresh gave it with no
    // rows.
    EXPECT_FLOAT_EQ(menu->gH, 200);
}

TEST_F(ComboBoxTest, ChoosingARowPostsItsEventsInOrder) {
    box->AddItem("Red", 7, std::string("red extra"));
    box->AddItem("Blue", 9);
    Drain();
    Click(110, 110);
    zel_TComboMenu *menu = box->gMenu;
    ASSERT_FALSE(menu->gHidden);
    EXPECT_FLOAT_EQ(menu->gY, 100 + 24 + 2);
    auto opened = Drain();
    EXPECT_EQ(CountEvents(opened, EVENT_GADGETOPEN, "cmb"), 1);
    EXPECT_EQ(CountEvents(opened, EVENT_GADGETOPEN, "cmb:Menu"), 1);

    // The first row of the table, 5 px inside the menu.
    Click(110, 126 + 5 + 5);
    std::vector<std::pair<int, std::string>> order;
    zel_Object ownerExtra;
    // Neither a row number nor the -1 for "no row", so a select event that never comes is told
    // apart from one with a wrong y.
    int ownerY = -5;
    while (zel_PollEvent() != 0) {
        order.emplace_back(zel_EventID(), zel_EventSourceName());
        if (zel_EventID() == EVENT_GADGETSELECT && zel_EventSourceName() == "cmb") {
            ownerExtra = zel_EventExtra();
            ownerY = zel_EventY();
        }
    }
    // The box reports its choice before the menu is hidden and before the menu's own select, so a
    // handler of the "cmb" event runs ahead of both of those.
    const std::vector<std::pair<int, std::string>> expected = {
        {EVENT_GADGETSELECT, "cmb:Menu:Table"},
        {EVENT_MOUSEOVER, "cmb:Menu"},
        {EVENT_GADGETCLOSE, "cmb:Menu"},
        {EVENT_GADGETSELECT, "cmb"},
        {EVENT_HIDE, "cmb:Menu"},
        {EVENT_GADGETSELECT, "cmb:Menu"},
    };
    // Only the frame of the release matters; the press frame may add hovers.
    ASSERT_GE(order.size(), expected.size());
    const std::vector<std::pair<int, std::string>> tail(order.end() - static_cast<long>(expected.size()), order.end());
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(box->gText, "Red");
    EXPECT_EQ(ownerY, 0);
    EXPECT_EQ(std::any_cast<std::string>(ownerExtra), "red extra");
    EXPECT_EQ(box->SelectedData(), 7);
}

TEST_F(ComboBoxTest, PressOutsideClosesWithoutChoosingAndReachesNothingElse) {
    zel_TButton *button = zel_CreateButton("btn", "", 400, 400, 80, 30, panel);
    box->AddItem("Red", 7);
    box->SelectItem(0);
    Click(110, 110);
    Drain();
    // The press lands on the button, but the open menu uses it up to close itself: the button gets
    // no action, no select and no pressed state.
    Click(410, 410);
    EXPECT_TRUE(box->gMenu->gHidden);
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_GADGETCLOSE, "cmb:Menu"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_GADGETSELECT, "cmb"), 0);
    EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, "btn"), 0);
    EXPECT_EQ(CountEvents(events, EVENT_GADGETSELECT, "btn"), 0);
    EXPECT_EQ(box->gText, "Red");
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    EXPECT_NE(button->gState, zel_TGadget::MOUSEDOWN_STATE);
}

TEST_F(ComboBoxTest, SelectionByProgramAndClearing) {
    box->AddItem("A", 5);
    box->AddItem("B", 5);
    Drain();
    // Rows run from 0 to 1, so 2 and -1 are both outside; they are ignored without an event.
    box->SelectItem(2);
    box->SelectItem(-1);
    EXPECT_TRUE(Drain().empty());
    // Both rows carry 5; the first match wins.
    box->SelectData(5);
    EXPECT_EQ(box->SelectedItem(), 0);
    auto events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].source, "cmb");
    EXPECT_EQ(events[1].y, 0);
    box->SetText(-2, "A2");
    EXPECT_EQ(box->gText, "A2");
    EXPECT_EQ(box->GetText(7), "");
    EXPECT_EQ(box->GetData(-1), 0);
    box->ClearItems();
    EXPECT_EQ(box->gText, "Pick");
    EXPECT_EQ(box->gIcon, nullptr);
    events = Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().source, "cmb");
    EXPECT_EQ(events.back().data, 0);
    // After clearing, the last event tells the owner that no row is chosen: y is -1, where a
    // choice gives the row number.
    EXPECT_EQ(events.back().y, -1);
}

TEST_F(ComboBoxTest, MenuOpensAboveNearTheBottomAndTintsItsRows) {
    zel_TComboBox *low = zel_CreateComboBox("cmb_low", "", 100, 550, 150, 24, 0, 0, 0, panel);
    for (int i = 0; i < 3; ++i)
        low->AddItem("x", i);
    Click(110, 560);
    // Opened upwards, the menu ends 2 px above the box, the same gap as below it.
    EXPECT_FLOAT_EQ(low->gMenu->gY + low->gMenu->gH, 550 - 2);
    low->HexColour("FF8001");
    low->gMenu->Render(0, 0);
    // Rows are tinted at three quarters of the box colour, rounded down: 255, 128, 1 become 191,
    // 96, 0. Render is called first because the check reads the colour after drawing.
    EXPECT_EQ(low->gMenu->gTable->gColour[0], (zel_RGB{191, 96, 0}));
}

} // namespace
