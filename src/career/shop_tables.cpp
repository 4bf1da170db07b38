// The finances screen's shop: one table per item type, the picture of the selected item and the
// Buy and Drive buttons. Row r of a table is the item whose id is entry r of the type's id list.
#include "career/career_hooks.h"
#include "career/cash.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/finances_gadgets.h"
#include "career/shop_item.h"
#include "career/store_step.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/table.h"

namespace {

constexpr int kRelationshipFriends = 4;
// From this many gifts on, a purchase is always for the player and nothing is asked.
constexpr int kGiftsBeforeNoQuestion = 19;

TShopItemRef SelectedItem(int itemtype) {
    zel_TTable *table = TShopItem::GetTable(itemtype);
    if (table == nullptr) {
        return nullptr;
    }
    return TShopItem::GetSelectedItemFromList(table->SelectedItem(), itemtype);
}

int DrawPicture(const gfx::ImageRef &picture, int owned, const zel_TCanvas *canvas) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (owned == 0) {
        // Items not owned show dark.
        gfx::SetColour(64, 64, 64);
    }
    if (picture && canvas != nullptr) {
        gfx::DrawImageRect(picture, 1, 1, canvas->gW - 2, canvas->gH - 2);
    }
    return 0;
}

} // namespace

zel_TTable *TShopItem::GetTable(int itemtype) {
    if (itemtype == kCar)
        return tbl_Finances_Cars;
    if (itemtype == kProperty)
        return tbl_Finances_Property;
    return nullptr;
}

TShopItemRef TShopItem::GetSelectedItemFromList(int row, int itemtype) {
    const std::optional<std::vector<std::string>> *ids = nullptr;
    if (itemtype == kCar) {
        ids = &idlist_cars;
    } else if (itemtype == kProperty) {
        ids = &idlist_property;
    }
    // Ids start at 1, so a row outside the list finds nothing.
    int id = 0;
    if (ids != nullptr && *ids && row >= 0 && row < static_cast<int>((*ids)->size())) {
        id = DbTextToInt((**ids)[static_cast<size_t>(row)]);
    }
    if (list) {
        for (const TShopItemRef &item : *list) {
            if (item->m_Id == id) {
                return item;
            }
        }
    }
    return nullptr;
}

int TShopItem::RefreshTable(int itemtype) {
    zel_TTable *table = GetTable(itemtype);
    if (table == nullptr) {
        return 0;
    }
    int selected = table->SelectedItem();
    if (selected < 0) {
        selected = 0;
    }
    table->ClearItems();
    // Another career's file may have been opened since the list was read.
    if (!list || listSerial != db.OpenSerial()) {
        SelectShopItems();
    }
    if (list) {
        for (const TShopItemRef &item : *list) {
            if (item->m_ItemType != itemtype) {
                continue;
            }
            table->AddItem({GetLocaleText(item->m_Name),
                            TCurrency::GetString(OpCurrency, static_cast<float>(item->m_Value)),
                            std::to_string(item->m_Owned), std::to_string(item->m_FriendOwned)});
        }
    }
    table->SelectItem(selected);
    table->ShowItem(selected);
    UpdateShopImages(itemtype);
    return 0;
}

int TShopItem::UpdateShopImages(int itemtype) {
    const TShopItemRef item = SelectedItem(itemtype);
    if (itemtype == kCar) {
        imgFinancesCar.reset();
        carowned = 0;
        if (item) {
            imgFinancesCar = LoadMyImage(gAppLoc + "Media/Spend/Cars/" + item->m_Name + ".jpg");
            carowned = item->m_Owned;
        }
        if (btn_Finances_CarsDrive != nullptr) {
            // Only copies bought for the player make a car drivable; gifts do not.
            btn_Finances_CarsDrive->gAlpha = carowned != 0 ? 1.0f : 0.5f;
        }
    } else if (itemtype == kProperty) {
        imgFinancesProperty.reset();
        propertyowned = 0;
        if (item) {
            imgFinancesProperty = LoadMyImage(gAppLoc + "Media/Spend/Property/" + item->m_Name + ".jpg");
            propertyowned = item->m_Owned;
        }
    }
    return 0;
}

int TShopItem::DrawFinancesCarImg() {
    return DrawPicture(imgFinancesCar, carowned, can_Finances_CarImg);
}

int TShopItem::DrawFinancesPropertyImg() {
    return DrawPicture(imgFinancesProperty, propertyowned, can_Finances_PropertyImg);
}

int TShopItem::CountCarsOwnedByFriends() {
    const TShopItemRef item = SelectedItem(kCar);
    return item ? item->m_FriendOwned : 0;
}

int TShopItem::Buy(int itemtype) {
    sys::LogLine("TShopItem.Buy");
    const TShopItemRef item = SelectedItem(itemtype);
    // With no row selected there is nothing to buy and nothing is paid.
    if (item) {
        CareerHooks &hooks = GetCareerHooks();
        // Asked before anything is written: the payment, the item and the friends' thanks are one
        // transaction, and a question left open (the program killed) must cost nothing.
        bool affordable = false;
        int refused = SQLITE_OK;
        {
            // Ended before the question is up, so the box does not hold the save. A cash the save
            // refused to give is not the player's: taken for "too little", it would buy for the
            // player without asking.
            TReadGroup read(db);
            affordable = CanAfford(item->m_Value);
            refused = read.Refusal();
        }
        if (refused != SQLITE_OK) {
            sys::LogLine(std::string("TShopItem.Buy: the save refused the cash: ") + sqlite3_errstr(refused));
            TellNotStored("purchase", refused);
            return 0;
        }
        bool forSelf = true;
        if (affordable && item->m_FriendOwned < kGiftsBeforeNoQuestion) {
            forSelf = hooks.doMessage("CMESSAGE_SHOP_SELFFRIEND", 1, "", GetLocaleText("Yourself"),
                                      GetLocaleText("Friend"), "", 0) == 1;
        }
        // The write lock comes before the cash is read again, so the payment is worked out and
        // stored under it.
        TStoreStep purchase("purchase");
        purchase.Keep([item, owned = item->m_Owned, friendOwned = item->m_FriendOwned] {
            item->m_Owned = owned;
            item->m_FriendOwned = friendOwned;
        });
        // Short of cash this says so and writes nothing.
        if (UpdateCash(-item->m_Value, 1) == 1) {
            if (forSelf) {
                ++item->m_Owned;
            } else {
                hooks.updateRelationship(kRelationshipFriends, 0.5f, 1);
                ++item->m_FriendOwned;
            }
            purchase.Check(item->UpdateOwnedInDatabase());
        }
        if (purchase.Finish() != SQLITE_OK) {
            // Nothing changed: the tables and the balance show what the save holds. Read again
            // while another program holds the save, each read would wait for it and show 0.
            return 0;
        }
    }
    RefreshTable(itemtype);
    GetCareerHooks().setUpPanelBalance();
    return 0;
}
