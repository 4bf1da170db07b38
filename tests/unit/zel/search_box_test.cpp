// The search box and its result panel: "[None]", icons, opening, choosing and closing.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/search_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

// A copy of one polled event, kept because the zel_Event functions only describe the event polled
// last. The text is empty when the event's extra holds no string.
struct Posted {
    int id;
    std::string source;
    int data;
    std::string text;
};

// Works on a box at x 100, 150 wide, whose result panel is a separate top-level panel. Tests click
// at fixed screen points, so the numbers in them depend on the sizes given to MakeBox.
class SearchBox : public zeltest::ZelPanelTest {
protected:
    void SetUp() override {
        // Names ZelTest directly, so a SetUp in ZelPanelTest would not run here; the screen and
        // panel come from ShowPanel below.
        ZelTest::SetUp();
        // The choice between opening below and above depends on this height, so it is fixed for
        // the tests.
        zel_GUI::gHeight = 600;
        ShowPanel("screen_form", "menu", "pan_form");
    }
    // The -1 is the data the box reports while nothing is chosen. The panel size pw by ph is
    // separate from the box size, and zeros ask for the defaults.
    zel_TSearchBox *MakeBox(int y = 100, int h = 20, int pw = 200, int ph = 150) {
        return zel_CreateSearchBox("srch_driver", 100, y, 150, h, pw, ph, 0, -1, panel);
    }
    // Empties the queue into a list, oldest first. Mouse-over events are left out because they
    // depend on where the pointer passes, and would upset the counts and positions the tests
    // check.
    static std::vector<Posted> Events() {
        std::vector<Posted> out;
        while (zel_PollEvent()) {
            if (zel_EventID() == EVENT_MOUSEOVER) {
                continue;
            }
            // The pointer form of any_cast gives null for another type or an empty extra, where
            // the reference form would throw.
            const auto *text = std::any_cast<std::string>(&zel_EventExtra());
            out.push_back({zel_EventID(), zel_EventSourceName(), zel_EventData(), text ? *text : ""});
        }
        return out;
    }
};

TEST_F(SearchBox, ANewBoxShowsNoneWithTheNullData) {
    // Clears what the set-up posted, so the two events counted below come from making the box.
    Drain();
    zel_TSearchBox *box = MakeBox();
    EXPECT_EQ(box->GetText(), "[None]");
    EXPECT_EQ(box->GetData(), -1);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, EVENT_HIDE);
    EXPECT_EQ(events[0].source, "srch_driver:Panel");
    EXPECT_EQ(events[1].id, EVENT_GADGETSELECT);
    EXPECT_EQ(events[1].source, "srch_driver");
    EXPECT_EQ(events[1].data, -1);
    EXPECT_EQ(events[1].text, "[None]");

    zel_TSearchPanel *p = box->gSearchPanel;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gHidden, 1);
    // The panel has no parent, so it is not bound to the form the box stands in.
    EXPECT_EQ(p->gParent, nullptr);
    EXPECT_EQ(p->gNull->gName, "srch_driver:Panel:Null");
    EXPECT_EQ(p->gSearch->gName, "srch_driver:Panel:Search");
    EXPECT_EQ(p->gResults->gName, "srch_driver:Panel:Results");
    EXPECT_EQ(p->gChildren.size(), 4u); // the table brought its scroll bar
    EXPECT_EQ(zel_CreateSearchBox("", 0, 0, 10, 10, 0, 0, 0, 0, panel), nullptr);
}

// The panel comes out as wide as the box, 150, and 200 high. The table inside loses 5 pixels left
// and right, giving a column of 140, and 30 above and 5 below, giving a height of 165.
TEST_F(SearchBox, ZeroSizesTakeTheDefaults) {
    zel_TSearchBox *box = MakeBox(100, 20, 0, 0);
    EXPECT_EQ(box->gSearchPanel->gW, 150);
    EXPECT_EQ(box->gSearchPanel->gH, 200);
    EXPECT_EQ(box->gSearchPanel->gResults->gH, 165);
    EXPECT_EQ(box->gSearchPanel->gResults->gIH, 20);
    EXPECT_EQ(box->gSearchPanel->gResults->gColumns[0]->gWidth, 140);
}

// The two SetAll calls differ only in their text. The first drops the data 7 and the picture and
// falls back to the null data; the second keeps both.
TEST_F(SearchBox, SetAllWithoutTextIsTheNoneChoice) {
    zel_TSearchBox *box = MakeBox();
    box->SetIconWidth(20);
    box->SetAll("", 7, gfx::CreateImage(10, 10));
    EXPECT_EQ(box->GetText(), "[None]");
    EXPECT_EQ(box->GetData(), -1);
    EXPECT_EQ(box->gIcon, nullptr);
    box->SetAll("Kimi", 7, gfx::CreateImage(10, 10));
    EXPECT_EQ(box->GetText(), "Kimi");
    EXPECT_EQ(box->GetData(), 7);
    EXPECT_NE(box->gIcon, nullptr);
}

// A picture may be as wide as the icon width and at most 2 pixels lower than the box: for a box 24
// high that is 22. A kept one is centred, (24 - 22) / 2 = 1. A negative icon width becomes 0.
TEST_F(SearchBox, IconsMustFitTheColumnAndTheBox) {
    zel_TSearchBox *box = MakeBox(100, 24);
    box->SetIconWidth(-1);
    EXPECT_EQ(box->gIconWidth, 0);
    box->SetIconWidth(20);
    // The width goes on to the result table, so rows and box take the same pictures.
    EXPECT_EQ(box->gSearchPanel->gResults->gColumns[0]->gImageWidth, 20);
    struct Case {
        int w, h;
        bool kept;
        int y;
    } cases[] = {{21, 10, false, 7}, {20, 23, false, 0}, {20, 22, true, 1}};
    for (const Case &c : cases) {
        box->SetIcon(gfx::CreateImage(c.w, c.h));
        EXPECT_EQ(box->gIcon != nullptr, c.kept) << c.w << "x" << c.h;
        if (c.kept) {
            EXPECT_EQ(box->gIconY, c.y);
        }
    }
}

// The panel is 150 high and keeps 2 pixels from the box. At y 428 it starts at 428 + 20 + 2 = 450
// and ends exactly at 600, which still fits. At 429 it would end at 601, so it goes above, to 429
// - 2 - 150 = 277.
TEST_F(SearchBox, ThePanelOpensBelowWhenItFitsElseAbove) {
    struct Case {
        int y;
        int panelY;
    } cases[] = {{428, 450}, {429, 277}};
    for (const Case &c : cases) {
        // Starts each case from an empty toolkit; SetUp must follow, since it makes the panel that
        // MakeBox uses.
        zel_ResetToolkit();
        SetUp();
        zel_TSearchBox *box = MakeBox(c.y);
        Drain();
        Click(110, c.y + 5);
        EXPECT_EQ(box->gSearchPanel->gHidden, 0);
        EXPECT_EQ(box->gSearchPanel->gY, c.panelY) << c.y;
        EXPECT_EQ(box->gSearchPanel->gX, 100);
        EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
        const auto events = Events();
        // Only the last three events are checked, as the click may post others before the panel
        // opens.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 3].id, EVENT_SHOW);
        EXPECT_EQ(events[events.size() - 2].id, EVENT_GADGETOPEN);
        EXPECT_EQ(events[events.size() - 1].source, "srch_driver");
    }
}

// The search function refills the rows itself, clearing the old ones first. A choice then travels
// from the table to the box, which takes over text and data and hides the panel.
TEST_F(SearchBox, ChoosingARowOrNoneSetsTheBoxAndClosesThePanel) {
    zel_TSearchBox *box = MakeBox();
    std::vector<std::string> searched;
    box->SetSearch([&searched](zel_TSearchBox *b, const std::string &text) {
        searched.push_back(text);
        b->ClearItems();
        b->AddItem("Alonso", 14, nullptr);
        b->AddItem("Button", 22, nullptr);
        return 0;
    });
    box->Search("a");
    EXPECT_EQ(searched, (std::vector<std::string>{"a"}));
    Click(110, 105); // opens below: the panel stands at (100, 122)
    Drain();
    // The table stands at (5, 30) in the panel and has no heading. Rows are 20 high with a gap of
    // 2, so the second starts 22 further down; the last 5 lands inside it.
    Click(100 + 5 + 10, 122 + 30 + 22 + 5); // second row
    EXPECT_EQ(box->GetText(), "Button");
    EXPECT_EQ(box->GetData(), 22);
    EXPECT_EQ(box->gSearchPanel->gHidden, 1);
    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    // The order matters to listeners: the table's own event comes first, and the box reports its
    // choice last, when the panel is already hidden.
    EXPECT_EQ(events[0].source, "srch_driver:Panel:Results");
    EXPECT_EQ(events[1].id, EVENT_GADGETCLOSE);
    EXPECT_EQ(events[1].source, "srch_driver");
    EXPECT_EQ(events[2].id, EVENT_HIDE);
    EXPECT_EQ(events[3].id, EVENT_GADGETSELECT);
    EXPECT_EQ(events[3].source, "srch_driver");
    EXPECT_EQ(events[3].data, 22);
    EXPECT_EQ(events[3].text, "Button");

    zel_Refresh();
    Click(110, 105);
    Drain();
    Click(100 + 10, 122 + 10); // "None"
    EXPECT_EQ(box->GetText(), "[None]");
    EXPECT_EQ(box->GetData(), -1);
    EXPECT_EQ(box->gSearchPanel->gHidden, 1);
    // Rows stay for the next opening.
    EXPECT_EQ(box->gSearchPanel->gResults->CountItems(), 2);
}

// Running a search only changes the rows. Unlike a click on a row, it leaves the panel open, so
// the user can pick from the new result.
TEST_F(SearchBox, EnterInTheSearchFieldRunsTheSearchAndKeepsThePanelOpen) {
    zel_TSearchBox *box = MakeBox();
    std::vector<std::string> searched;
    box->SetSearch([&searched](zel_TSearchBox *b, const std::string &text) {
        searched.push_back(text);
        b->ClearItems();
        b->AddItem("Alonso", 14, nullptr);
        return 0;
    });
    Click(110, 105);
    Click(160, 135); // into the search field at (150, 127)
    // The press and the release get a frame each. The single entry in the list shows that the pair
    // runs the search once.
    input::TestFeed().KeyPress(VKEY_RETURN);
    zel_Refresh();
    input::TestFeed().KeyRelease(VKEY_RETURN);
    zel_Refresh();
    EXPECT_EQ(searched, (std::vector<std::string>{""}));
    EXPECT_EQ(box->gSearchPanel->gHidden, 0);
    EXPECT_EQ(box->gSearchPanel->gResults->CountItems(), 1);
}

// The panel covers x 100 to 300 and y 122 to 272, so (600, 500) is well outside. The box keeps
// what it had and posts no select event.
TEST_F(SearchBox, APressOutsideClosesWithoutAChoice) {
    zel_TSearchBox *box = MakeBox();
    box->SetAll("Kimi", 7, nullptr);
    Click(110, 105);
    Drain();
    Click(600, 500);
    EXPECT_EQ(box->gSearchPanel->gHidden, 1);
    EXPECT_EQ(box->GetText(), "Kimi");
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, EVENT_GADGETCLOSE);
    // Here the close event comes from the panel; after a choice it comes from the box. That tells
    // the two ways of closing apart.
    EXPECT_EQ(events[0].source, "srch_driver:Panel");
    EXPECT_EQ(events[1].id, EVENT_HIDE);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    box->SetSearch(nullptr);
    box->Search("x"); // no function: nothing happens
}

} // namespace
