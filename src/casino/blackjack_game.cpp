/*
 * Plays a hand of blackjack from stake to pay-out as a chain of stages, one stage routine a frame.
 * The Hit button takes the stake and starts the reset, which clears the table and leads into the
 * deal; a 21 there goes straight to the result, otherwise the buttons decide. The result pays once
 * and falls back to ready, which shows WinLose until the next stake. The timed stages share
 * TickCount as their step number, so it is zeroed on the way from one to the next. Cards and
 * banners are drawn after the stage routine, so goals set there act in the same frame.
 */
#include "casino/blackjack_game.h"

#include "casino/banner.h"
#include "casino/cards.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "casino/frame_hold.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"

std::unique_ptr<TTimer> TGame::timer;

namespace {

void SetHitText(const char *key) {
    if (btn_BlackJackHit) {
        btn_BlackJackHit->SetText(GetLocaleText(key));
    }
}

void SetHandAlpha(THand &hand, float alpha) {
    for (const TCardRef &card : hand.Cards) {
        card->Goal[5] = alpha;
    }
}

void ShowAt(const std::unique_ptr<TButton> &banner, float y, float alpha) {
    if (banner) {
        // Position and goal are set together so the banner appears in place instead of sliding
        // between the dealer's and the player's row; only its alpha eases.
        banner->Pos[1] = y;
        banner->Goal[1] = y;
        banner->Goal[5] = alpha;
    }
}

void FadeIn(const std::unique_ptr<TButton> &banner) {
    if (banner) {
        banner->Goal[5] = 1;
    }
}

void TurnDealerCard(int face) {
    if (TCardRef first = Computer->GetCard(0)) {
        first->face = face;
    }
}

int Ticked() {
    // Without a timer no tick ever comes, and the timed stages wait where they are.
    return TGame::timer ? TGame::timer->Tick() : 0;
}

void SetWait(int wait) {
    if (TGame::timer) {
        TGame::timer->Wait = wait;
    }
}

} // namespace

TGame::TGame() : ButtonTimer(sys::Millisecs()), BetTimer(sys::Millisecs()) {}

void TGame::Main() {
    const int start = sys::Millisecs();
    RunStage();
    Update();
    HoldCasinoFrame(start);
}

void TGame::RunStage() {
    if (Stage == "init") {
        Initialize();
    } else if (Stage == "ready") {
        Ready();
        DrawScores(1);
    } else if (Stage == "reset") {
        Reset(0);
    } else if (Stage == "deal") {
        Deal();
    } else if (Stage == "hit") {
        SetHitText("Hit");
        DrawScores(0);
    } else if (Stage == "hold") {
        Hold();
        DrawScores(1);
    } else if (Stage == "result") {
        Result();
        DrawScores(1);
    }
}

void TGame::Initialize() {
    // The list keeps plain pointers, so the banners must outlive the game. Its order is the
    // drawing order, with Bust on top. A second run would list each banner twice and move it twice
    // a frame.
    for (TButton *banner : {Win.get(), Lose.get(), Tie.get(), Blackjack.get(), Bust.get()}) {
        if (banner) {
            ScreenButtons.push_back(banner);
        }
    }
    Stage = "ready";
}

void TGame::HitButton() {
    if (Stage == "ready") {
        // Without a valid choice the stake of the previous game stands, or 0 before the first.
        const int index = cmb_BlackJackBetAmount ? cmb_BlackJackBetAmount->SelectedItem() : -1;
        if (index >= 0 && index < kBetAmountCount) {
            bet = kBetAmounts[index];
        }
        if (CasinoBet(bet) == 0) {
            return;
        }
        // The stake is on the table: nobody leaves until it is settled, even while the cards of
        // the last game are cleared away.
        HideCasinoButtons(1);
        ButtonTimer = sys::Millisecs();
        TickCount = 0;
        Stage = "reset";
    } else if (Stage == "hit") {
        ButtonTimer = sys::Millisecs();
        Human->PutCard(Deck->PullCard(1));
        // The dealer's two cards cannot exceed 21, so a fifth card that does not bust gives code 1
        // and wins without a dealer's turn. Any other code here is provisional: Hold compares
        // again.
        WinLose = Human->CompareHands(*Computer, 0);
        if (WinLose == -3 || Human->GetSize() == 5) {
            Stage = "result";
        }
    }
}

void TGame::HoldButton() {
    if (Stage == "hit") {
        ButtonTimer = sys::Millisecs();
        TickCount = 0;
        Stage = "hold";
    }
}

void TGame::Reset(int start) {
    // A start of 3 clears the table within this one call, without the cards flying off first.
    if (start != 0) {
        TickCount = start;
    }
    for (TButton *banner : {Win.get(), Tie.get(), Lose.get(), Blackjack.get(), Bust.get()}) {
        if (banner) {
            banner->Goal[5] = 0;
        }
    }
    SetWait(300);
    if (TickCount == 1) {
        for (const TCardRef &card : Human->Cards) {
            // The x of 0 has no effect: THand::Update puts each card's column back before easing,
            // so the cards leave straight down, and the dealer's straight up.
            card->Goal = {0, 896, 0, 1, 1, 0};
        }
        for (const TCardRef &card : Computer->Cards) {
            card->Goal = {0, -128, 0, 1, 1, 0};
        }
    }
    if (TickCount == 3) {
        for (THand *hand : {Human.get(), Computer.get()}) {
            // Every card goes back before the shuffle, so each game is dealt from all 52. The loop
            // ends when the emptied hand gives nullptr.
            while (TCardRef card = hand->PullCard(0)) {
                Deck->PutCard(card);
            }
        }
        Deck->Shuffle();
        TickCount = 0;
        if (start == 0) {
            Stage = "deal";
        } else {
            Stage = "ready";
            WinLose = 10;
        }
    }
    if (Ticked() != 0) {
        ++TickCount;
    }
}

void TGame::Deal() {
    HideCasinoButtons(1);
    SetWait(300);
    // Odd counts deal a card and move on to the even count, which waits for a tick. A card is thus
    // dealt once, however many frames pass between ticks.
    if (TickCount == 1) {
        Computer->PutCard(Deck->PullCard(1));
        // Must follow PutCard, which turns every card face up.
        TurnDealerCard(0);
        TickCount = 2;
    } else if (TickCount == 3) {
        Human->PutCard(Deck->PullCard(1));
        TickCount = 4;
    } else if (TickCount == 5) {
        Computer->PutCard(Deck->PullCard(1));
        TickCount = 6;
    } else if (TickCount == 7) {
        Human->PutCard(Deck->PullCard(1));
        TickCount = 0;
        WinLose = Human->CompareHands(*Computer, 1);
        // Only an opening 21 gives 2 or -2, and it ends the game before the player may draw.
        Stage = (WinLose == 2 || WinLose == -2) ? "result" : "hit";
    }
    if (Ticked() != 0) {
        ++TickCount;
    }
}

void TGame::Hold() {
    SetWait(400);
    TurnDealerCard(1);
    const int dealer = Computer->Evaluate();
    const int player = Human->Evaluate();
    if (TickCount != 0) {
        TickCount = 0;
        // The dealer draws only while behind: 16 against 18 takes a card, 16 against 15 stands and
        // wins, 16 against 16 stands and ties. The totals date from before the draw, so the new
        // card is judged at the next tick.
        if (player > dealer && Computer->GetSize() < 5 && dealer < 17) {
            Computer->PutCard(Deck->PullCard(1));
        } else {
            WinLose = Human->CompareHands(*Computer, 0);
            Stage = "result";
        }
    }
    if (Ticked() != 0) {
        TickCount = 1;
    }
}

void TGame::Result() {
    // Settled before the pay-out is written: a box telling of a refused write draws the table's
    // frames while it is up, and they must not find the game still to be paid.
    Stage = "ready";
    // The stake was taken at the deal, so a tie returns it, a win pays it twice (50 brings 100)
    // and a loss needs no booking. An opening 21 pays like any other win. The 2LL widens the
    // product before it can overflow an int.
    if (WinLose == 0) {
        CasinoWin(bet);
    } else if (WinLose > 0) {
        CasinoWin(2LL * bet);
    }
    HideCasinoButtons(0);
}

void TGame::Ready() {
    switch (WinLose) {
    case 3:
        // The dimmed hand is the one under the banner, not necessarily the loser's: a player's
        // blackjack dims the player's own cards.
        SetHandAlpha(*Computer, 0.4f);
        ShowAt(Bust, dealerY, 0.8f);
        FadeIn(Win);
        break;
    case 2:
        SetHandAlpha(*Human, 0.4f);
        ShowAt(Blackjack, playerY, 0.8f);
        FadeIn(Win);
        break;
    case 1:
        FadeIn(Win);
        break;
    case 0:
        FadeIn(Tie);
        break;
    case -1:
        FadeIn(Lose);
        break;
    case -2:
        // An opening 21 skips Hold, which otherwise turns this card up.
        TurnDealerCard(1);
        SetHandAlpha(*Computer, 0.4f);
        ShowAt(Blackjack, dealerY, 0.8f);
        FadeIn(Lose);
        break;
    case -3:
        SetHandAlpha(*Human, 0.4f);
        ShowAt(Bust, playerY, 0.8f);
        FadeIn(Lose);
        break;
    default:
        break;
    }
    SetHitText("Deal");
}

void TGame::DrawScores(int withDealer) {
    ResetDrawing(255, 255, 255, 1.0f);
    const int dealer = Computer->Evaluate();
    const int player = Human->Evaluate();
    if (!fnt_Medium) {
        return;
    }
    const float x = static_cast<float>(screenW / 2 - 15);
    // An empty hand evaluates to 0 and shows no number.
    if (withDealer != 0 && dealer > 0) {
        fnt_Medium->Draw(std::to_string(dealer), x, dealerY - 63.0f, 0, 1, 1.0f);
    }
    if (player > 0) {
        fnt_Medium->Draw(std::to_string(player), x, playerY + 67.0f, 0, 1, 1.0f);
    }
}

void TGame::Update() {
    for (THand *hand : {Computer.get(), Human.get()}) {
        hand->Update();
        hand->Draw();
    }
    for (TButton *banner : ScreenButtons) {
        banner->Update();
        banner->Draw();
    }
    // Set after drawing, so the dimming lasts only while Ready asks for it again each frame, and
    // the cards brighten once another stage runs.
    SetHandAlpha(*Human, 1.0f);
    SetHandAlpha(*Computer, 1.0f);
}
