// The shipped skin against the gadget wiring: every reference the game keeps binds to a gadget
// of its class, the gadgets made in code stand where the layout rules put them, and every
// screen fits the 800 x 600 design area without siblings on top of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "career/finances_gadgets.h"
#include "career/season/hub_gadgets.h"
#include "career/shop_item.h"
#include "casino/casino_screens.h"
#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "locale/locale.h"
#include "online/online.h"
#include "race/hud/race_panels.h"
#include "startup/gadget_check.h"
#include "startup/gadget_wiring.h"
#include "support/gl_fixture.h"
#include "track/editor_gadgets.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel/xml_loader.h"

namespace {

// Compares the exact dynamic type through typeid, so a gadget of a class derived from the named
// one does not match. A null gadget gives false, and so does a kind that is not in the list, such
// as zel_TCanvas.
bool IsKind(const zel_TGadget *g, const std::string &kind) {
    if (g == nullptr) {
        return false;
    }
    const std::type_info &t = typeid(*g);
    return (kind == "zel_TPanel" && t == typeid(zel_TPanel)) || (kind == "zel_TButton" && t == typeid(zel_TButton)) ||
           (kind == "zel_TLabel" && t == typeid(zel_TLabel)) || (kind == "zel_TTable" && t == typeid(zel_TTable)) ||
           (kind == "zel_TComboBox" && t == typeid(zel_TComboBox)) ||
           (kind == "zel_TTextField" && t == typeid(zel_TTextField)) ||
           (kind == "zel_TCheckBox" && t == typeid(zel_TCheckBox)) ||
           (kind == "zel_TSlider" && t == typeid(zel_TSlider)) ||
           (kind == "zel_TProgressBar" && t == typeid(zel_TProgressBar));
}

// Gives each test a freshly parsed and bound copy of the shipped skin. The gadget references are
// globals, so the toolkit is reset both before the skin is loaded and after the test.
class ShippedSkin : public kvtest::RecordingDisplayTest {
protected:
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        zel_ResetToolkit();
        savedAppLoc_ = gAppLoc;
        gAppLoc = KV_SOURCE_DIR "/data/";
        // The locale is loaded before the skin is parsed and bound because some gadget texts are
        // composed from it, such as the one expected on chk_Options_Kers.
        LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
        SetCurrentLocale("en");
        zel_Initialise_XML();
        zel_LoadSkin(gAppLoc + "Skin");
        zel_ParseGUI();
        // Binding looks gadgets up by path, so it needs the tree that zel_ParseGUI has just built.
        BindGadgetReferences();
        TOnline::SetUpOnline();
    }
    void TearDown() override {
        zel_ResetToolkit();
        gAppLoc = savedAppLoc_;
        RecordingDisplayTest::TearDown();
    }
    std::string savedAppLoc_;
};

// Every screen's list of references as bound by start-up (the launcher's are not among them).
constexpr size_t kSkinReferences = 196;

TEST_F(ShippedSkin, EveryRecordedReferenceHoldsTheGadgetAtItsPathOfItsClass) {
    // An exact count, so a binding that is dropped or added by accident shows up. Adding a
    // reference on purpose means raising kSkinReferences too.
    ASSERT_EQ(GadgetBindings().size(), kSkinReferences);
    std::vector<std::string> names;
    for (const GadgetBinding &b : GadgetBindings()) {
        SCOPED_TRACE(b.reference + " at " + b.path);
        EXPECT_TRUE(b.bound);
        zel_TGadget *found = zel_GetGadget(b.path);
        ASSERT_TRUE(IsKind(found, b.kind)) << "the skin has no " << b.kind << " there";
        // Current() reads the game's own reference back. Comparing it with a fresh lookup shows
        // that the reference still points at the gadget now standing at that path.
        EXPECT_EQ(b.Current(), found);
        names.push_back(b.reference);
    }
    // adjacent_find sees only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a reference is bound twice";
    EXPECT_TRUE(MissingGadgetReferences().empty());
}

TEST_F(ShippedSkin, EveryCodeMadeReferenceIsKeptWithItsClass) {
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(MadeGadgets().empty());
    for (const GadgetBinding &m : MadeGadgets()) {
        SCOPED_TRACE(m.reference);
        ASSERT_NE(m.Current(), nullptr);
        // Code-made gadgets are buttons or canvases here: any kind other than zel_TButton is
        // tested as a canvas. Unlike IsKind, dynamic_cast also accepts derived classes.
        EXPECT_TRUE(m.kind == "zel_TButton" ? dynamic_cast<zel_TButton *>(m.Current()) != nullptr
                                            : dynamic_cast<zel_TCanvas *>(m.Current()) != nullptr)
            << m.kind;
        EXPECT_NE(m.Current()->gParent, nullptr) << "made without its panel";
    }
}

TEST_F(ShippedSkin, CodeMadeGadgetsStandWhereTheLayoutRulesPutThem) {
    struct Place {
        const char *what;
        zel_TGadget *gadget;
        zel_TGadget *parent;
        int x, y, w, h;
    };
    // Positions are relative to the parent panel. The header buttons show the spacing: 32 wide
    // with a gap of 10 puts them 42 apart at 758, 716 and 674. The wide play button at 726 + 64
    // and the quit button at 758 + 32 both end at 790.
    const Place places[] = {
        {"exit", btn_ExitGame, pan_ExitGame, 7, 7, 16, 16},
        {"header quit", btn_Header_Quit, pan_Header, 758, 9, 32, 32},
        {"header options", btn_Header_Options, pan_Header, 716, 9, 32, 32},
        {"header help", btn_Header_Help, pan_Header, 674, 9, 32, 32},
        {"nav home", btn_NavBar_Home, pan_NavBar, 10, 9, 32, 32},
        {"nav casino", btn_NavBar_Casino, pan_NavBar, 178, 9, 32, 32},
        {"nav play", btn_NavBar_Play, pan_NavBar, 726, 9, 64, 32},
        {"nav practice", btn_NavBar_Practice, pan_NavBar, 684, 9, 32, 32},
        {"new player cancel", btn_NewPlayer_Cancel, pan_NewPlayer_Nav, 684, 9, 32, 32},
        {"new player proceed", btn_NewPlayer_Proceed, pan_NewPlayer_Nav, 726, 9, 64, 32},
        {"options cancel", btn_Options_Cancel, pan_Options_Nav, 684, 9, 32, 32},
        {"news proceed", btn_News_Proceed, pan_News_Nav, 726, 9, 64, 32},
        {"team back", btn_TeamProfile_Back, pan_TeamProfile, 654, 9, 32, 32},
        {"team edit", btn_TeamProfile_EditTeam, pan_TeamProfile, 738, 9, 32, 32},
        {"principal edit", btn_TeamProfile_EditPrincipal, pan_TeamProfile, 300, 56, 16, 16},
        {"driver 2 edit", btn_TeamProfile_EditDriver2, pan_DriverProfile2, 359, 9, 16, 16},
        {"track back", btn_Track_Back, pan_TrackProfile, 334, 8, 16, 16},
        {"history fwd", btn_History_Fwd, pan_History, 356, 8, 16, 16},
        {"friends casino", btn_Relations_FriendsCasino, pan_Relationships, 354, 212, 16, 16},
        {"casino slots", btn_Casino_Slots, pan_Casino_Nav, 136, 9, 32, 32},
        {"lobby exit", TOnline::btn_Online_Exit, TOnline::pan_Online, 754, 10, 16, 16},
        {"new player picture", can_NewPlayer_TeamImg, pan_NewPlayer, 20, 220, 160, 80},
        {"contract rating 3", can_NewContract_TeamRating3, pan_NewContract, 280, 200, 120, 16},
        {"help canvas", can_Help, pan_HelpFore, 10, 10, 760, 460},
        {"car picture", can_Finances_CarImg, pan_Finances_Cars, 49, 30, 152, 102},
        {"friends stars", can_Relations_FriendsStars, pan_Relationships, 85, 232, 280, 26},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.gadget, nullptr);
        EXPECT_EQ(p.gadget->gParent, p.parent);
        ASSERT_FALSE(p.parent->gChildren.empty());
        // Gadget coordinates are floats. The whole numbers in the table convert exactly, so plain
        // equality works, and a gadget left at a fractional position fails.
        EXPECT_EQ(p.gadget->gX, static_cast<float>(p.x));
        EXPECT_EQ(p.gadget->gY, static_cast<float>(p.y));
        EXPECT_EQ(p.gadget->gW, static_cast<float>(p.w));
        EXPECT_EQ(p.gadget->gH, static_cast<float>(p.h));
    }
    // Code-made gadgets come after the skin's, in statement order.
    const auto &team = pan_TeamProfile->gChildren;
    // The index below subtracts nine from an unsigned size, which would wrap round to a huge
    // number if the panel had fewer children.
    ASSERT_GE(team.size(), 9u);
    const zel_TGadget *tail[] = {
        can_TeamProfileImg,          can_TeamProfileNat,          btn_TeamProfile_Back,
        btn_TeamProfile_Fwd,         btn_TeamProfile_EditTeam,    btn_TeamProfile_EditPrincipal,
        can_TeamProfile_TeamRating1, can_TeamProfile_TeamRating2, can_TeamProfile_TeamRating3};
    for (size_t i = 0; i < std::size(tail); ++i) {
        // Counts from the end of the list, so the skin may have any number of gadgets in front.
        // With 12 children, tail[0] is compared with child 12 - 9 + 0 = 3 and tail[8] with child
        // 11.
        EXPECT_EQ(team[team.size() - std::size(tail) + i], tail[i]) << i;
    }
    EXPECT_EQ(pan_DriverProfile1->gChildren.back(), btn_TeamProfile_EditDriver1);
    EXPECT_EQ(txt_Editor_TrackMap->GetText(), "TrackIm_1.png");
    EXPECT_EQ(chk_Options_Kers->gText, GetLocaleText("KERS") + " (" + GetLocaleText("Boost") + ")");
    EXPECT_EQ(TOnline::chk_Online_Bots->GetState(), 1);
    EXPECT_EQ(TOnline::chk_Online_Quali->GetState(), 0);
}

TEST_F(ShippedSkin, TheExitButtonIsOnlyOfferedWhereNoCareerOrSessionIsOpen) {
    for (const zel_TScreen *screen : zel_GUI::gScreens) {
        for (const zel_TPanel *panel : screen->gPanels) {
            // Compares pointers and not names, so it finds the very panel the game's reference is
            // bound to in whichever screen lists it.
            if (panel == pan_ExitGame) {
                EXPECT_EQ(screen->gName, "screen_start");
            }
        }
    }
}

// A rectangle given by its top left corner and size. It holds panels in screen coordinates and
// gadgets in their panel's coordinates, so only boxes of the same level may be compared.
struct Box {
    float x, y, w, h;
};

// The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10 and one
// starting at 10 are fine, while one starting at 9 collides if they also meet vertically.
bool Overlap(const Box &a, const Box &b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Panels of one screen may share a place only where the game shows one of them at a time.
bool SharePlaceByDesign(const std::string &a, const std::string &b) {
    const std::vector<std::vector<std::string>> groups = {{"pan_loadgame", "pan_loadreplay", "pan_quickrace"},
                                                          {"pan_results", "pan_relationships"},
                                                          // A screen's title in the header's hidden cash bar.
                                                          {"pan_header", "pan_options_title"},
                                                          {"pan_header", "pan_newplayer_title"}};
    // Both names must be in the same group, in either order. The header may therefore share its
    // place with either title panel, but the two titles are in separate groups and may not overlap
    // each other.
    for (const auto &group : groups) {
        if (std::find(group.begin(), group.end(), a) != group.end() &&
            std::find(group.begin(), group.end(), b) != group.end()) {
            return true;
        }
    }
    return false;
}

// Works on two levels: panels against the design area and the other panels of their screen, then
// gadgets against their panel and its other gadgets. Gadgets of different panels are not compared
// with each other.
TEST_F(ShippedSkin, EveryScreenFitsTheDesignAreaWithoutOverlaps) {
    for (const zel_TScreen *screen : zel_GUI::gScreens) {
        for (size_t i = 0; i < screen->gPanels.size(); ++i) {
            const zel_TPanel *panel = screen->gPanels[i];
            SCOPED_TRACE(screen->gName + " / " + panel->gName);
            const Box pb{panel->gX, panel->gY, panel->gW, panel->gH};
            // The far edges are inclusive, so a panel at 0 that is 800 wide just fits.
            EXPECT_TRUE(pb.x >= 0 && pb.y >= 0 && pb.x + pb.w <= 800 && pb.y + pb.h <= 600);
            // Starting at i + 1 takes each pair once and keeps a panel from being compared with
            // itself. That is enough because SharePlaceByDesign and Overlap give the same answer
            // with their arguments swapped.
            for (size_t j = i + 1; j < screen->gPanels.size(); ++j) {
                const zel_TPanel *other = screen->gPanels[j];
                if (!SharePlaceByDesign(panel->gName, other->gName)) {
                    EXPECT_FALSE(Overlap(pb, {other->gX, other->gY, other->gW, other->gH})) << other->gName;
                }
            }
            const auto &kids = panel->gChildren;
            for (size_t a = 0; a < kids.size(); ++a) {
                // A child's position counts from its panel's corner, so the check below uses the
                // panel's size and leaves out its position. In a panel 200 wide, a gadget may
                // reach from x = 2 to x = 198.
                const Box ka{kids[a]->gX, kids[a]->gY, kids[a]->gW, kids[a]->gH};
                // Inside the panel's drawing area, which clips 2 px on every side.
                EXPECT_TRUE(ka.x >= 2 && ka.y >= 2 && ka.x + ka.w <= pb.w - 2 && ka.y + ka.h <= pb.h - 2)
                    << kids[a]->gName << " at " << ka.x << "," << ka.y << " " << ka.w << "x" << ka.h;
                for (size_t b = a + 1; b < kids.size(); ++b) {
                    // Star rows are drawn over the team picture on purpose, and a table's scroll bar
                    // lies along its own right edge.
                    const bool canvases = dynamic_cast<zel_TCanvas *>(kids[a]) && dynamic_cast<zel_TCanvas *>(kids[b]);
                    // Only the later gadget of the pair is tested for the scroll bar's name, so
                    // this relies on the bar coming after its table in gChildren.
                    const bool ownScrollBar = kids[b]->gName == kids[a]->gName + ":Scroll";
                    if (!canvases && !ownScrollBar) {
                        EXPECT_FALSE(Overlap(ka, {kids[b]->gX, kids[b]->gY, kids[b]->gW, kids[b]->gH}))
                            << kids[a]->gName << " and " << kids[b]->gName;
                    }
                }
            }
        }
    }
}

TEST_F(ShippedSkin, EveryCaptionAndHeadingHasAnEnglishText) {
    // The leading white space makes the match start at a whole attribute name, so one that merely
    // ends in "text" is passed over. Empty values do not match, and group 1 holds the locale key.
    const std::regex key(R"re(\s(?:text|heading)="([^"]+)")re");
    int keys = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(gAppLoc + "Skin/Panels")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators and their matches point into this string, so it has to be a named
        // copy that lives through the loop.
        const std::string file = text.str();
        for (std::sregex_iterator m(file.begin(), file.end(), key), end; m != end; ++m, ++keys) {
            // A leading '@' is taken as the mark of a key without a text. rfind with position 0
            // looks at the first character only, so "@Key" gives 0 and fails, while a text with an
            // '@' further in passes.
            EXPECT_NE(GetLocaleText((*m)[1].str(), "en").rfind('@', 0), 0u) << (*m)[1] << " in " << entry.path();
        }
    }
    // Guards the scan itself: a wrong folder or a pattern that matches nothing would otherwise
    // pass in silence.
    EXPECT_GT(keys, 100);
    for (const char *tooltip : {"btn_ExitGame", "btn_Header_Quit", "btn_NavBar_Play", "btn_NavBar_PlayRace",
                                "btn_Casino_Slots", "btn_News_Proceed", "btn_NewPlayer_Proceed", "KERS", "Boost"}) {
        EXPECT_NE(GetLocaleText(tooltip, "pl").rfind('@', 0), 0u) << tooltip;
    }
}

// A skin that lacks the game's panels: nothing crashes, the code-made gadgets exist without a
// parent, and the check names every missing path with the class it wanted.
class ForeignSkin : public kvtest::RecordingDisplayTest {
protected:
    // Parses the fixture skin but leaves the binding to the test, since how binding copes with
    // missing panels is what is being tested. No locale is loaded here.
    void SetUp() override {
        RecordingDisplayTest::SetUp();
        zel_ResetToolkit();
        zel_Initialise_XML();
        zel_LoadSkin(KV_FIXTURES_DIR "/skin");
        zel_ParseGUI();
    }
    void TearDown() override {
        zel_ResetToolkit();
        RecordingDisplayTest::TearDown();
    }
};

TEST_F(ForeignSkin, MissingGadgetsAreNamedAndCodeMadeOnesStandAlone) {
    BindGadgetReferences();
    // This must stop the test on failure because the next line reads through the pointer.
    ASSERT_NE(btn_ExitGame, nullptr);
    EXPECT_EQ(btn_ExitGame->gParent, nullptr);
    ASSERT_NE(can_Help, nullptr);
    EXPECT_EQ(can_Help->gParent, nullptr);
    EXPECT_EQ(pan_Header, nullptr);
    const std::vector<std::string> missing = MissingGadgetReferences();
    // Equal sizes mean that not one recorded reference found its gadget in this skin.
    EXPECT_EQ(missing.size(), GadgetBindings().size());
    // An entry reads as the reference, its path and the wanted class in brackets. The two samples
    // cover a panel and a gadget inside a panel.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "pan_ExitGame: pan_exitgame (zel_TPanel)"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "sld_Options_Laps: pan_options/sld_laps (zel_TSlider)"),
              missing.end());
}

TEST(GadgetPlacing, WidthsFromTheRightEdgeAreCutTowardZero) {
    struct Case {
        float width, first, second;
        int x;
    };
    // The result is width - first - second with the fraction dropped: 170.9 - 24 - 22 = 124.9
    // gives 124. The row with 45.5 tells cutting from rounding down, as -0.5 must give 0 and not
    // -1. A panel that is too narrow gives a negative position, as in 100 - 74 - 42 = -16.
    const Case cases[] = {
        {170.9f, 24, 22, 124}, {170.9f, 24, 0, 146}, {45.5f, 24, 22, 0}, {45.5f, 24, 0, 21},
        {800, 74, 42, 684},    {600, 74, 42, 484},   {100, 74, 42, -16}, {757.9f, 42, 0, 715},
    };
    zel_TPanel panel;
    for (const Case &c : cases) {
        panel.gW = c.width;
        EXPECT_EQ(FromRightEdge(&panel, c.first, c.second), c.x) << c.width << " - " << c.first << " - " << c.second;
    }
    // A skin without the wanted panel leaves a null reference, and the position then falls back to
    // 0.
    EXPECT_EQ(FromRightEdge(nullptr, 24, 22), 0);
}

} // namespace
