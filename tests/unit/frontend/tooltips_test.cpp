// The tooltips of the buttons made in code: each set from the language file whenever the start
// screen is set up, like buttons sharing one text, a missing key shown as "@" and the key, and
// the buttons of the skin's layout files left without one.
#include <gtest/gtest.h>

#include <string>

#include "career/season/hub_gadgets.h"
#include "frontend/front_gadgets.h"
#include "frontend/start_screen.h"
#include "frontend/tooltips.h"
#include "locale/locale.h"
#include "skin_fixture.h"
#include "support/temp_folder.h"
#include "zel/gadgets/button.h"

namespace {

using ToolTipsOfCodeMadeButtons = kvtest::ShippedSkinTest;

TEST_F(ToolTipsOfCodeMadeButtons, TheStartScreenSetsEveryTipFromTheLanguageFile) {
    SetUpScreen_Start();
    ASSERT_EQ(ToolTips().size(), 32u);
    for (const ToolTip &tip : ToolTips()) {
        SCOPED_TRACE(tip.key);
        ASSERT_NE(*tip.button, nullptr) << "made at start-up";
        EXPECT_EQ((*tip.button)->gTip, GetLocaleText(tip.key));
        EXPECT_NE((*tip.button)->gTip.substr(0, 1), "@");
    }
    // Buttons that do the same read the same.
    EXPECT_EQ(btn_Relations_PitCrewCasino->gTip, btn_NavBar_Casino->gTip);
    EXPECT_EQ(btn_Relations_FriendsCasino->gTip, btn_NavBar_Casino->gTip);
    for (const zel_TButton *edit :
         {btn_TeamProfile_EditPrincipal, btn_TeamProfile_EditDriver1, btn_TeamProfile_EditDriver2})
        EXPECT_EQ(edit->gTip, btn_TeamProfile_EditTeam->gTip);
    // The start screen's own buttons carry captions instead.
    for (const zel_TButton *main :
         {btn_NewGame, btn_LoadGame, btn_Options, btn_QuickRace, btn_Online, btn_Editor, btn_LoadReplay}) {
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->gTip, "") << main->gName;
    }
}

TEST_F(ToolTipsOfCodeMadeButtons, EachSetUpWritesTheTipsAgainInTheCurrentLanguage) {
    SetUpScreen_Start();
    // A career's qualifying day changed the Play button's tip; back at the start it is the
    // plain one again.
    btn_NavBar_Play->gTip = GetLocaleText("btn_NavBar_PlayQualify");
    SetCurrentLocale("pl");
    SetUpScreen_Start();
    EXPECT_EQ(btn_NavBar_Play->gTip, GetLocaleText("btn_NavBar_Play", "pl"));
    EXPECT_EQ(btn_ExitGame->gTip, "Wyjdź z gry");
}

TEST_F(ToolTipsOfCodeMadeButtons, AKeyTheLanguageFileLacksShowsAsTheKey) {
    kvtest::TempFolder dir;
    ResetLocaleState();
    LoadLocaleFile(dir.Write(
        "short.kxt", R"(<locale default="en"><tag name="btn_ExitGame"><trans lang="en">Bye</trans></tag></locale>)"));
    SetCurrentLocale("en");
    SetUpToolTips();
    EXPECT_EQ(btn_ExitGame->gTip, "Bye");
    EXPECT_EQ(btn_Track_Fwd->gTip, "@btn_Track_Fwd") << "still a tip, so it still shows";
    EXPECT_EQ(btn_Relations_FriendsCasino->gTip, "@btn_NavBar_Casino");
}

} // namespace
