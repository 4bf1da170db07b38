// The casino as a player meets it, on the real display: a career with 10,000 in cash loaded to
// its home screen, the casino entered by the navigation bar (spending the day's free activity),
// one blackjack game, one roulette spin on a number and on red, one slot-machine spin, a second
// spin while another program reads the save (refused, told and staking nothing), then home and
// out through the exit button. The random source is seeded after start-up and the clock and
// the clicks are fed, so every result is the seed's; the test reads each result off the game
// and its own tally of the rules, and the save's cash and gambling total must agree with it.
// The resting ball's pocket and the reels' pay line are read back from the screen. With
// KV_PICTURE_DIR set the casino screens are written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/career_creation.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/hub_gadgets.h"
#include "casino/blackjack_game.h"
#include "casino/cards.h"
#include "casino/casino_constants.h"
#include "casino/casino_hooks.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/display.h"
#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_background.h"
#include "frontend/front_gadgets.h"
#include "frontend/saves_panel.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "race/session/main_loop.h"
#include "race/session/session_hooks.h"
#include "race/session/starter_hooks.h"
#include "startup/startup.h"
#include "startup_fixture.h"
#include "support/save_reader.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

namespace {

constexpr uint64_t kSeed = 424242;
constexpr int kFrameCap = 6000;
constexpr int kStartCash = 10000;

int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 255);
}

// Within a few steps of the colour in each channel.
bool Near(uint32_t pixel, unsigned rgb, int tolerance = 24) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(pixel, shift) - static_cast<int>((rgb >> shift) & 255)) > tolerance)
            return false;
    }
    return true;
}

int HandValue(const THand &hand) {
    int total = 0, aces = 0;
    for (const TCardRef &card : hand.Cards) {
        total += card->Value == 14 ? 11 : std::min(card->Value, 10);
        aces += card->Value == 14 ? 1 : 0;
    }
    while (total > 21 && aces-- > 0)
        total -= 10;
    return total;
}

// A career as the new-career screen makes one, on day 2 of its first week (a day with free time)
// and with 10,000 in cash; the test loads it as the saves panel does.
bool MakeCareerSave() {
    if (db.Open(gSaveloc + "Database/KRVN.db", DbOpen::kExisting) != SQLITE_OK)
        return false;
    TNation::SelectAll();
    TDriver::SelectAll();
    db.Close();
    NewCareer career;
    career.name = "Ada Player";
    career.saveName = "Casino";
    career.nationality = "English";
    career.dob = PlayerBirthday(0, 0);
    career.team = 2;
    career.seat = 1;
    if (!CreateCareerSave(career, OptionRow()) || db.Open(SavePath("Casino"), DbOpen::kExisting) != SQLITE_OK)
        return false;
    db.Execute("UPDATE gamedata SET cash = " + std::to_string(kStartCash) + ", day = 2 WHERE id = 1;");
    db.Close();
    return true;
}

class CasinoJourney : public kvtest::DisplayStartupTest {
protected:
    void TearDown() override {
        clock_.reset();
        input::ClearAppTerminate();
        DisplayStartupTest::TearDown();
    }
    std::unique_ptr<sys::ManualClock> clock_;
};

TEST_F(CasinoJourney, EnterByTheNavigationBarAndPlayEachGameOnce) {
    WriteSettings(kvtest::kWindowedSettings);
    SetLauncherFrameHook([](int pass) {
        if (pass == 1)
            kvtest::Press(VKEY_RETURN);
    });
    ASSERT_EQ(RunStartupBody(), 0);
    clock_ = std::make_unique<sys::ManualClock>(5000000);
    ASSERT_TRUE(MakeCareerSave());

    int spendCalls = 0;
    GetCasinoHooks().spendTime = [&spendCalls] {
        ++spendCalls;
        GetStarterHooks().spendTime();
    };
    std::map<std::string, gfx::PixmapRef> shots;
    std::string wanted;
    GetSessionHooks().printScreen = [&] {
        shots[wanted] = gfx::GrabPixmap(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    };
    auto shoot = [&](const std::string &name) {
        wanted = name;
        kvtest::Press(VKEY_F1 + 7); // F8, the screenshot key
    };

    // What the test's own reading of the rules says was staked and won.
    long long staked = 0, credited = 0;
    bool hiddenAtDeal = false;
    int rouletteNumber = -1;
    uint32_t pocketPixel = 0;
    std::array<int, 3> fruits{};
    std::array<uint32_t, 3> payLine{};
    std::optional<kvtest::SaveReader> reader;
    std::string told;
    bool stillAfterRefusal = false;
    int cashAfterRefusal = -1;
    int step = 0, wait = 0, frames = 0;
    auto next = [&] {
        ++step;
        wait = 0;
    };
    auto frame = [&] {
        ++frames;
        if (frames > kFrameCap) {
            input::TestFeed().Close();
            return;
        }
        ++wait;
        switch (step) {
        case 0: // the career loaded to its home screen, then the casino by the navigation bar
            sys::SeedRnd(kSeed);
            LoadGame("Casino");
            next();
            break;
        case 1:
            if (zel_ScreenName() == "screen_home" && db.IsOpen()) {
                kvtest::Click(btn_NavBar_Casino);
                next();
            }
            break;
        case 2:
            if (zel_ScreenName() == "screen_casino" && wait > 3) {
                shoot("casino");
                next();
            }
            break;
        case 3: // one blackjack game: 250 staked, cards to 17, then hold
            kvtest::Click(btn_Casino_BlackJack);
            next();
            break;
        case 4:
            if (gameBlackJack->Stage == "ready" && wait > 2) {
                cmb_BlackJackBetAmount->SelectItem(2);
                kvtest::Click(btn_BlackJackHit);
                staked += 250;
                next();
            }
            break;
        case 5:
            if (wait == 2)
                hiddenAtDeal = btn_Casino_Home->gHidden != 0 && btn_ExitGame->gHidden != 0;
            if (gameBlackJack->Stage == "hit" && wait % 8 == 0)
                kvtest::Click(HandValue(*Human) < 17 ? btn_BlackJackHit : btn_BlackJackHold);
            if (gameBlackJack->Stage == "ready" && wait > 3) {
                const int p = HandValue(*Human), d = HandValue(*Computer);
                const bool onDeal = Human->GetSize() == 2 && Computer->GetSize() == 2 && (p == 21 || d == 21);
                int pays = 0;
                if (onDeal)
                    pays = p == 21 ? 2 : 0;
                else if (p <= 21)
                    pays = (d > 21 || Human->GetSize() == 5) ? 2
                           : Computer->GetSize() == 5        ? 0
                           : p > d                           ? 2
                           : p == d                          ? 1
                                                             : 0;
                credited += 250LL * pays;
                next();
            }
            break;
        case 6:
            if (wait > 25) { // the banner has faded in
                shoot("blackjack");
                next();
            }
            break;
        case 7: // roulette: 100 on 17 and 100 on red, placed with the mouse
            kvtest::Click(btn_Casino_Roulette);
            next();
            break;
        case 8:
            if (wait == 3)
                cmb_RouletteBetAmount->SelectItem(1);
            if (wait == 4) {
                input::TestFeed().MouseMove(gameRoulette->tableX + 4 * 40 - 20, gameRoulette->tableY + 7 * 30 - 15);
                input::TestFeed().MousePress(1);
            }
            if (wait == 6)
                input::TestFeed().MouseRelease(1);
            if (wait == 8) {
                input::TestFeed().MouseMove(gameRoulette->tableX + 20, gameRoulette->tableY + 6 * 30 - 15);
                input::TestFeed().MousePress(1);
            }
            if (wait == 10)
                input::TestFeed().MouseRelease(1);
            if (wait == 12) {
                input::TestFeed().MouseMove(700, 20);
                EXPECT_EQ(gameRoulette->bet[17], 100);
                EXPECT_EQ(gameRoulette->bet[40], 100);
                kvtest::Click(btn_RouletteSpin);
                staked += 200;
                next();
            }
            break;
        case 9:
            if (gameRoulette->result == 1 && wait > 2) {
                const int index = static_cast<int>(gameRoulette->roulball->fPocket) % 38;
                rouletteNumber = casino::kPocketNum[static_cast<size_t>(index)];
                credited += (rouletteNumber == 17 ? 3600 : 0) + (casino::RouletteColour(rouletteNumber) == 1 ? 200 : 0);
                shoot("roulette");
                next();
            }
            break;
        case 10: { // the pocket under the resting ball, a little outside it on the pocket ring
            const gfx::PixmapRef &shot = shots["roulette"];
            if (shot) {
                const TRouletteBall &ball = *gameRoulette->roulball;
                const TRouletteWheel &wheel = *gameRoulette->wheel;
                const float angle = ball.fLineRot * 3.14159265f / 180.0f;
                const float r = static_cast<float>(casino::kWheelSize) / 2.0f + 13.0f;
                const int x = static_cast<int>(wheel.fX + gOffSetX + std::cos(angle) * r);
                const int y = static_cast<int>(wheel.fY + gOffSetY + std::sin(angle) * r);
                pocketPixel = shot->ReadPixel(x, y);
            }
            kvtest::Click(btn_Casino_Slots);
            next();
            break;
        }
        case 11: // the slot machine: 500 staked
            if (wait == 3) {
                cmb_SlotMachineBetAmount->SelectItem(3);
                kvtest::Click(btn_SlotMachinePlay);
                staked += 500;
                next();
            }
            break;
        case 12:
            if (gameSlotMachine->spinning == 0 && wait > 3) {
                fruits = {gameSlotMachine->slot1->fruit, gameSlotMachine->slot2->fruit, gameSlotMachine->slot3->fruit};
                if (fruits[0] == fruits[1] && fruits[1] == fruits[2])
                    credited += 500LL * casino::kFruitMultiplier[static_cast<size_t>(fruits[0])];
                shoot("slots");
                next();
            }
            break;
        case 13: {
            const gfx::PixmapRef &shot = shots["slots"];
            for (size_t i = 0; shot && i < 3; ++i)
                payLine[i] = shot->ReadPixel(gOffSetX + casino::kReelX[i] + casino::kReelW / 2,
                                             gOffSetY + casino::kReelY + casino::kReelH / 2);
            // Another spin while another program reads the save. The test does not wait the
            // seconds the game's connection would wait for the reader.
            sqlite3_busy_timeout(db.Handle(), 0);
            reader.emplace(SavePath("Casino"));
            EXPECT_TRUE(reader->Held()) << "the reader holds the save";
            kvtest::Click(btn_SlotMachinePlay);
            next();
            break;
        }
        case 14: // a box that never comes is noted as nothing told
            if (bMessageBoxIsUp != 0 && wait > 3) {
                told = lbl_MessageBox_Description->GetText();
                shoot("refused_stake");
                next();
            } else if (wait > 200) {
                next();
            }
            break;
        case 15:
            if (wait > 3) {
                kvtest::Press(VKEY_RETURN);
                next();
            }
            break;
        case 16:
            if (bMessageBoxIsUp == 0 && wait > 3) {
                stillAfterRefusal = gameSlotMachine->spinning == 0 && btn_Casino_Home->gHidden == 0;
                cashAfterRefusal = GetDatabaseInt("cash", "gamedata", 1);
                reader.reset();
                kvtest::Click(btn_Casino_Home);
                next();
            }
            break;
        case 17:
            if (wait == 3)
                kvtest::Click(btn_ExitGame);
            break;
        default:
            break;
        }
    };
    GetSessionHooks().drawFrontEndBackground = [frame] {
        frame();
        return DrawFrontEndBackground();
    };

    EXPECT_EQ(Main(), 0);
    ASSERT_LT(frames, kFrameCap) << "stuck at step " << step;
    ASSERT_EQ(step, 17);

    // The day's activity was spent once, on entering.
    EXPECT_EQ(spendCalls, 1);
    if (GetStarterHooks().spendTime.Installed()) {
        EXPECT_EQ(btn_NavBar_Casino->gAlpha, 0.5f) << "the casino is dimmed for the rest of the day";
    }
    EXPECT_TRUE(hiddenAtDeal) << "the exit and navigation buttons hide once the stake is on the table";

    // The ball's pocket on the screen has the colour of the number on the ball's label.
    ASSERT_GE(rouletteNumber, 0);
    const int colour = casino::RouletteColour(rouletteNumber);
    const unsigned expected = colour < 0 ? 0x1E8C4A : colour == 1 ? 0xE0342B : 0x12161C;
    // The pocket floor is the pocket's colour darkened by a quarter.
    const unsigned floor =
        (((expected >> 16 & 255) * 3 / 4) << 16) | (((expected >> 8 & 255) * 3 / 4) << 8) | ((expected & 255) * 3 / 4);
    EXPECT_TRUE(Near(pocketPixel, floor, 40)) << std::hex << pocketPixel << " for " << std::dec << rouletteNumber;
    EXPECT_EQ(lbl_RouletteBall->GetText(), rouletteNumber == 37 ? "00" : std::to_string(rouletteNumber));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(payLine[i], casino::kFruitColour[static_cast<size_t>(fruits[i])]))
            << "reel " << i + 1 << " shows " << std::hex << payLine[i] << " for fruit " << std::dec << fruits[i];

    // The spin the save refused was told as a refused purchase is, and staked nothing.
    EXPECT_EQ(told, "This could not be stored in the career's save (stake: database is locked). The save keeps what "
                    "it held before.");
    EXPECT_TRUE(stillAfterRefusal) << "the reels stand and the buttons show";
    EXPECT_EQ(cashAfterRefusal, kStartCash - staked + credited);

    // The save agrees with the tally.
    EXPECT_FALSE(db.IsOpen()) << "the exit button closed the save";
    ASSERT_EQ(db.Open(SavePath("Casino"), DbOpen::kExisting), SQLITE_OK);
    EXPECT_EQ(GetDatabaseInt("cash", "gamedata", 1), kStartCash - staked + credited);
    EXPECT_EQ(GetDatabaseInt("gamblingmoney", "gamedata", 1), credited - staked);
    db.Close();

    if (const char *folder = std::getenv("KV_PICTURE_DIR")) {
        for (const auto &[name, shot] : shots) {
            if (shot)
                gfx::SavePixmapPNG(*shot, std::string(folder) + "/casino_" + name + ".png");
        }
    }
    for (const char *name : {"casino", "blackjack", "roulette", "slots", "refused_stake"})
        EXPECT_TRUE(shots[name]) << name;
}

} // namespace
