#include "casino/casino_entry.h"

#include "career/career_hooks.h"
#include "career/currency.h"
#include "career/store_step.h"
#include "casino/blackjack_game.h"
#include "casino/casino_hooks.h"
#include "casino/casino_money.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/interface_sounds.h"
#include "platform/log.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gui.h"

namespace {

bool blackJackFirstVisit = true;

void FillBetBox(zel_TComboBox *box, int count) {
    if (!box) {
        return;
    }
    box->ClearItems();
    for (int i = 0; i < count; ++i) {
        box->AddItem(TCurrency::GetString(OpCurrency, static_cast<float>(kBetAmounts[i])), 0);
    }
    box->SelectItem(0);
}

} // namespace

void ResetBlackJackFirstVisit() {
    blackJackFirstVisit = true;
}

int SetUpScreen_Casino(const std::string &invitation) {
    CasinoHooks &hooks = GetCasinoHooks();
    if (!hooks.freeTimeAvailable()) {
        GetCareerHooks().doMessage("CMESSAGE_NOTIME", 0, "", "", "", "", 0);
        return 0;
    }
    sys::LogLine("SetUpScreen_Casino");
    // An invitation is a question asked before anything is stored or shown.
    if (!invitation.empty() && GetCareerHooks().doMessage(invitation, 1, "", "", "", "", 0) == 0) {
        hooks.showHome();
        return 0;
    }
    // The visit is stored before the player is let in: refused, the relationship it raises is put
    // back, the player has been told and stays where he was, and the day's free time is his still.
    // Nothing of the day happened, which is what he is told, as for a session that did not start.
    TStoreStep visit("casino");
    visit.TellAsNotStarted();
    if (visit.Ok()) {
        if (invitation == "CMESSAGE_CASINO_FRIENDS") {
            GetCareerHooks().updateRelationship(4, 2.5f, 1);
        } else if (invitation == "CMESSAGE_CASINO_PITCREW") {
            GetCareerHooks().updateRelationship(2, 5.0f, 1);
        }
        hooks.saveGame();
    }
    if (visit.Finish() != SQLITE_OK) {
        return 0;
    }
    hooks.spendTime();
    zel_SetScreen("screen_casino", 1);
    LoadCasinoSoundsOnce();
    if (chn_CasinoAmbience) {
        audio::ResumeChannel(chn_CasinoAmbience);
        PlayCasinoSound(snd_CasinoAmbience, chn_CasinoAmbience);
    }
    SetUpBetAmounts();
    return 0;
}

int SetUpScreen_BlackJack() {
    sys::LogLine("SetUpScreen_BlackJack");
    zel_SetScreen("screen_blackjack", 1);
    if (blackJackFirstVisit) {
        blackJackFirstVisit = false;
    } else if (gameBlackJack) {
        gameBlackJack->Reset(3);
    }
    return 0;
}

int SetUpScreen_Roulette() {
    sys::LogLine("SetUpScreen_Roulette");
    zel_SetScreen("screen_roulette", 1);
    if (gameRoulette) {
        gameRoulette->ClearBets();
    }
    return 0;
}

int SetUpScreen_Slots() {
    sys::LogLine("SetUpScreen_Slots");
    zel_SetScreen("screen_slots", 1);
    if (gameSlotMachine) {
        gameSlotMachine->SetUp();
    }
    return 0;
}

int SetUpBetAmounts() {
    FillBetBox(cmb_BlackJackBetAmount, kBetAmountCount);
    FillBetBox(cmb_RouletteBetAmount, kRouletteBetAmountCount);
    FillBetBox(cmb_SlotMachineBetAmount, kBetAmountCount);
    while (zel_PollEvent() != 0) {
    }
    return 0;
}
