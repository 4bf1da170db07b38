/*
 * Closes the database and returns the career's static lists, sort choices, shop values and display
 * currency to their starting values.
 */
#include "career/career_state.h"

#include "career/currency.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/shop_item.h"
#include "career/team.h"

void ResetCareerState() {
    db.Close();
    TTeam::list.reset();
    TTeam::sortby = 0;
    TDriver::list.reset();
    TDriver::sortby = 0;
    TNation::list.reset();
    TNation::sortby = 0;
    TShopItem::list.reset();
    TShopItem::idlist_cars.reset();
    TShopItem::idlist_property.reset();
    TShopItem::imgFinancesCar.reset();
    TShopItem::imgFinancesProperty.reset();
    TShopItem::carowned = 0;
    TShopItem::propertyowned = 0;
    TShopItem::listSerial = 0;
    // Until SetUpCurrencies runs again, money texts show the bare, unconverted number, since
    // GetCurrency finds nothing.
    TCurrency::list.clear();
    OpCurrency = "EUR";
    ResetGameMode();
}
