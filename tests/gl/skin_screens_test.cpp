// Every screen of the shipped skin drawn on a real display, at 800 x 600 and centred on
// 1024 x 768, with a few sample rows so the columns can be judged. The pictures are saved to
// /tmp/skin_screens/ for a person to look at; the test itself checks that every panel and every
// gadget on it stays inside the centred 800 x 600 design area.
#include <filesystem>
#include <string>
#include <vector>

#include "career/season/profile_drawing.h"
#include "career/shop_item.h"
#include "casino/cards.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "config/tuning.h"
#include "locale/locale.h"
#include "online/online.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "startup/casino_setup.h"
#include "startup/gadget_refs_career.h"
#include "startup/gadget_refs_front.h"
#include "startup/gadget_wiring.h"
#include "startup/interface_pictures.h"
#include "support/gl_fixture.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"
#include "zel/panel.h"
#include "zel/xml_loader.h"

namespace {

const char *const kShots = "/tmp/skin_screens/";

const char *BackgroundOf(const std::string &screen) {
    if (screen == "screen_home" || screen == "screen_news" || screen == "screen_newcontract") {
        return "Media/Backgrounds/bg_home.jpg";
    }
    if (screen == "screen_team" || screen == "screen_newplayer") {
        return "Media/Backgrounds/bg_teams.jpg";
    }
    if (screen == "screen_leaderboards") {
        return "Media/Backgrounds/bg_tracks.jpg";
    }
    if (screen == "screen_finances") {
        return "Media/Backgrounds/bg_finances.jpg";
    }
    if (screen == "screen_casino") {
        return "Media/Backgrounds/bg_casino.jpg";
    }
    if (screen == "screen_blackjack") {
        return "Media/Backgrounds/bg_feltblue.png";
    }
    if (screen == "screen_roulette") {
        return "Media/Backgrounds/bg_felt.png";
    }
    if (screen == "screen_slots") {
        return "Media/Backgrounds/bg_machine.png";
    }
    return "incbin::Inc/bg.jpg";
}

void SampleRows(zel_TTable *table, int columns, int rows) {
    const char *const names[] = {"Alex Moreau", "Jonas Lindqvist", "Kenji Sato", "Marta Nowak", "Ravi Patel"};
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> texts;
        for (int c = 0; c < columns; ++c) {
            texts.push_back(c == 0 ? std::to_string(r + 1) : (c == 1 ? names[r % 5] : "1:23.456"));
        }
        table->AddItem(texts);
    }
}

class SkinScreens : public kvtest::GlDisplayTest {
protected:
    void SetUp() override {
        kvtest::GlDisplayTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        input::UseFeed(true);
        input::TestFeed().MouseMove(799, 599);
        savedAppLoc_ = gAppLoc;
        gAppLoc = KV_SOURCE_DIR "/data/";
        std::filesystem::create_directories(kShots);
        LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
        SetCurrentLocale("en");
        zel_ResetToolkit();
        zel_Initialise_XML();
        zel_LoadSkin(gAppLoc + "Skin");
        zel_AddFont("Default", "ARLRDBD.TTF", 11);
        zel_AddFont("Small", "ARLRDBD.TTF", 9);
        zel_AddFont("Medium", "ARLRDBD.TTF", 16);
        zel_AddFont("Large", "ARLRDBD.TTF", 24);
        zel_ParseGUI();
        zel_SetGuiColour("AAAAAA", "FFFFFF", "000000", 0.8f, "0000FF");
        BindGadgetReferences();
        TOnline::SetUpOnline();
        LoadCardPictures();
        FillSamples();
    }
    void TearDown() override {
        zel_ResetToolkit();
        input::UseFeed(false);
        gAppLoc = savedAppLoc_;
        if (gfx::DisplayOpen() && (gfx::DisplayWidth() != kWidth || gfx::DisplayHeight() != kHeight)) {
            gfx::OpenDisplay(kWidth, kHeight, false, 0);
            Settle();
        }
    }
    static void Settle() {
        for (int i = 0; i < 20; ++i) {
            gfx::Flip(0);
            input::PollSystem();
            sys::Delay(20);
        }
    }
    // What the career screens would have set: pictures, ratings and relationships.
    static void SamplePictures() {
        imgStar = LoadMyImage("Media/Interface/Star.png");
        imgStarLarge = LoadMyImage("Media/Interface/Star_Large.png");
        imgRelationsBoss = LoadMyImage("Media/Relations/Rel_Boss.png");
        imgRelationsPitCrew = LoadMyImage("Media/Relations/Rel_PitCrew.png");
        imgRelationsFans = LoadMyImage("Media/Relations/Rel_Fans.png");
        imgRelationsFriends = LoadMyImage("Media/Relations/Rel_Friends.png");
        imgTeamProfile = LoadMyImage("Media/Teams/Team_3.png");
        imgTeamProfileNat = LoadMyImage("Media/Nations/NationIm_10.png");
        imgDriverProfileFlag1 = imgTeamProfileNat;
        imgDriverProfileFlag2 = LoadMyImage("Media/Nations/NationIm_1.png");
        imgTrackProfileFlag = imgDriverProfileFlag2;
        NewPlayerTeamRating1 = 4.2f;
        NewPlayerTeamRating2 = 3.0f;
        NewPlayerTeamRating3 = 5.0f;
        gRelBoss = 72;
        gRelPitCrew = 45;
        gRelFans = 100;
        gRelFriends = 9;
    }
    static void FillSamples() {
        SamplePictures();
        prg_Title->SetText("$ 1,250,000");
        lbl_Date_Week->SetText("Week 7");
        lbl_Date_Day->SetText("Wednesday");
        lbl_Version->SetText(gVersion);
        SampleRows(tbl_Results, 5, 12);
        SampleRows(tbl_Championship_Drivers, 5, 24);
        SampleRows(tbl_Championship_Teams, 3, 12);
        SampleRows(tbl_LoadGame, 1, 4);
        SampleRows(tbl_RaceInfo, 5, 16);
        SampleRows(tbl_News_Results, 4, 24);
        SampleRows(tbl_Leaderboard, 3, 30);
        SampleRows(tbl_History, 4, 10);
        SampleRows(tbl_DriverProfile1, 3, 7);
        SampleRows(tbl_DriverProfile2, 3, 7);
        SampleRows(tbl_TeamProfile, 3, 5);
        SampleRows(tbl_Finances_Balance, 2, 5);
        SampleRows(tbl_Finances_Cars, 4, 8);
        SampleRows(tbl_Finances_Property, 4, 8);
    }
    // Draws the current screen over its background (and, on the card tables, a sample deal).
    void Shoot(const std::string &screen, const std::string &file, int offX, int offY) {
        gfx::SetClsColour(0, 0, 0);
        gfx::Cls();
        gfx::SetColour(255, 255, 255);
        gfx::SetAlpha(1);
        const std::string bg = BackgroundOf(screen);
        const gfx::ImageRef picture = LoadMyImage(bg);
        if (picture) {
            gfx::DrawImage(picture, static_cast<float>(offX), static_cast<float>(offY));
        }
        if (screen == "screen_blackjack") {
            SetBlackjackTableLayout(gfx::DisplayWidth(), gfx::DisplayHeight());
            for (int i = 0; i < 3; ++i) {
                gfx::DrawImageRect(i == 0 ? Back : CardImg[static_cast<size_t>(12 + 13 * i)],
                                   MidScreenX - 100 + 50 * static_cast<float>(i), dealerY - 75, 100, 150);
                gfx::DrawImageRect(CardImg[static_cast<size_t>(8 + 13 * i)],
                                   MidScreenX - 100 + 50 * static_cast<float>(i), playerY - 75, 100, 150);
            }
        }
        zel_Refresh();
        gfx::PixmapRef shot = gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
        ASSERT_NE(shot, nullptr);
        gfx::SavePixmapPNG(*shot, kShots + file);
    }
    // Every panel on every screen, and every gadget on them, inside the centred design area.
    static void ExpectInsideDesignArea(int offX, int offY) {
        for (const zel_TScreen *screen : zel_GUI::gScreens) {
            for (const zel_TPanel *panel : screen->gPanels) {
                std::vector<const zel_TGadget *> gadgets{panel};
                gadgets.insert(gadgets.end(), panel->gChildren.begin(), panel->gChildren.end());
                for (const zel_TGadget *g : gadgets) {
                    const int x = g->AbsoluteX() - offX, y = g->AbsoluteY() - offY;
                    EXPECT_TRUE(x >= 0 && y >= 0 && x + g->gW <= 800 && y + g->gH <= 600)
                        << screen->gName << " / " << g->gName << " at " << x << "," << y;
                }
            }
        }
    }
    void WalkEveryScreen(int width, int height) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const int offX = (width - 800) / 2, offY = (height - 600) / 2;
        ExpectInsideDesignArea(offX, offY);
        const std::vector<zel_TScreen *> screens = zel_GUI::gScreens;
        for (zel_TScreen *screen : screens) {
            if (screen->gName == "screen_settings") {
                continue; // the launcher's window, never on the game display
            }
            zel_SetScreen(screen);
            Shoot(screen->gName, screen->gName + "_" + size + ".png", offX, offY);
        }
        zel_SetScreen(std::string("screen_home"));
        pan_Results->Hide();
        pan_Relationships->Show();
        Shoot("screen_home", "screen_home_relations_" + size + ".png", offX, offY);
        pan_Relationships->Hide();
        pan_Results->Show();

        zel_SetScreen(std::string("screen_start"));
        zel_OpenPopUp("pan_messageboxback");
        zel_OpenPopUp("pan_messageboxfore");
        Shoot("screen_start", "popup_message_" + size + ".png", offX, offY);
        zel_ClosePopUp("pan_messageboxfore");
        zel_OpenPopUp("pan_helpfore");
        Shoot("screen_start", "popup_help_" + size + ".png", offX, offY);
        zel_ClosePopUp("pan_helpfore");
        zel_ClosePopUp("pan_messageboxback");
    }
    std::string savedAppLoc_;
};

TEST_F(SkinScreens, EveryScreenAt800x600AndCentredAt1024x768) {
    // The start screen shows one side panel at a time, the home screen results or relationships.
    pan_LoadReplay->Hide();
    pan_QuickRace->Hide();
    pan_Relationships->Hide();
    WalkEveryScreen(800, 600);

    ASSERT_TRUE(gfx::OpenDisplay(1024, 768, false, 0));
    Settle();
    kvtest::ResetDrawState(1024, 768);
    zel_SetGuiResolution(1024, 768);
    WalkEveryScreen(1024, 768);
    EXPECT_TRUE(std::filesystem::exists(std::string(kShots) + "screen_home_1024x768.png"));
}

} // namespace
