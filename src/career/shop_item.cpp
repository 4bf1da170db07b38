/*
 * Fills the shopitems table from the catalogue file, reads it back into a shared list with one id
 * list per item type, and works out counts and values from the table. SetUpShopDatabase changes
 * the table alone; the list shows the new rows once SelectShopItems has run. UpdateOwnedInDatabase
 * goes the other way and stores the two counts a row holds in memory. The counting methods scan
 * the stored rows and not the list, so a count changed in memory shows in them after it has been
 * written.
 */
#include "career/shop_item.h"

#include <climits>

#include "career/database.h"
#include "career/list_file.h"
#include "career/save_schema.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"

std::optional<std::vector<TShopItemRef>> TShopItem::list;
std::optional<std::vector<std::string>> TShopItem::idlist_cars;
std::optional<std::vector<std::string>> TShopItem::idlist_property;
gfx::ImageRef TShopItem::imgFinancesCar;
gfx::ImageRef TShopItem::imgFinancesProperty;
int TShopItem::carowned = 0;
int TShopItem::propertyowned = 0;
unsigned long long TShopItem::listSerial = 0;

namespace {

// A whole decimal number with blanks around it and an optional sign, within the int range.
bool ParseWholeNumber(std::string_view text, int &value) {
    size_t a = 0;
    size_t b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t'))
        ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t'))
        --b;
    bool negative = false;
    if (a < b && (text[a] == '+' || text[a] == '-')) {
        negative = text[a] == '-';
        ++a;
    }
    // Blank text and a lone sign both arrive here with no digits left, and value stays untouched.
    if (a == b) {
        return false;
    }
    long long v = 0;
    for (size_t i = a; i < b; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        v = v * 10 + (text[i] - '0');
        // The bound is one above INT_MAX so that the digits of -2147483648 get through; the sign
        // is applied after the loop, where +2147483648 is refused. Testing after each digit also
        // stops a long row of digits before v can overflow.
        if (v > static_cast<long long>(INT_MAX) + 1) {
            return false;
        }
    }
    v = negative ? -v : v;
    if (v > INT_MAX || v < INT_MIN) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int ClampToInt(long long v) {
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Runs a SELECT over shopitems and hands each row's itemtype, value, owned and friendowned on.
template <typename Visit> void ForEachStoredItem(Visit visit) {
    TStatement s = db.Prepare("SELECT itemtype, value, owned, friendowned FROM shopitems");
    size_t rows = 0;
    while (NextCareerRow(s, rows, "TShopItem.Values", "shop items")) {
        // The numbers are widened to 64 bits here so that a visitor can multiply and add them
        // without overflowing an int.
        visit(DbTextToInt(s.ColumnText("itemtype")), static_cast<long long>(DbTextToInt(s.ColumnText("value"))),
              static_cast<long long>(DbTextToInt(s.ColumnText("owned"))),
              static_cast<long long>(DbTextToInt(s.ColumnText("friendowned"))));
    }
}

} // namespace

int TShopItem::SetUpShopDatabase() {
    sys::LogLine("SetUpShopDatabase");
    // The table is dropped and made again: one transaction, so a failure anywhere leaves the
    // shop as it was instead of empty or half filled.
    TWriteGroup group(db);
    group.Check(db.Execute("DROP TABLE IF EXISTS shopitems"));
    group.Check(db.Execute(kCreateShopItemsTable));
    std::vector<std::string> lines;
    if (group.Ok() && ReadListFile(gAppLoc + "Media\\Spend\\ShopItems.ini", lines)) {
        for (const std::string &line : lines) {
            std::string_view rest = line;
            const std::string_view name = TakeListField(rest);
            const std::string_view type = TakeListField(rest);
            int itemtype = 0;
            int value = 0;
            // The name and the type have been taken off the front, so rest now holds the value. A
            // line where either number does not parse is passed over and the load goes on.
            if (!ParseWholeNumber(type, itemtype) || !ParseWholeNumber(rest, value)) {
                continue;
            }
            TStatement insert = db.Prepare("INSERT INTO shopitems VALUES (NULL, ?1, ?2, ?3, 0, 0)");
            // Each step runs only if the one before it succeeded, so no row is inserted with a
            // value left unbound.
            const bool bound = group.Check(insert.Status()) && group.Check(insert.BindText(1, name)) &&
                               group.Check(insert.BindInt(2, itemtype)) && group.Check(insert.BindInt(3, value));
            if (!bound || !group.Check(db.Run(insert))) {
                break;
            }
        }
    }
    return group.Finish();
}

int TShopItem::SelectShopItems() {
    TReadGroup read(db);
    // The list is emptied but not created: Create makes it with the first row, so a first read
    // without rows leaves it unset. The id lists are made here because the loop appends to them
    // directly. An item a caller still holds survives the clear, but is no longer a row of the
    // list.
    if (list) {
        list->clear();
    }
    if (idlist_cars) {
        idlist_cars->clear();
    } else {
        idlist_cars.emplace();
    }
    if (idlist_property) {
        idlist_property->clear();
    } else {
        idlist_property.emplace();
    }
    // Equal prices come in id order, so the list and the id lists always agree.
    TStatement s = db.Prepare("SELECT * FROM shopitems ORDER BY value, id");
    size_t rows = 0;
    while (NextCareerRow(s, rows, "TShopItem.SelectShopItems", "shop items")) {
        const std::string id = s.ColumnText("id");
        const int itemtype = DbTextToInt(s.ColumnText("itemtype"));
        Create(DbTextToInt(id), s.ColumnText("name"), itemtype, DbTextToInt(s.ColumnText("value")),
               DbTextToInt(s.ColumnText("owned")), DbTextToInt(s.ColumnText("friendowned")));
        if (itemtype == kCar) {
            idlist_cars->push_back(id);
        } else if (itemtype == kProperty) {
            idlist_property->push_back(id);
        }
    }
    // A list the save refused (another program held it) is read again at the next look, not kept
    // empty for the rest of the career.
    listSerial = read.Refused() ? 0 : db.OpenSerial();
    return 0;
}

// Appends at the end, so the list is in value order only because SelectShopItems calls this in the
// order of its query.
int TShopItem::Create(int id, std::string_view name, int itemtype, int value, int owned, int friendowned) {
    auto item = std::make_shared<TShopItem>();
    item->m_Id = id;
    item->m_Name = name;
    item->m_ItemType = itemtype;
    item->m_Value = value;
    item->m_Owned = owned;
    item->m_FriendOwned = friendowned;
    if (!list) {
        list.emplace();
    }
    list->push_back(std::move(item));
    return 0;
}

// Stores whole counts, not increments, so the new numbers must be in the members before the call.
// A failed write leaves the members as they are; Buy has its store step put them back.
int TShopItem::UpdateOwnedInDatabase() {
    TWriteGroup group(db);
    group.Check(db.Execute("UPDATE shopitems SET owned = " + std::to_string(m_Owned) +
                           ", friendowned = " + std::to_string(m_FriendOwned) + " WHERE id = " + std::to_string(m_Id)));
    return group.Finish();
}

// Adds up copies, not rows: two of one car and three of another give 5. Copies given to friends
// are left out.
int TShopItem::CountItemsOwned(int itemtype) {
    long long sum = 0;
    ForEachStoredItem([&](int type, long long, long long owned, long long) {
        if (type == itemtype && owned > 0) {
            sum += owned;
        }
    });
    return ClampToInt(sum);
}

// Takes each row's price once, whether or not anyone owns it, and a car's at half, rounded down: a
// car of 25001 and a property of 100000 give 112500.
int TShopItem::GetValueOfItemsAll() {
    long long sum = 0;
    ForEachStoredItem([&](int type, long long value, long long, long long) {
        if (type == kCar) {
            sum += value / 2;
        } else if (type == kProperty) {
            sum += value;
        }
    });
    return ClampToInt(sum);
}

// Copies given to friends count like the player's own, and cars at full price, unlike
// GetValueOfItemsAll: a value of 20000 with 2 owned and 1 given adds 60000.
int TShopItem::GetValueOfItemsOwned(int itemtype) {
    long long sum = 0;
    ForEachStoredItem([&](int type, long long value, long long owned, long long friendowned) {
        if (itemtype <= 0 || type == itemtype) {
            // Each product fits in 64 bits; the running sum is kept from running away.
            sum = ClampToInt(sum + value * owned) + value * friendowned;
            sum = ClampToInt(sum);
        }
    });
    return ClampToInt(sum);
}
