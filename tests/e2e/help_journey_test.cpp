// The help pages as a player meets them, on the real GL display and driven only with fed clicks
// and keys, once in English and once in Polish: the track editor's help opened from its menu,
// paged through and closed with Escape; then a new career, whose screens' header help opens the
// page of the screen showing, paged forward to its last page and back, and closed again. Each page shown is
// captured (KV_PICTURE_DIR keeps the pictures for looking at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "config/display.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/help_page.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "journey_hands.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/screen_message.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "startup/game_state.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using kvtest::Press;

constexpr int kKeyF8 = 119; // the screenshot key

using kvtest::ClickOn;
using kvtest::Hands;
using kvtest::ReachHome;

bool ViewerUp() {
    const std::vector<zel_TPanel *> &popUps = zel_GUI::gPopUps;
    return bMessageBoxIsUp == 1 && pan_HelpFore &&
           std::find(popUps.begin(), popUps.end(), pan_HelpFore) != popUps.end();
}

// The page on show noted by its counter and first heading, and a picture of it taken.
Hands::Stage Look(const std::string &name) {
    return [name](Hands &h) {
        if (!ViewerUp()) {
            return false;
        }
        std::string heading;
        for (const std::string &row : THelpPage::l_page) {
            if (!row.empty()) {
                heading = row;
                break;
            }
        }
        // The counter reads the page of the document the viewer holds, in the player's language.
        const std::string page = std::to_string(THelpPage::currentpage + 1);
        EXPECT_EQ(lbl_Help_PageNo->GetText(),
                  GetLocaleText("Page") + " " + page + "/" + std::to_string(THelpPage::totalpages + 1));
        h.seen.push_back(zel_ScreenName() + " " + page + " " + heading);
        h.shotName = "help_" + name;
        Press(kKeyF8);
        h.Wait(2);
        return true;
    };
}

Hands::Stage Key(int key) {
    return [key](Hands &h) {
        Press(key);
        h.Wait(2);
        return true;
    };
}

Hands::Stage Closed() {
    return [](Hands &h) {
        if (bMessageBoxIsUp != 0) {
            return false;
        }
        h.seen.push_back("closed on " + zel_ScreenName());
        return true;
    };
}

class HelpJourney : public kvtest::JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        keepPictures = true;
    }
};

// The rows of the page are drawn in white with a black outline over the dimmed screen: a
// picture of the open viewer holds plenty of white pixels.
int WhitePixels(const gfx::Pixmap &picture) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const unsigned pixel = picture.ReadPixel(x, y);
            if ((pixel & 0xFFFFFFu) == 0xFFFFFFu) {
                ++count;
            }
        }
    }
    return count;
}

std::vector<Hands::Stage> EditorAndCareer(const std::string &lang, const std::string &driver) {
    return {
        [](Hands &h) { return zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE && h.Click(btn_Editor); },
        [](Hands &h) { return track && track->mode == CMODE_EDITORMENU && h.Click(btn_Editor_Help); },
        Look(lang + "_editor_1"),
        ClickOn(btn_Help_Next),
        Look(lang + "_editor_2"),
        Key(VKEY_ESCAPE),
        Closed(),
        ClickOn(btn_Editor_Exit),
        [](Hands &h) {
            // Leaving the editor is asked first.
            if (bMessageBoxIsUp == 0)
                return false;
            Press(VKEY_RETURN);
            h.Wait(2);
            return true;
        },
        // The options from the start screen, and their help.
        [](Hands &h) {
            return zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE && h.Click(btn_Options);
        },
        [](Hands &h) { return zel_ScreenName() == "screen_options" && h.Click(btn_Header_Help); },
        Look(lang + "_options_1"),
        Key(VKEY_ESCAPE),
        Closed(),
        ClickOn(btn_Options_Cancel),
        [](Hands &h) {
            return zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE && h.Click(btn_NewGame);
        },
        [](Hands &h) { return zel_ScreenName() == "screen_newplayer" && h.Click(btn_Header_Help); },
        Look(lang + "_newplayer_1"),
        Key(VKEY_ESCAPE),
        Closed(),
        [driver](Hands &h) { return h.TypeInto(txt_NewPlayer_Name, driver); },
        [lang](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Help" + lang); },
        ClickOn(btn_NewPlayer_Proceed),
        ReachHome,
        [](Hands &h) { return zel_ScreenName() == "screen_home" && h.Click(btn_Header_Help); },
        Look(lang + "_home_1"),
        ClickOn(btn_Help_Next),
        Look(lang + "_home_2"),
        ClickOn(btn_Help_Next),
        Look(lang + "_home_3"),
        ClickOn(btn_Help_Next),
        Look(lang + "_home_4"),
        ClickOn(btn_Help_Next),
        Look(lang + "_home_5"),
        ClickOn(btn_Help_Prev),
        Look(lang + "_home_4b"),
        Key(VKEY_ESCAPE),
        Closed(),
        [](Hands &) {
            input::TestFeed().Close();
            return true;
        },
    };
}

TEST_F(HelpJourney, EditorAndCareerHelpInEnglishAndPolish) {
    WriteSettings(kvtest::kWindowedSettings);
    const std::vector<std::string> english = Play(EditorAndCareer("en", "Ola Nowak"));
    const std::vector<std::string> englishExpected = {
        "screen_editor 1 c/u/Track Editor", "screen_editor 2 c/u/Track Editor",
        "closed on screen_editor",          "screen_options 1 c/u/Options",
        "closed on screen_options",         "screen_newplayer 1 c/u/New career",
        "closed on screen_newplayer",       "screen_home 1 c/u/Home",
        "screen_home 2 c/u/Home",           "screen_home 3 c/u/Home",
        "screen_home 4 c/u/Home",           "screen_home 5 c/u/Home",
        "screen_home 4 c/u/Home",           "closed on screen_home",
    };
    EXPECT_EQ(english, englishExpected);

    WriteSettings("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=pl\r\n");
    const std::vector<std::string> polish = Play(EditorAndCareer("pl", "Jan Zieliński"));
    const std::vector<std::string> polishExpected = {
        "screen_editor 1 c/u/Edytor torów", "screen_editor 2 c/u/Edytor torów",
        "closed on screen_editor",          "screen_options 1 c/u/Opcje",
        "closed on screen_options",         "screen_newplayer 1 c/u/Nowa kariera",
        "closed on screen_newplayer",       "screen_home 1 c/u/Ekran główny",
        "screen_home 2 c/u/Ekran główny",   "screen_home 3 c/u/Ekran główny",
        "screen_home 4 c/u/Ekran główny",   "screen_home 5 c/u/Ekran główny",
        "screen_home 4 c/u/Ekran główny",   "closed on screen_home",
    };
    EXPECT_EQ(polish, polishExpected);
    ASSERT_FALSE(pictures.empty());
    for (const gfx::PixmapRef &picture : pictures) {
        ASSERT_TRUE(picture);
        EXPECT_GT(WhitePixels(*picture), 2000) << "the page's text shows";
    }
}

// The career screens whose own handlers are still being built are shown directly; each one's
// header help then opens its page, read to its last page and closed.
std::vector<Hands::Stage> EveryHeaderPage(const std::string &lang) {
    std::vector<Hands::Stage> stages = {
        [](Hands &h) {
            return zel_ScreenName() == "screen_start" && track->mode == CMODE_NONE && h.Click(btn_NewGame);
        },
        [](Hands &h) { return h.TypeInto(txt_NewPlayer_Name, "Ada Lis"); },
        [lang](Hands &h) { return h.TypeInto(txt_NewPlayer_SaveName, "Pages" + lang); },
        ClickOn(btn_NewPlayer_Proceed),
        ReachHome,
    };
    for (const char *screen :
         {"screen_team", "screen_finances", "screen_leaderboards", "screen_news", "screen_newcontract", "screen_casino",
          "screen_blackjack", "screen_roulette", "screen_slots"}) {
        const std::string name = screen;
        stages.push_back([name](Hands &h) {
            zel_SetScreen(name, 0);
            btn_Header_Help->Show();
            h.Wait(2);
            return true;
        });
        stages.push_back(ClickOn(btn_Header_Help));
        // Every page in turn, up to the last (the pages are fewer than five).
        for (int page = 1; page <= 5; ++page) {
            stages.push_back([name, lang, page](Hands &h) {
                if (!ViewerUp())
                    return false;
                return page > THelpPage::totalpages + 1 ||
                       Look(lang + "_" + name.substr(7) + "_" + std::to_string(page))(h);
            });
            stages.push_back([page](Hands &h) { return page >= THelpPage::totalpages + 1 || h.Click(btn_Help_Next); });
        }
        stages.push_back(Key(VKEY_ESCAPE));
        stages.push_back(Closed());
    }
    stages.push_back([](Hands &) {
        input::TestFeed().Close();
        return true;
    });
    return stages;
}

TEST_F(HelpJourney, EveryCareerScreensHeaderHelpInEnglishAndPolish) {
    for (const char *lang : {"en", "pl"}) {
        SCOPED_TRACE(lang);
        WriteSettings(std::string("screenw=800\r\nscreenh=600\r\nfullscreen=0\r\nlanguage=") + lang + "\r\n");
        const std::vector<std::string> seen = Play(EveryHeaderPage(lang));
        // Each screen's page from its first page to its last, then closed on that screen.
        std::vector<std::string> screens;
        for (const std::string &line : seen) {
            if (line.rfind("closed on ", 0) == 0)
                screens.push_back(line.substr(10));
        }
        EXPECT_EQ(screens, (std::vector<std::string>{"screen_team", "screen_finances", "screen_leaderboards",
                                                     "screen_news", "screen_newcontract", "screen_casino",
                                                     "screen_blackjack", "screen_roulette", "screen_slots"}));
        for (size_t i = 0; i + 1 < seen.size(); ++i) {
            if (seen[i + 1].rfind("closed on ", 0) == 0) {
                EXPECT_EQ(seen[i].substr(0, seen[i].find(' ')), seen[i + 1].substr(10)) << "its own page";
            }
        }
    }
    for (const gfx::PixmapRef &picture : pictures) {
        ASSERT_TRUE(picture);
        EXPECT_GT(WhitePixels(*picture), 2000) << "the page's text shows";
    }
}

} // namespace
