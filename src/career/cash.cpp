#include "career/cash.h"

#include <climits>

#include "career/career_hooks.h"
#include "career/currency.h"
#include "career/database_values.h"
#include "config/hidden_settings.h"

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
    long long cash = static_cast<long long>(GetCash()) + amount;
    if (amount < 0 && checkFunds == 1 && cash < 0) {
        hooks.doMessage("CMESSAGE_NOFUNDS", 0, "", "", "", "", 0);
        return 0;
    }
    if (cash < 0) {
        cash = 0;
    }
    if (cash > INT_MAX) {
        cash = INT_MAX;
    }
    UpdateDatabaseInt("gamedata", "cash", static_cast<int>(cash), 1);
    hooks.updateProgressTitle();
    if (amount > 0) {
        hooks.screenMessage(0, 0, TCurrency::GetString(OpCurrency, static_cast<float>(amount)), hooks.cashImage(), 2000,
                            2, 1);
    }
    return 1;
}
