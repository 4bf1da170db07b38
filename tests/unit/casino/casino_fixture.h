#pragma once
// A casino sandbox: a career save with one gamedata row (cash and gambling total), a hand-driven
// clock, a seeded random source, the message box recorded, and the three games made as start-up
// makes them but without pictures or sounds. Gadget references the games touch can be given
// plain gadgets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../career/career_fixture.h"
#include "../zel/zel_fixture.h"
#include "career/cash.h"
#include "career/database_values.h"
#include "career/save_schema.h"
#include "casino/banner.h"
#include "casino/blackjack_game.h"
#include "casino/cards.h"
#include "casino/casino_hooks.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"

namespace casinotest {

class CasinoTest : public careertest::CareerTestOn<zeltest::ZelSkinnedPanelTest> {
protected:
    void SetUp() override {
        careertest::CareerTestOn<zeltest::ZelSkinnedPanelTest>::SetUp();
        clock_ = std::make_unique<sys::ManualClock>(100000);
        OpenEmpty();
        db.Execute("PRAGMA synchronous = OFF;");
        db.Execute(kCreateGameDataTable);
        db.Execute("INSERT INTO gamedata (id, cash, gamblingmoney) VALUES (1, 10000, 0)");
        dir_.Write("app/Media/Spend/Currencies.ini", "EUR,Euro,1.0,E\n");
        TCurrency::SetUpCurrencies();
        CareerHooks &career = GetCareerHooks();
        career.doMessage = [this](std::string_view key, int, std::string_view item, std::string_view, std::string_view,
                                  std::string_view, int) {
            messages.push_back(std::string(key));
            items.push_back(std::string(item));
            // A box asked for while one is up is recorded, not drawn under.
            if (whileUp && !boxUp_) {
                boxUp_ = true;
                whileUp();
                boxUp_ = false;
            }
            return answer;
        };
        career.screenMessage = [](int, int, std::string_view, gfx::ImageRef, int, int, int) { return 0; };
        // The title bar shows the cash it reads when it is refreshed.
        career.updateProgressTitle = [this] {
            shownCash = GetCash();
            return 0;
        };
        sys::SeedRnd(20261215);
        MakeGames();
    }
    void TearDown() override {
        ResetCasinoState();
        clock_.reset();
        careertest::CareerTestOn<zeltest::ZelSkinnedPanelTest>::TearDown();
    }

    void MakeGames() {
        MidScreenX = 400;
        MidScreenY = 300;
        dealerY = 200;
        playerY = 400;
        for (std::unique_ptr<TButton> *banner : {&Bust, &Blackjack, &Win, &Lose, &Tie}) {
            *banner = TButton::Create("", nullptr, nullptr);
        }
        // The card tables as start-up fills them, without the pictures.
        const char *const suits[] = {"club", "diamond", "heart", "spade"};
        for (size_t i = 0; i < AllValue.size(); ++i) {
            AllSuit[i] = suits[i / 13];
            AllValue[i] = 2 + static_cast<int>(i % 13);
        }
        TGame::timer = TTimer::Create(300);
        gameBlackJack = std::make_unique<TGame>();
        Deck = TDeck::Create();
        Human = std::make_unique<THand>();
        Computer = std::make_unique<THand>();
        Computer->CPU = 1;
        gameRoulette = std::make_unique<TRoulette>();
        gameSlotMachine = std::make_unique<TSlotMachine>();
    }

    // Every casino button and bet box as a plain gadget, each box filled like SetUpBetAmounts.
    void GiveGadgets() {
        btn_Casino_Home = &home_;
        btn_Casino_BlackJack = &blackjack_;
        btn_Casino_Roulette = &roulette_;
        btn_Casino_Slots = &slots_;
        int y = 0;
        for (zel_TComboBox **box : {&blackjackBox_, &rouletteBox_, &slotsBox_}) {
            if (!*box)
                *box =
                    zel_CreateComboBox("cmb_bet" + std::to_string(y), "", 10, 10 + 30 * y, 120, 24, 200, 0, 0, panel);
            ++y;
        }
        cmb_BlackJackBetAmount = blackjackBox_;
        cmb_RouletteBetAmount = rouletteBox_;
        cmb_SlotMachineBetAmount = slotsBox_;
        btn_BlackJackHit = &hit_;
        btn_SlotMachineNudge1 = &nudge1_;
        btn_SlotMachineNudge2 = &nudge2_;
        btn_SlotMachineNudge3 = &nudge3_;
        lbl_nudges = &nudgeCount_;
        lbl_RouletteBall = &ball_;
        lbl_RouletteTotal = &total_;
        for (zel_TComboBox *box : {blackjackBox_, rouletteBox_, slotsBox_}) {
            box->ClearItems();
            for (int i = 0; i < 10; ++i) {
                box->AddItem("entry", 0);
            }
            box->SelectItem(0);
        }
        while (zel_PollEvent() != 0) {
        }
    }
    bool NavigationHidden() const {
        return home_.gHidden != 0 && blackjack_.gHidden != 0 && roulette_.gHidden != 0 && slots_.gHidden != 0;
    }
    bool NavigationShown() const {
        return home_.gHidden == 0 && blackjack_.gHidden == 0 && roulette_.gHidden == 0 && slots_.gHidden == 0;
    }

    static void SetMoney(long long cash, long long gambling) {
        db.Execute("UPDATE gamedata SET cash=" + std::to_string(cash) + ", gamblingmoney=" + std::to_string(gambling) +
                   " WHERE id=1");
    }
    static int Cash() { return GetCash(); }
    static int Gambling() { return GetDatabaseInt("gamblingmoney", "gamedata", 1); }

    std::unique_ptr<sys::ManualClock> clock_;
    std::vector<std::string> messages;
    std::vector<std::string> items; // the item of each message
    // Runs while a message is up, as the box draws the screen under it.
    std::function<void()> whileUp;
    int answer = 1;
    int shownCash = -1;
    zel_TButton home_, blackjack_, roulette_, slots_, hit_, nudge1_, nudge2_, nudge3_;
    zel_TComboBox *blackjackBox_ = nullptr, *rouletteBox_ = nullptr, *slotsBox_ = nullptr;
    zel_TLabel nudgeCount_, ball_, total_;

private:
    bool boxUp_ = false;
};

} // namespace casinotest
