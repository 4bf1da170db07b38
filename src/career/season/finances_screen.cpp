/*
 * Opens the finances screen and fills its balance table. The work runs inside ReadFromSave: the
 * screen is shown, both shop tables and their pictures are refreshed, and the balance comes last.
 * SetUpPanel_Balance can also be called alone and does nothing without its table.
 */
#include "career/season/finances_screen.h"

#include <string>

#include "career/currency.h"
#include "career/database_values.h"
#include "career/finances_gadgets.h"
#include "career/read_from_save.h"
#include "career/shop_item.h"
#include "locale/locale.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

int SetUpScreen_Finances() {
    ReadFromSave("finances", [] {
        zel_SetScreen("screen_finances", 1);
        TShopItem::RefreshTable(TShopItem::kCar);
        TShopItem::RefreshTable(TShopItem::kProperty);
        TShopItem::UpdateShopImages(TShopItem::kCar);
        TShopItem::UpdateShopImages(TShopItem::kProperty);
        SetUpPanel_Balance();
    });
    return 0;
}

int SetUpPanel_Balance() {
    if (!tbl_Finances_Balance) {
        return 0;
    }
    struct Line {
        const char *key;
        // Wide enough that negating an int total cannot overflow.
        long long amount;
    };
    // Owned goods count as money spent: cars worth 50000 give a line of -50000.
    const Line lines[] = {
        {"Prize Money", GetDatabaseInt("prizemoney", "gamedata", 1)},
        {"Gambling", GetDatabaseInt("gamblingmoney", "gamedata", 1)},
        {"Cars", -static_cast<long long>(TShopItem::GetValueOfItemsOwned(TShopItem::kCar))},
        {"Property", -static_cast<long long>(TShopItem::GetValueOfItemsOwned(TShopItem::kProperty))},
        {"Sponsorship", GetDatabaseInt("sponsormoney", "gamedata", 1)},
    };
    // Emptied first, so that a repeated call does not stack a second set of lines.
    tbl_Finances_Balance->ClearItems();
    for (const Line &line : lines) {
        tbl_Finances_Balance->AddItem(
            {GetLocaleText(line.key), TCurrency::GetString(OpCurrency, static_cast<float>(line.amount))}, 0);
    }
    return 0;
}
