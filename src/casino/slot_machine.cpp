/*
 * Runs three reels, takes the stake and settles the result. Spin or Nudge sets the reels moving
 * and marks the machine as spinning; Main updates the reels every frame and, once all three report
 * reelstopped, calls DoPrize a single time. The reels share no state, but each Draw leaves the
 * viewport on its own window, so the machine restores the full display after using them. A pair
 * earns a hidden nudge that becomes usable at the next Spin.
 */
#include "casino/slot_machine.h"

#include <cmath>

#include "casino/casino_constants.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "casino/frame_hold.h"
#include "config/display.h"
#include "config/resource_loaders.h"
#include "locale/locale.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"

std::unique_ptr<TSlotMachine> gameSlotMachine;

TSlotStrip::TSlotStrip() : imgStripCasino(LoadMyImageOnDemand("Media/Casino/Slots/Strip.png")) {}

void TSlotStrip::SetUp(int x) {
    imgStrip = imgStripCasino;
    fruitCount = casino::kFruitCount;
    reelH = imgStrip ? gfx::ImageHeight(imgStrip) : 0;
    xPos = x;
    yPos1 = 0.0f;
    // The strip is drawn twice, the second copy one strip height above the first, so the window
    // stays filled while they move down.
    yPos2 = static_cast<float>(-reelH);
    yVel = 0.0f;
    reelstopped = 1;
    Draw();
}

void TSlotStrip::Spin(int reel) {
    if (!CanTurn()) {
        return; // no strip: the reel stays at rest rather than turning for ever
    }
    spintime = sys::Millisecs();
    const double lo = 20.0 + 2.0 * reel;
    // Reel 1 starts at 22 to 24 pixels per frame, reel 3 at 26 to 28.
    yVel = static_cast<float>(sys::Rnd(lo, lo + 2.0));
    // Reel 1 runs 1501 to 1750 ms, reel 2 2001 to 2250 and reel 3 2501 to 2750. The ranges do not
    // overlap, which keeps the stops in order from left to right.
    spinlength = 1000 + 500 * reel + sys::Rand(1, 250);
    reelstopped = 0;
    PlayCasinoSound(snd_SlotsArm);
}

void TSlotStrip::Nudge() {
    if (!CanTurn()) {
        return;
    }
    yVel = 8.0f;
    reelstopped = 0;
    spintime = sys::Millisecs();
    spinlength = 200;
}

void TSlotStrip::Update() {
    if (yVel > 0.0f) {
        yVel -= 0.1f;
        yPos1 += yVel;
        yPos2 += yVel;
    }
    // CanTurn also protects the division below: it guarantees a fruit count above 0 and a fruit
    // height of at least one pixel.
    if (reelstopped == 0 && sys::Millisecs() > spintime + spinlength && CanTurn()) {
        const int fh = reelH / fruitCount;
        int p = static_cast<int>(yPos1);
        // The first copy may stand above the window; adding the strip height gives the same
        // picture position, so -370 on an 800 pixel strip becomes 430.
        if (p < 0) {
            p += reelH;
        }
        if (p > reelH) {
            p -= reelH;
        }
        for (int i = 0; i <= fruitCount; ++i) {
            // Only the first half of a fruit's height catches the reel. With fruits 100 high, 230
            // snaps back to 200 as fruit 2, while 270 matches nothing and the reel moves on until
            // a later frame fits. The extra round with i equal to fruitCount covers the strip's
            // end, which is fruit 0 again.
            if (i * fh <= p && p <= i * fh + fh / 2) {
                yPos1 = static_cast<float>(i * fh);
                yPos2 = yPos1 - static_cast<float>(reelH);
                fruit = i % fruitCount;
                PlayCasinoSound(snd_SlotsStop);
                sys::LogLine(GetLocaleText(casino::kFruitKeys[static_cast<size_t>(fruit)]));
                reelstopped = 1;
                yVel = 0.0f;
                break;
            }
        }
    }
    // A copy that has left at the bottom goes back on top of the other one.
    if (yPos1 > static_cast<float>(reelH)) {
        yPos1 = yPos2 - static_cast<float>(reelH);
    }
    if (yPos2 > static_cast<float>(reelH)) {
        yPos2 = yPos1 - static_cast<float>(reelH);
    }
    Draw();
}

void TSlotStrip::Draw() const {
    gfx::SetViewport(xPos + gOffSetX, casino::kReelY + gOffSetY, casino::kReelW, casino::kReelH);
    if (!imgStrip) {
        return;
    }
    const float x = static_cast<float>(xPos + gOffSetX);
    gfx::DrawImage(imgStrip, x, yPos1 + static_cast<float>(gOffSetY));
    gfx::DrawImage(imgStrip, x, yPos2 + static_cast<float>(gOffSetY));
}

TSlotMachine::TSlotMachine()
    : slot1(std::make_unique<TSlotStrip>()), slot2(std::make_unique<TSlotStrip>()),
      slot3(std::make_unique<TSlotStrip>()) {}

TSlotStrip *TSlotMachine::Reel(int reel) const {
    // Reels count from 1; any other number gives null, which Nudge tests for.
    return reel == 1 ? slot1.get() : reel == 2 ? slot2.get() : reel == 3 ? slot3.get() : nullptr;
}

void TSlotMachine::SetUp() {
    spinning = 0;
    nudging = 0;
    nudges = 0;
    hiddennudges = 0;
    for (int reel = 1; reel <= 3; ++reel) {
        Reel(reel)->SetUp(casino::kReelX[static_cast<size_t>(reel - 1)]);
    }
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    if (!slot1->CanTurn()) {
        sys::LogLine("Slot machine: no reel strip picture (Media/Casino/Slots/Strip.png); the reels cannot turn");
    }
    UpdateNudgeButtons();
}

void TSlotMachine::Main() {
    const int start = sys::Millisecs();
    slot1->Update();
    slot2->Update();
    slot3->Update();
    // The spinning test makes the result count once; without it resting reels would pay again
    // every frame.
    if (slot1->reelstopped == 1 && slot2->reelstopped == 1 && slot3->reelstopped == 1 && spinning == 1) {
        spinning = 0;
        DoPrize();
        HideCasinoButtons(0);
    }
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());
    HoldCasinoFrame(start);
}

void TSlotMachine::Spin() {
    if (spinning == 1) {
        return;
    }
    // Tested before the bet, so no stake is taken for reels that cannot move.
    if (!slot1->CanTurn()) {
        return; // logged when the screen was set up; the buttons stay usable
    }
    const int amount = GetBetTotal();
    if (CasinoBet(amount) == 0) {
        return;
    }
    // Kept apart from the bet box, because a result reached by nudging still pays on the stake of
    // this spin.
    stake = amount;
    HideCasinoButtons(1);
    slot1->Spin(1);
    slot2->Spin(2);
    slot3->Spin(3);
    spinning = 1;
    nudging = 0;
    // Nudges earned by earlier pairs become usable now, up to 3 in total: 2 left plus 2 hidden
    // gives 3.
    nudges += hiddennudges;
    if (nudges > 3) {
        nudges = 3;
    }
    hiddennudges = 0;
    UpdateNudgeButtons();
}

void TSlotMachine::Nudge(int reel) {
    TSlotStrip *strip = Reel(reel);
    if (nudges < 1 || nudging == 1 || !strip || !strip->CanTurn()) {
        return;
    }
    strip->Nudge();
    // Marks the machine as spinning without a bet, so Main settles the new result; nudging tells
    // DoPrize that it came from a nudge.
    spinning = 1;
    nudging = 1;
    nudges -= 1;
    UpdateNudgeButtons();
}

void TSlotMachine::DoPrize() {
    const int f1 = slot1->fruit;
    const int f2 = slot2->fruit;
    const int f3 = slot3->fruit;
    if (nudging == 0) {
        // True for exactly two equal fruits: 3, 3, 5 is a pair, 3, 3, 3 is not. Results reached by
        // a nudge skip this, so nudges cannot earn further nudges.
        const bool pair = (f1 == f2 && f2 != f3) || (f2 == f3 && f1 != f2) || (f1 == f3 && f1 != f2);
        if (pair) {
            hiddennudges += 1;
        }
    } else {
        nudging = 0;
    }
    if (f1 == f2 && f2 == f3) {
        // Widened before multiplying, so a large stake cannot overflow an int. The win also clears
        // both nudge counts.
        CasinoWin(static_cast<long long>(stake) * Multiplier(f1));
        nudges = 0;
        hiddennudges = 0;
    }
    UpdateNudgeButtons();
}

int TSlotMachine::GetBetTotal() const {
    return BetAmountAt(cmb_SlotMachineBetAmount ? cmb_SlotMachineBetAmount->SelectedItem() : -1);
}

void TSlotMachine::UpdateNudgeButtons() {
    const bool available = nudges > 0;
    if (cmb_SlotMachineBetAmount) {
        // The bet box is hidden while nudges remain and comes back when they are used up or
        // cleared.
        available ? cmb_SlotMachineBetAmount->Hide() : cmb_SlotMachineBetAmount->Show();
    }
    for (zel_TButton *button : {btn_SlotMachineNudge1, btn_SlotMachineNudge2, btn_SlotMachineNudge3}) {
        if (button) {
            button->gAlpha = available ? 1.0f : 0.5f;
        }
    }
    if (lbl_nudges) {
        lbl_nudges->SetText(std::to_string(nudges));
    }
}

int TSlotMachine::Multiplier(int fruit) {
    if (fruit < 0 || fruit >= casino::kFruitCount) {
        return 0;
    }
    return casino::kFruitMultiplier[static_cast<size_t>(fruit)];
}
