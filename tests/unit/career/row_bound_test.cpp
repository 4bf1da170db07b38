// Every career list stops at its row bound, whatever a save claims to hold.
#include <gtest/gtest.h>

#include "career/database_values.h"
#include "career/nation.h"
#include "career/save_schema.h"
#include "career/shop_item.h"
#include "career_fixture.h"

namespace {

// Floods a career table past kMaxCareerRows, reads it through the game's own list loader, and
// checks both the length of the list and the logged notice. Each case brings its own table, so the
// cases share only the database and the log.
class RowBounds : public careertest::CareerTest {
protected:
    void SetUp() override {
        careertest::CareerTest::SetUp();
        OpenEmpty();
    }
    // Fills a table with more rows than any list reads, in one statement.
    static void Flood(const std::string &table, const std::string &columns, const std::string &values) {
        // The limit is tested before 1 is added, so i runs from 1 to exactly kMaxCareerRows + 50.
        // The values text is SQL over i: 'Land ' || i gives "Land 7" in row 7.
        db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   std::to_string(kMaxCareerRows + 50) + ") INSERT INTO " + table + " (" + columns + ") SELECT " +
                   values + " FROM n");
    }
};

TEST_F(RowBounds, ListsStopAtTheBoundAndSaySo) {
    struct Case {
        const char *table;
        std::string_view create;
        const char *columns, *values;
        // The lambdas capture nothing, which lets them convert to this plain function pointer.
        size_t (*read)();
    };
    const Case cases[] = {
        {"nation", kCreateNationTable, "id, name, tla, nationality", "i, 'Land ' || i, 'LND', 'Landish'",
         [] {
             TNation::SelectAll();
             return TNation::list ? TNation::list->size() : 0;
         }},
        {"shopitems", kCreateShopItemsTable, "id, name, itemtype, value, owned, friendowned", "i, 'Item', 1, i, 0, 0",
         [] {
             TShopItem::SelectShopItems();
             return TShopItem::list ? TShopItem::list->size() : 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        db.Execute(c.create);
        Flood(c.table, c.columns, c.values);
        // Drops what was logged so far, so the notice found below belongs to this table's read and
        // not to the one before.
        TakeLog();
        EXPECT_EQ(c.read(), kMaxCareerRows);
        EXPECT_NE(TakeLog().find("the rest are skipped"), std::string::npos);
    }
}

} // namespace
