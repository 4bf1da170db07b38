#include "career/cash.h"

#include <climits>
#include <string>

#include "career/career_hooks.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/database_values.h"
#include "config/hidden_settings.h"
#include "platform/log.h"

int GetCash() {
    return GetDatabaseInt("cash", "gamedata", 1);
}

bool CanAfford(int price) {
    if (gDebugMode != 0 && GetCareerHooks().freeSpendingKeyHeld()) {
        return true;
    }
    return static_cast<long long>(GetCash()) - price >= 0;
}

int UpdateCash(int amount, int checkFunds) {
    CareerHooks &hooks = GetCareerHooks();
    if (gDebugMode != 0 && hooks.freeSpendingKeyHeld()) {
        return 1;
    }
    // The sum is worked out from the stored cash and written back in one transaction under the
    // file's write lock, taken before the read: a lock that ends between the two would otherwise
    // let the amount alone be stored over the cash a refused read answered as 0. Refused, nothing
    // is paid, and the failure is left to the caller's transaction to roll back and tell.
    TWriteGroup payment(db, true);
    const long long stored = GetCash();
    if (!payment.Ok()) {
        const int failure = payment.Finish();
        sys::LogLine("UpdateCash: " + std::to_string(amount) +
                     " not paid, the save refused it: " + sqlite3_errstr(failure));
        return 0;
    }
    long long cash = stored + amount;
    if (amount < 0 && checkFunds == 1 && cash < 0) {
        // The box may stay up for ever: it waits until the save's lock is let go, by this payment
        // made on its own or by the caller's transaction it is part of (a purchase, a stake).
        payment.Finish();
        db.AfterTransaction([] { GetCareerHooks().doMessage("CMESSAGE_NOFUNDS", 0, "", "", "", "", 0); });
        return 0;
    }
    if (cash < 0) {
        cash = 0;
    }
    if (cash > INT_MAX) {
        cash = INT_MAX;
    }
    payment.Check(UpdateDatabaseInt("gamedata", "cash", static_cast<int>(cash), 1));
    if (payment.Finish() != SQLITE_OK) {
        return 0;
    }
    // Shown inside the caller's transaction: a store step given up puts the title back.
    hooks.updateProgressTitle();
    if (amount > 0) {
        // The gain rises once it is stored: a payment given up with its transaction was never made.
        db.AfterTransaction([amount] {
            CareerHooks &shown = GetCareerHooks();
            shown.screenMessage(0, 0, TCurrency::GetString(OpCurrency, static_cast<float>(amount)), shown.cashImage(),
                                2000, 2, 1);
        });
    }
    return 1;
}
