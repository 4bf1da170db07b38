#include "casino/casino_money.h"

#include <algorithm>
#include <climits>

#include "career/cash.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/store_step.h"
#include "casino/casino_screens.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "zel/gadget.h"
#include "zel/gadgets/button.h"

namespace {

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int GamblingMoney() {
    return GetDatabaseInt("gamblingmoney", "gamedata", 1);
}

// The exit button belongs to the front end; the casino finds it among the gadgets made in code.
zel_TGadget *ExitGameButton() {
    for (const GadgetBinding &made : MadeGadgets()) {
        if (made.reference == "btn_ExitGame") {
            return made.Current();
        }
    }
    return nullptr;
}

} // namespace

int BetAmountAt(int index, int count) {
    if (index < 0 || index >= count || index >= kBetAmountCount) {
        return 0;
    }
    return kBetAmounts[index];
}

int CasinoBet(int stake) {
    stake = std::max(stake, 0);
    // Under the save's write lock from the first read: the cash and the gambling total are
    // worked out from what the file holds, not from what a refused read answered.
    TStoreStep group("stake");
    // Short of cash the player has been told, and nothing is written; refused, the group fails.
    const bool paid = UpdateCash(-stake, 1) == 1;
    if (paid) {
        group.Check(UpdateDatabaseInt("gamedata", "gamblingmoney",
                                      ClampToInt(static_cast<long long>(GamblingMoney()) - stake), 1));
    }
    if (group.Finish() != SQLITE_OK) {
        sys::LogLine("Casino: the stake of " + std::to_string(stake) + " could not be written; nothing was staked");
        return 0;
    }
    return paid ? 1 : 0;
}

int CasinoWin(long long amount) {
    const int paid = ClampToInt(amount);
    // The cash is read under the save's write lock, with the payment: read before it, a refusal
    // would count the whole win as credited though the cash may not hold all of it.
    TStoreStep group("win");
    const long long before = GetCash();
    UpdateCash(paid, 1);
    // What the cash could hold of the win: past the ceiling the rest is not the player's.
    const long long credited = std::clamp<long long>(before + paid, 0, INT_MAX) - before;
    group.Check(UpdateDatabaseInt("gamedata", "gamblingmoney",
                                  ClampToInt(static_cast<long long>(GamblingMoney()) + credited), 1));
    if (group.Finish() != SQLITE_OK) {
        sys::LogLine("Casino: the win of " + std::to_string(amount) + " could not be written");
        return 0;
    }
    PlayCasinoSound(snd_Cash);
    return 0;
}

int HideCasinoButtons(int hide) {
    if (hide != 0 && hide != 1) {
        return 0;
    }
    for (zel_TGadget *button :
         {ExitGameButton(), static_cast<zel_TGadget *>(btn_Casino_Home),
          static_cast<zel_TGadget *>(btn_Casino_BlackJack), static_cast<zel_TGadget *>(btn_Casino_Roulette),
          static_cast<zel_TGadget *>(btn_Casino_Slots)}) {
        if (button) {
            hide == 1 ? button->Hide() : button->Show();
        }
    }
    return 0;
}
