// The start-up body up to the door of the front-end loop, with the shipped skin and data: every
// reference is bound, the casino and the online module are ready, and nothing is open that the
// shutdown would have to close.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/finances_gadgets.h"
#include "career/season/hub_gadgets.h"
#include "casino/cards.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "online/online.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/recording_backend.h"
#include "race/hud/race_panels.h"
#include "race/session/radio.h"
#include "startup/casino_setup.h"
#include "startup/gadget_check.h"
#include "startup/shutdown.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "track/editor_gadgets.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/panel.h"

namespace {

using SkinStartup = kvtest::RecordingStartupTest;

TEST_F(SkinStartup, TheGameStartsWithEveryReferenceBoundAndTheCasinoAndLobbyReady) {
    kvtest::ResetAfterStart();
    SetStopBeforeFrontEnd(true);
    WriteSettings("screenw=1024\r\nscreenh=768\r\nfullscreen=0\r\nlanguage=pl\r\n");
    SetLauncherFrameHook([](int) { input::TestFeed().KeyPress(VKEY_RETURN); });

    ASSERT_EQ(RunStartupBody(), 0);

    EXPECT_TRUE(MissingGadgetReferences().empty());
    EXPECT_GT(GadgetBindings().size(), 190u);
    ASSERT_NE(btn_ExitGame, nullptr);
    EXPECT_EQ(btn_ExitGame->gParent, pan_ExitGame);
    EXPECT_EQ(zel_GetGadget("pan_exitgame/btn_exitgame"), btn_ExitGame);
    // Panels are centred on the display; what is made on them stays where their width puts it.
    EXPECT_EQ(pan_Header->gX, 112.0f);
    EXPECT_EQ(btn_Header_Quit->gX, 758.0f);
    EXPECT_EQ(chk_Options_Kers->gText, "KERS (Doładowanie)");

    EXPECT_EQ(MidScreenX, 512.0f);
    EXPECT_EQ(playerY, 484.0f);
    EXPECT_EQ(gameRoulette->tableX, 512.0f);
    EXPECT_EQ(gameRoulette->tableY, 164.0f);
    EXPECT_EQ(Deck->Cards.size(), 52u);
    EXPECT_TRUE(chn_Casino);
    EXPECT_TRUE(radioqueue.empty());
    EXPECT_EQ(TOnline::chk_Online_Collisions->GetState(), 1);
    EXPECT_FALSE(TOnline::myhost);
    EXPECT_EQ(ShutDown(), 0);
}

} // namespace
