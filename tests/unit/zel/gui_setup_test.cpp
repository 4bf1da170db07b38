/*
 * Checks the settings that reach across the whole interface: the resolution that centres panels,
 * the colour scheme, and the search for the button nearest a point. The first two walk the
 * registered panels and change them in place, so the tests call them repeatedly to show that
 * nothing adds up. The search reads button centres in screen coordinates and takes a direction and
 * an optional panel.
 */
#include "zel/gui_setup.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

class GuiSetupTest : public ZelTest {};

TEST_F(GuiSetupTest, CentringMovesTopLevelPanelsOnceByTheChangeOfOffset) {
    zel_TPanel *top = zel_CreatePanel("pan_top", 10, 20, 800, 600, nullptr);
    zel_TPanel *nested = zel_CreatePanel("pan_nested", 5, 6, 100, 100, top);
    struct Case {
        int width, height;
        float x, y;
    };
    // The offset is half the room beyond 800 x 600, in whole pixels and never below 0. For 1024 x
    // 768 it is 112 and 84, giving 10 + 112 = 122 and 20 + 84 = 104; 1025 also gives 112, and 640
    // x 480 gives 0. Each call moves the panel by the difference from the last offset, so the
    // repeated size lands on the same place.
    const Case cases[] = {{1024, 768, 122, 104}, {1025, 600, 122, 20}, {640, 480, 10, 20}, {1024, 768, 122, 104}};
    for (const Case &c : cases) {
        zel_SetGuiResolution(c.width, c.height);
        EXPECT_EQ(zel_GUI::ScreenWidth(), c.width);
        EXPECT_EQ(zel_GUI::ScreenHeight(), c.height);
        EXPECT_FLOAT_EQ(top->gX, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(top->gY, c.y) << c.width << "x" << c.height;
        // Relative to its parent, so never moved itself.
        EXPECT_FLOAT_EQ(nested->gX, 5);
        EXPECT_FLOAT_EQ(nested->gY, 6);
    }
}

TEST_F(GuiSetupTest, ColoursReachPanelsGadgetsAndExtrasByTheirRules) {
    // A shade comes out just under nine tenths of its input, as a whole number: 170 gives 152
    // although nine tenths is exactly 153.
    EXPECT_EQ(zel_ColumnShade(255), 229);
    EXPECT_EQ(zel_ColumnShade(170), 152);
    EXPECT_EQ(zel_ColumnShade(100), 89);
    EXPECT_EQ(zel_ColumnShade(10), 8);

    zel_TPanel *panel = zel_CreatePanel("pan", 0, 0, 100, 100, nullptr);
    zel_TButton *button = zel_CreateButton("btn", "", 0, 0, 10, 10, panel);
    // Set beforehand to show that the alpha passed to zel_SetGuiColour reaches panels but not the
    // gadgets in them.
    button->SetAlpha(0.5f);
    zel_TProgressBar *bar = zel_CreateProgressBar("prg", "", 0, 0, 100, 20, panel);
    // The bar keeps its own white and black, but the walk still goes through it, so this button
    // inside it is coloured.
    zel_TButton *inBar = zel_CreateButton("btn_in_bar", "", 0, 0, 10, 10, bar);
    zel_TPanel *extra = zel_CreatePanel("pan_extra", 0, 0, 10, 10, nullptr);
    // This removes the last registered panel, so it must follow the creation of the extra
    // directly. Left in the list, the extra could be coloured as a panel instead of a gadget.
    zel_GUI::gPanels.pop_back(); // an extra that is not also a registered panel
    zel_GUI::AddExtra(extra);
    extra->SetAlpha(0.3f);

    zel_SetGuiColour("102030", "646464", "FF8000", 0.75f, "0A0B0C");
    EXPECT_EQ(panel->gColour, (std::array<int, 3>{16, 32, 48}));
    EXPECT_FLOAT_EQ(panel->gAlpha, 0.75f);
    EXPECT_EQ(button->gColour, (std::array<int, 3>{100, 100, 100}));
    EXPECT_EQ(button->gTextColour, (std::array<int, 3>{255, 128, 0}));
    EXPECT_FLOAT_EQ(button->gAlpha, 0.5f);
    EXPECT_EQ(bar->gColour[0], (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(bar->gTextColour, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(inBar->gColour, (std::array<int, 3>{100, 100, 100}));
    EXPECT_EQ(extra->gColour, (std::array<int, 3>{100, 100, 100}));
    EXPECT_FLOAT_EQ(extra->gAlpha, 0.3f);
    EXPECT_EQ(zel_GUI::gMouseR, 10);
    EXPECT_EQ(zel_GUI::gMouseB, 12);

    // A short cursor colour leaves the pointer colour; a short gadget colour gives black.
    zel_SetGuiColour("102030", "FFF", "000000", 1.0f, "FFF");
    EXPECT_EQ(zel_GUI::gMouseR, 10);
    EXPECT_EQ(button->gColour, (std::array<int, 3>{0, 0, 0}));
}

class ClosestButtonTest : public ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        screen = zel_CreateScreen("screen_nav", "");
        panel = zel_CreatePanel("pan_nav", 100, 100, 400, 400, nullptr);
        screen->AddPanel(panel);
        zel_SetScreen(screen);
    }
    // A button whose centre lands at (cx, cy) on screen.
    zel_TButton *ButtonAt(const char *name, int cx, int cy) {
        // Subtracts the panel's corner and half the button's size. For a centre of (300, 260) the
        // button goes to (190, 155) inside the panel.
        return zel_CreateButton(name, "", cx - 100 - 10, cy - 100 - 5, 20, 10, panel);
    }
    zel_TScreen *screen = nullptr;
    zel_TPanel *panel = nullptr;
};

TEST_F(ClosestButtonTest, AxisButtonsWinAndDirectionsNeedFivePixels) {
    zel_TButton *above = ButtonAt("btn_above", 300, 260);
    zel_TButton *aside = ButtonAt("btn_aside", 312, 284);
    zel_TButton *near = ButtonAt("btn_near", 300, 297);
    // Upwards, btn_aside is nearer at 20 px than btn_above at 40 px, but btn_above lies straight
    // on the axis and wins. btn_near is only 3 px up, too little to count as above.
    EXPECT_EQ(zel_GetClosestButton(300, 300, 1, nullptr), above);
    // Direction 0 takes the nearest button on any side, with no minimum distance, so btn_near at 3
    // px qualifies.
    EXPECT_EQ(zel_GetClosestButton(300, 300, 0, nullptr), near);
    EXPECT_EQ(zel_GetClosestButton(300, 300, 2, nullptr), aside);
    EXPECT_EQ(zel_GetClosestButton(300, 300, 3, nullptr), nullptr);
    EXPECT_EQ(zel_GetClosestButton(300, 300, 4, nullptr), nullptr);
    EXPECT_EQ(zel_GetClosestButton(300, 260, 0, nullptr), above);
    EXPECT_NE(zel_GetClosestButton(300, 260, 1, nullptr), above);
    // Being on the axis is a preference, not a condition: with btn_above hidden, btn_aside
    // answers.
    above->gHidden = 1;
    EXPECT_EQ(zel_GetClosestButton(300, 300, 1, nullptr), aside);
    panel->gHidden = 1;
    EXPECT_EQ(zel_GetClosestButton(300, 300, 0, nullptr), nullptr);
    // Naming a panel searches it even though it is hidden, while the search over the whole screen
    // skips it.
    EXPECT_EQ(zel_GetClosestButton(300, 300, 0, panel), near);
}

TEST_F(ClosestButtonTest, EqualDistancesKeepTheFirstMet) {
    // Both centres are 50 px from the point, so only the order of creation decides.
    zel_TButton *first = ButtonAt("btn_first", 250, 300);
    ButtonAt("btn_second", 350, 300);
    EXPECT_EQ(zel_GetClosestButton(300, 300, 0, nullptr), first);
}

} // namespace
