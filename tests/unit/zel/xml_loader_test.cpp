/*
 * Loads whole skins through zel_ParseGUI and checks the fonts, panels, gadgets, screens and events
 * that come out. Most tests parse the fixture skin chosen in SetUp and then look gadgets up by
 * path; the one for damaged files writes its own skin to a temporary folder and points gSkin at
 * it. Results land in the toolkit's global lists, which the base fixture resets around each test,
 * so every test has to parse for itself before it looks anything up.
 */
#include "zel/xml_loader.h"

#include <algorithm>

#include "locale/locale.h"
#include "support/temp_folder.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/combo_menu.h"
#include "zel/gadgets/date_box.h"
#include "zel/gadgets/group.h"
#include "zel/gadgets/image.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/search_box.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

class XmlLoaderTest : public ZelTest {
protected:
    // The base SetUp comes first because it resets the toolkit, which would undo a skin chosen
    // earlier. Only key_go and key_red get a text here; the tests count on other keys, such as
    // key_name and key_blue, having none.
    void SetUp() override {
        ZelTest::SetUp();
        AddLocaleText("key_go", "Go", "en", 0);
        AddLocaleText("key_red", "Red", "en", 0);
        zel_Initialise_XML();
        zel_LoadSkin(KV_FIXTURES_DIR "/skin");
    }
    // Gives null both for a path that leads nowhere and for a gadget of another type, so one
    // ASSERT_NE checks existence and type together.
    template <class T> static T *Get(const std::string &path) { return dynamic_cast<T *>(zel_GetGadget(path)); }
    // Counts direct children only, by exact name; gadgets inside a nested group or panel are not
    // seen.
    static int ChildrenNamed(zel_TGadget *parent, const std::string &name) {
        return static_cast<int>(std::count_if(parent->gChildren.begin(), parent->gChildren.end(),
                                              [&](zel_TGadget *g) { return g->gName == name; }));
    }
};

TEST_F(XmlLoaderTest, FontListEndsAtTheFirstClosingTag) {
    zel_ParseGUI();
    ASSERT_EQ(zel_GUI::gFonts.size(), 2u);
    EXPECT_EQ(zel_GUI::gFonts[0]->gName, "Default");
    EXPECT_EQ(zel_GUI::gFonts[1]->gName, "Big");
    // Font lookup ignores case: "big" finds the font listed as "Big".
    EXPECT_NE(zel_GetFont("big"), nullptr);
    EXPECT_EQ(zel_GetFont("After"), nullptr);
}

// Each lookup is asserted before its pointer is used. An ASSERT that fails leaves the test at
// once, so one gadget that was not made also hides the results of all the checks below it.
TEST_F(XmlLoaderTest, EveryElementMakesItsGadgetWithItsAttributes) {
    zel_ParseGUI();
    auto *main = zel_GetPanel("pan_main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gColour, (std::array<int, 3>{0x40, 0x60, 0xA0}));
    EXPECT_NE(main->gFont, nullptr);

    auto *go = Get<zel_TButton>("pan_main/btn_go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->gLabel->GetText(), "Go");
    // The link must already hold the screen itself when zel_ParseGUI returns, not just its name.
    EXPECT_EQ(go->gLink, zel_GUI::GetScreen("screen_two"));
    EXPECT_EQ(go->gColour, (std::array<int, 3>{0xC0, 0x40, 0x40}));

    auto *star = Get<zel_TButton>("pan_main/img_star");
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->gW, 24); // found beside the panel file
    auto *round = Get<zel_TButton>("pan_main/img_round");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->gCircle, 1);
    EXPECT_EQ(round->gRadius, 15);

    auto *name = Get<zel_TTextField>("pan_main/txt_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->gSearch, 1);
    // A key without a translation stays in the text as written, @ included. The combo box below
    // shows both outcomes: "Red" for a known key, "@key_blue" for an unknown one.
    EXPECT_EQ(name->GetText(), "@key_name");

    auto *scroll = Get<zel_TScrollBar>("pan_main/scr_list");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetMax(), 500);
    EXPECT_EQ(scroll->GetRange(), 100);
    EXPECT_FLOAT_EQ(scroll->gH, 200);

    auto *title = Get<zel_TLabel>("pan_main/lab_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gBackground, 1);
    EXPECT_EQ(title->gXAlign, 1);
    EXPECT_EQ(title->gYAlign, 2);

    auto *radio = Get<zel_TCheckBox>("pan_main/chk_radio");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->GetState(), 1);

    auto *cash = Get<zel_TProgressBar>("pan_main/prg_cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->GetValue(), 100);
    EXPECT_EQ(cash->gColour[1], (std::array<int, 3>{0, 0xC0, 0}));

    auto *team = Get<zel_TComboBox>("pan_main/cmb_team");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->CountItems(), 2);
    EXPECT_EQ(team->GetText(0), "Red");
    EXPECT_EQ(team->GetText(1), "@key_blue");
    EXPECT_EQ(team->GetData(1), 9);
    EXPECT_EQ(team->gIconWidth, 16);
    EXPECT_FLOAT_EQ(team->gMenu->gMaxH, 200);

    auto *logo = Get<zel_TImage>("pan_main/img_logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->gImage, nullptr); // found under the skin folder
    EXPECT_FLOAT_EQ(logo->gX, 360 + 50 - 20);
    EXPECT_FLOAT_EQ(logo->gY, 140 + 60 - 20);

    auto *drivers = Get<zel_TTable>("pan_main/tab_drivers");
    ASSERT_NE(drivers, nullptr);
    ASSERT_EQ(drivers->CountColumns(), 2);
    EXPECT_EQ(drivers->gIH, 18);
    EXPECT_EQ(drivers->gColour[2], (zel_RGB{0x20, 0x20, 0x20}));
    EXPECT_EQ(drivers->gColour[1], (zel_RGB{0xFF, 0xFF, 0}));
    // The common colour lands on the first column only.
    EXPECT_EQ(drivers->gColumns[0]->gColour[0], (zel_RGB{0x80, 0x80, 0x80}));
    EXPECT_EQ(drivers->gColumns[1]->gColour[0], (zel_RGB{0xA0, 0xA0, 0xA0}));
    EXPECT_EQ(drivers->gColumns[1]->gCentre, 1);

    auto *map = Get<zel_TCanvas>("pan_main/can_map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gBackground, 0);
    EXPECT_EQ(map->gEvents, 1);

    auto *laps = Get<zel_TSlider>("pan_main/sld_laps");
    ASSERT_NE(laps, nullptr);
    EXPECT_EQ(laps->gAlign, zel_TSlider::HORIZ_ALIGN);
    EXPECT_EQ(laps->gEndVal, 10);

    auto *row = Get<zel_TGroup>("pan_main/grp_row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gXGap, 9);
    EXPECT_EQ(row->gYGap, 5);
    EXPECT_NE(Get<zel_TButton>("pan_main/grp_row/btn_in_group"), nullptr);

    // A nested panel can be reached in two ways: by its own name, as if it were top-level, and by
    // the path through its parent. Both must give the same object.
    auto *inner = zel_GetPanel("pan_inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gParent, main);
    EXPECT_EQ(inner->gBorder, 0);
    EXPECT_NE(Get<zel_TButton>("pan_inner/btn_inner"), nullptr);
    EXPECT_EQ(Get<zel_TPanel>("pan_main/pan_inner"), inner);
}

TEST_F(XmlLoaderTest, ExactLiteralsAndValueRules) {
    zel_ParseGUI();
    auto *quirks = zel_GetPanel("pan_quirks");
    ASSERT_NE(quirks, nullptr);
    EXPECT_EQ(quirks->gParent, nullptr); // under an unregistered wrapper: top-level
    EXPECT_FLOAT_EQ(quirks->gX, 12);
    EXPECT_EQ(quirks->gBackground, 0);
    EXPECT_NE(zel_GetPanel("pan_popup"), nullptr);

    EXPECT_EQ(Get<zel_TButton>("pan_quirks/btn_hidden")->gHidden, 0);
    EXPECT_EQ(Get<zel_TButton>("pan_quirks/btn_really_hidden")->gHidden, 1);
    EXPECT_EQ(Get<zel_TCheckBox>("pan_quirks/chk_one")->GetState(), 0);
    auto *notCircle = Get<zel_TButton>("pan_quirks/img_not_circle");
    ASSERT_NE(notCircle, nullptr);
    EXPECT_EQ(notCircle->gCircle, 0);
    // A picture that cannot be found does not stop the button from being made; it only leaves the
    // image null.
    EXPECT_EQ(notCircle->gButtonImage, nullptr); // the picture is not beside this panel file

    // A label without a name cannot be asked for by path, so the children are searched for it.
    zel_TLabel *anonymous = nullptr;
    for (zel_TGadget *child : quirks->gChildren)
        if (auto *label = dynamic_cast<zel_TLabel *>(child); label && label->gName.empty())
            anonymous = label;
    ASSERT_NE(anonymous, nullptr);
    EXPECT_EQ(anonymous->gColour, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FLOAT_EQ(anonymous->gAlpha, 0);

    EXPECT_EQ(Get<zel_TGadget>("pan_quirks/btn_capital"), nullptr);
    EXPECT_EQ(Get<zel_TGadget>("pan_quirks/lab_orphan"), nullptr);
    // Unnamed buttons are not made, so their link goes nowhere.
    EXPECT_EQ(ChildrenNamed(quirks, ""), 1);
    EXPECT_EQ(zel_GetPanel("pan_ignored"), nullptr);
}

TEST_F(XmlLoaderTest, ScreensListTheirPanelsUntilTheFirstClosingTag) {
    zel_ParseGUI();
    auto *home = zel_GUI::GetScreen("screen_home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->GetFamily(), "menu");
    ASSERT_EQ(home->gPanels.size(), 2u);
    EXPECT_EQ(home->gPanels[0], zel_GetPanel("pan_main"));
    // Screens refer to panels and do not copy them: screen_two below lists this same pan_quirks
    // object.
    EXPECT_EQ(home->gPanels[1], zel_GetPanel("pan_quirks"));
    auto *two = zel_GUI::GetScreen("screen_two");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->gPanels.size(), 1u);
    EXPECT_EQ(two->gPanels[0], zel_GetPanel("pan_quirks"));
    EXPECT_EQ(zel_GUI::GetScreen("screen_commented"), nullptr);
    // No link may still be waiting once the load is over.
    EXPECT_TRUE(zel_Link::Links.empty());
}

TEST_F(XmlLoaderTest, LoadingPostsHideAndProgressEventsAndBuildsOnce) {
    // SetUp has already made the first call. Were the handlers registered twice, elements could be
    // built twice, which the count of btn_go below would show.
    zel_Initialise_XML(); // a second call registers nothing more
    zel_ParseGUI();
    // Drained before the second load, so the counts cover the events of one load only.
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "btn_really_hidden"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "btn_hidden"), 0);
    // The combo box's drop-down is a gadget of its own, named after the box with ":Menu" added,
    // and it starts hidden.
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "cmb_team:Menu"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, "prg_cash"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_GADGETSELECT, "sea_track"), 1);
    EXPECT_EQ(ChildrenNamed(zel_GetPanel("pan_main"), "btn_go"), 1);

    // A second load adds everything again; lookups keep answering the first.
    auto *first = zel_GetPanel("pan_main");
    // Both the count and the pointer have to be taken before the second load, as they are what it
    // is compared with.
    const size_t panels = zel_GUI::gPanels.size();
    zel_ParseGUI();
    EXPECT_EQ(zel_GUI::gPanels.size(), 2 * panels);
    EXPECT_EQ(zel_GetPanel("pan_main"), first);
    EXPECT_EQ(zel_GUI::GetScreen("screen_home")->gPanels[0], first);
}

// Each file breaks in its own way, and all are read in one load, so a bad file must not keep the
// others from being read. Elements complete before the damage count; the one cut short does not:
// btn_ok is made, btn_bad is not.
TEST_F(XmlLoaderTest, DamagedFilesKeepWhatWasReadAndNeverCrash) {
    kvtest::TempFolder skin;
    skin.Write("Fonts/Fonts.xml", "<fonts><font name=\"Default\" url=\"ARLRDBD.TTF\" size=\"12\"/><font name=");
    skin.Write("Panels/broken.xml", "<panel name=\"pan_broken\" w=\"100\" h=\"100\"><button name=\"btn_ok\" "
                                    "w=\"10\" h=\"10\"/><button name=\"btn_bad\" <<<");
    skin.Write("Panels/empty.xml", "");
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The nine bytes are three binary ones and the six of "<panel".
    skin.Write("Panels/binary.xml", std::string("\0\xff\xfe<panel", 9));
    skin.Write("Panels/entity.xml", "<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                    "<panel name=\"pan_entity\" w=\"1\" h=\"1\"><label text=\"&e;\"/></panel>");
    skin.Write("Screens/broken.xml", "<screen name=\"screen_broken\"><panel name=\"pan_broken\"/><panel");
    skin.Write("Screens/unnamed.xml", "<screen><panel name=\"pan_broken\"/></screen>");
    // Replaces the fixture skin from SetUp; zel_ParseGUI reads from whatever folder gSkin names
    // when it is called.
    zel_GUI::gSkin = skin.Root();
    zel_ParseGUI();
    EXPECT_NE(zel_GetFont("default"), nullptr);
    ASSERT_NE(zel_GetPanel("pan_broken"), nullptr);
    EXPECT_NE(zel_GetGadget("pan_broken/btn_ok"), nullptr);
    EXPECT_EQ(zel_GetGadget("pan_broken/btn_bad"), nullptr);
    auto *broken = zel_GUI::GetScreen("screen_broken");
    ASSERT_NE(broken, nullptr);
    // The reference cut off at the end of the file is not counted, only the complete one before
    // it.
    EXPECT_EQ(broken->gPanels.size(), 1u);
    // Only screen_broken is registered; a screen without a name makes none.
    EXPECT_EQ(zel_GUI::gScreens.size(), 1u);
    // An external entity is never fetched into a text.
    if (auto *entity = zel_GetPanel("pan_entity"); entity && !entity->gChildren.empty()) {
        // The parser may refuse the document or drop the label, and the condition above accepts
        // both. If a label was made, its text must not hold "root", a word the named system file
        // normally contains.
        auto *label = dynamic_cast<zel_TLabel *>(entity->gChildren[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText().find("root"), std::string::npos);
    }
    // A missing skin folder reads as empty.
    zel_GUI::gSkin = skin.Path("nowhere");
    // Nothing is expected afterwards; the load only has to return.
    zel_ParseGUI();
}

} // namespace
