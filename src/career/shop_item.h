#pragma once
// The shop of cars and property. Its catalogue "Media\Spend\ShopItems.ini" is copied into the
// career's table `shopitems` when the career is made; from then on the table counts the copies
// the player bought for themself and gave to friends. TShopItem is one row of that table; the
// finances screen's tables, pictures and purchases are further down (shop_tables.cpp).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_handle.h"

class zel_TTable;

class TShopItem;
using TShopItemRef = std::shared_ptr<TShopItem>;

class TShopItem {
public:
    static constexpr int kCar = 1;
    static constexpr int kProperty = 2;

    int m_Id = 0;
    std::string m_Name; // language key, picture name, and for a car the car a drive creates
    int m_ItemType = 0;
    int m_Value = 0; // price in the base currency
    int m_Owned = 0;
    int m_FriendOwned = 0;

    // Rows in ascending order of value (equal values in id order), as last selected.
    static std::optional<std::vector<TShopItemRef>> list;
    // Ids (as read) of the rows of each type, in list order: entry r is row r of its table.
    static std::optional<std::vector<std::string>> idlist_cars;
    static std::optional<std::vector<std::string>> idlist_property;
    static gfx::ImageRef imgFinancesCar;
    static gfx::ImageRef imgFinancesProperty;
    static int carowned;
    static int propertyowned;

    virtual ~TShopItem() = default;
    // SQLITE_OK, or the code of the failed write.
    virtual int UpdateOwnedInDatabase();

    // Catalogue and counts.
    // Makes the shop table again from the item list, in one transaction: SQLITE_OK, or the
    // code of the failed write with the table left as it was.
    static int SetUpShopDatabase();
    static int SelectShopItems();
    static int Create(int id, std::string_view name, int itemtype, int value, int owned, int friendowned);
    static int CountItemsOwned(int itemtype);
    static int GetValueOfItemsAll();
    // itemtype 0 or less: every type.
    static int GetValueOfItemsOwned(int itemtype);

    // The finances screen.
    static zel_TTable *GetTable(int itemtype);
    static TShopItemRef GetSelectedItemFromList(int row, int itemtype);
    static int RefreshTable(int itemtype);
    static int UpdateShopImages(int itemtype);
    static int DrawFinancesCarImg();
    static int DrawFinancesPropertyImg();
    static int CountCarsOwnedByFriends();
    // Buys the item selected in the type's table, for the player or a friend as he answers. A
    // purchase the save refuses is told once and leaves the tables and the balance as they show.
    static int Buy(int itemtype);

    // Which open file the list was read from (TDatabase::OpenSerial); 0 when never read.
    static unsigned long long listSerial;
};
