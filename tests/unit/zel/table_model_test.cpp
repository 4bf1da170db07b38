// The table model: layout after the scroll bar's share, rows, cells, selection and colours.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

// Calls the table's methods directly, with its panel on no screen, so no frame runs between the
// steps. Most numbers rest on rows 20 high with a gap of 2, a pitch of 22.
class TableModel : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        panel = zel_CreatePanel("pan_list", 0, 0, 400, 300, nullptr);
    }
    // The first width goes to zel_CreateTable and the others to AddColumn, so the list needs at
    // least one entry; at(0) throws on an empty one.
    zel_TTable *MakeTable(int height, std::vector<int> widths, int rowHeight = 20, int header = 1) {
        zel_TTable *table =
            zel_CreateTable("tbl_list", 10, 20, height, "", widths.at(0), nullptr, 0, rowHeight, header, panel);
        for (size_t i = 1; i < widths.size(); ++i) {
            table->AddColumn(widths[i], "");
        }
        return table;
    }
    // Row i holds "row" and its number in the first column and i * 10 as data. AddItem refreshes
    // the table, so the bar is up to date afterwards.
    static void AddRows(zel_TTable *table, int n) {
        for (int i = 0; i < n; ++i) {
            table->AddItem({"row" + std::to_string(i)}, i * 10);
        }
    }
    // GetWidth is the width after the scroll bar has taken its share; gWidth keeps the width that
    // was set.
    static std::vector<int> DrawnWidths(const zel_TTable *table) {
        std::vector<int> widths;
        for (const auto &column : table->gColumns) {
            widths.push_back(column->GetWidth());
        }
        return widths;
    }
    zel_TPanel *panel = nullptr;
};

// A row height of 0 becomes 20. The bar's small step is then one pitch, 22, and its big step ten
// of them, 220.
TEST_F(TableModel, CreateMakesOneColumnAHiddenBarAndDefaults) {
    zel_TTable *table = MakeTable(120, {100}, 0);
    EXPECT_EQ(table->gIH, 20);
    EXPECT_EQ(table->CountColumns(), 1);
    EXPECT_EQ(table->gW, 100);
    ASSERT_NE(table->gScroll, nullptr);
    EXPECT_EQ(table->gScroll->gName, "tbl_list:Scroll");
    EXPECT_EQ(table->gScroll->gParent, panel);
    EXPECT_EQ(table->gScroll->gHidden, 1);
    EXPECT_EQ(table->gScroll->gInc, 22);
    EXPECT_EQ(table->gScroll->gBig, 220);
    EXPECT_EQ(zel_CreateTable("", 0, 0, 10, "", 10, nullptr, 0, 0, 1, panel), nullptr);
    zel_TTable *empty = zel_CreateTable("tbl_empty", 0, 0, 50, "", 0, nullptr, 0, 0, 1, panel);
    // Every column with a width adds it plus a gap of 3, and the last gap is taken off again. With
    // no such column only the -3 is left.
    EXPECT_EQ(empty->gW, -3);
}

// A shown bar costs 18 pixels, shared by the columns that have a width; a column of width 0 gives
// nothing. What does not divide evenly falls on the first columns: for four columns 5, 5, 4, 4,
// and for five 4, 4, 4, 3, 3. The total width always drops by 18, as from 153 to 135.
TEST_F(TableModel, RefreshSharesTheBarsPixelsWhenRowsDoNotFit) {
    struct Case {
        std::vector<int> widths;
        int rows;
        bool bar;
        std::vector<int> drawn;
        int width;
    } cases[] = {
        {{100, 50}, 4, false, {100, 50}, 153},
        {{100, 50}, 5, true, {91, 41}, 135},
        {{100, 50, 0}, 5, true, {91, 41, 0}, 135},
        {{40, 40, 40, 40}, 5, true, {35, 35, 36, 36}, 151},
        {{40, 40, 40, 40, 40}, 9, true, {36, 36, 36, 37, 37}, 194},
    };
    for (const Case &c : cases) {
        // The reset drops the old panel, so a new one must be made before MakeTable uses the
        // member.
        zel_ResetToolkit();
        panel = zel_CreatePanel("pan_list", 0, 0, 400, 300, nullptr);
        zel_TTable *table = MakeTable(120, c.widths);
        AddRows(table, c.rows);
        EXPECT_EQ(table->gScroll->gHidden, c.bar ? 0 : 1) << c.widths.size() << " columns, " << c.rows << " rows";
        EXPECT_EQ(DrawnWidths(table), c.drawn) << c.widths.size() << " columns";
        EXPECT_EQ(table->gW, c.width);
        // The bar stands in the parent beside the columns, below the heading.
        int full = -3;
        for (int w : c.widths) {
            full += w > 0 ? w + 3 : 0;
        }
        EXPECT_EQ(table->gScroll->gX, 10 + full - 15);
        EXPECT_EQ(table->gScroll->gY, 20 + 23);
        EXPECT_EQ(table->gScroll->GetRange(), 120 - 23);
        EXPECT_EQ(table->gScroll->GetMax(), c.rows * 22 - 2);
    }
}

// The bar's range is every pixel under the heading, not the rows that fit whole in them: a
// table 120 high with 20-pixel rows under a heading has a range of 97, and its bar shows from
// the fifth row on.
TEST_F(TableModel, TheBarsRangeIsThePixelsUnderTheHeading) {
    struct Case {
        int header, rows;
        // The maximum is the height of the rows without a gap after the last, so 5 rows give 5 *
        // 22 - 2 = 108. The bar shows once that exceeds the range: 108 is over 97 but under 120.
        int range, max;
        bool bar;
    } cases[] = {
        // under a heading 20 high and its 3-pixel gap
        {1, 4, 97, 86, false},
        {1, 5, 97, 108, true},
        // no heading: the whole height
        {0, 5, 120, 108, false},
        {0, 6, 120, 130, true},
    };
    for (const Case &c : cases) {
        zel_TTable *table = MakeTable(120, {50}, 20, c.header);
        AddRows(table, c.rows);
        SCOPED_TRACE(std::to_string(c.rows) + " rows, heading " + std::to_string(c.header));
        EXPECT_EQ(table->gScroll->GetRange(), c.range);
        EXPECT_EQ(table->gScroll->GetMax(), c.max);
        EXPECT_EQ(table->gScroll->gHidden, c.bar ? 0 : 1);
    }
}

// A row is fitted to the columns that exist when it is added. Missing cells become empty and extra
// ones are dropped, and its list of pictures has the same length.
TEST_F(TableModel, RowsArePaddedOrCutToTheColumns) {
    zel_TTable *table = MakeTable(120, {30, 30, 30});
    table->AddItem({"a", "b"}, 1);
    table->AddItem({"a", "b", "c", "d"}, 2, std::string("extra"));
    EXPECT_EQ(table->GetAllText(0), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(table->GetAllText(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table->GetAllImages(0).size(), 3u);
    EXPECT_EQ(table->GetImage(0, 1), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(table->GetExtra(1)), "extra");
    // A later column does not lengthen the rows already there, so row 0 still has three cells.
    // Reading outside the cells or rows gives an empty text, or 0 for the data.
    table->AddColumn(30, "");
    EXPECT_EQ(table->GetText(0, 3), "");
    table->SetText(0, 3, "x"); // a cell the row lacks stays missing
    EXPECT_EQ(table->GetText(0, 3), "");
    EXPECT_EQ(table->GetText(0, 7), "");
    EXPECT_EQ(table->GetText(5, 0), "");
    EXPECT_EQ(table->GetData(9), 0);
}

// The selection belongs to the row, not to its index. With row 2 of four selected, removing row 0
// turns the index into 1 while the text stays "row2".
TEST_F(TableModel, SelectionFollowsItsRowThroughRemovals) {
    struct Case {
        int remove;
        int selected;    // index after the removal
        const char *row; // text of the selected row, "" for none
    } cases[] = {
        {0, 1, "row2"}, // an earlier row goes: the index moves up with the row
        {2, -1, ""},    // the selected row goes: nothing is selected
        {-2, -1, ""},   // -2 is the selected row
        {3, 2, "row2"}, // a later row changes nothing
        {7, 2, "row2"}, // no such row
    };
    for (const Case &c : cases) {
        zel_TTable *table = MakeTable(120, {50});
        AddRows(table, 4);
        table->SelectItem(2);
        table->RemoveItem(c.remove);
        EXPECT_EQ(table->SelectedItem(), c.selected) << "removing " << c.remove;
        EXPECT_EQ(table->GetText(-2, 0), c.row) << "removing " << c.remove;
        // The pointer and the index must change together; the one is null exactly when the other
        // is -1.
        EXPECT_EQ(table->gSelectedItem == nullptr, c.selected == -1);
    }
}

// In the getters -2 stands for the selected row, but SelectItem treats it like any index outside
// the rows.
TEST_F(TableModel, SelectingOutsideTheRowsSelectsNothingAndPostsNothing) {
    zel_TTable *table = MakeTable(120, {50, 50});
    table->AddItem({"a", "b"}, 5);
    Drain();
    for (int row : {1, -2, -1, 99}) {
        // Selecting row 0 first makes sure there is a selection to lose. Index 1 is the first one
        // past the only row.
        table->SelectItem(0);
        table->SelectItem(row);
        EXPECT_EQ(table->SelectedItem(), -1) << row;
        EXPECT_EQ(table->GetText(-2, 1), "") << row;
    }
    table->SelectItem(0);
    EXPECT_EQ(table->GetText(-2, 1), "b");
    EXPECT_EQ(table->GetData(-2), 5);
    // Selecting from code is silent, for valid rows as well.
    EXPECT_TRUE(DrainIds().empty());
    table->ClearItems();
    EXPECT_EQ(table->CountItems(), 0);
    EXPECT_EQ(table->SelectedItem(), -1);
}

// ClearItems drops the rows but does not lay the table out again, so the bar keeps the maximum of
// 8 rows, 174. The next AddItem refreshes, and one row fits without a bar.
TEST_F(TableModel, ClearItemsLeavesTheBarUntilTheNextRefresh) {
    zel_TTable *table = MakeTable(120, {50});
    AddRows(table, 8);
    ASSERT_EQ(table->gScroll->gHidden, 0);
    table->ClearItems();
    EXPECT_EQ(table->gScroll->gHidden, 0);
    EXPECT_EQ(table->gScroll->GetMax(), 8 * 22 - 2);
    table->AddItem({"one"});
    EXPECT_EQ(table->gScroll->gHidden, 1);
}

// A row's offset is its index times 22, so row 10 gives 220. Row 29 would need 638, but the
// content of 658 less the range of 97 allows only 561. A negative index goes to the top.
TEST_F(TableModel, ShowItemScrollsAsFarAsTheBarAllows) {
    zel_TTable *table = MakeTable(120, {50});
    AddRows(table, 30);
    struct Case {
        int row;
        int oy;
    } cases[] = {{10, -220}, {0, 0}, {-3, 0}, {29, -(30 * 22 - 2 - 97)}}; // at the end, the last row at the foot
    for (const Case &c : cases) {
        table->ShowItem(c.row);
        // The rows' offset is the negated bar value, and ShowItem must move both.
        EXPECT_EQ(table->gOY, c.oy) << c.row;
        EXPECT_EQ(table->gScroll->GetValue(), -c.oy);
    }
}

// A picture needs a column with picture width, must not exceed that width, and has to be lower
// than the 20-pixel row. A dropped picture leaves a null and the row is still added. The one kept
// is centred: (20 - 16) / 2 = 2.
TEST_F(TableModel, PicturesThatDoNotFitAreDropped) {
    zel_TTable *table = MakeTable(120, {60, 60});
    table->SetImageWidth(0, 16);
    auto tall = gfx::CreateImage(16, 20);
    auto fits = gfx::CreateImage(16, 16);
    auto wide = gfx::CreateImage(17, 10);
    table->AddItem({"a", "b"}, 0, {}, {tall, fits}); // no picture room in column 1
    table->AddItem({"c"}, 0, {}, {fits});
    table->AddItem({"d"}, 0, {}, {wide});
    EXPECT_EQ(table->GetImage(0, 0), nullptr);
    EXPECT_EQ(table->GetImage(0, 1), nullptr);
    EXPECT_EQ(table->GetImage(1, 0), fits);
    EXPECT_EQ(table->GetImageY(1, 0), 2);
    EXPECT_EQ(table->GetImage(2, 0), nullptr);
}

// The arguments after the value are the state, 0 to 2, and the column, with -1 for the table
// itself. A state or column that does not exist changes nothing.
TEST_F(TableModel, ColoursGoToTheTableOrAColumnByState) {
    zel_TTable *table = MakeTable(120, {30, 30, 30});
    table->HexColour("FF8000", 0, -1);
    EXPECT_EQ(table->gColour[0], (zel_RGB{255, 128, 0}));
    // The three-digit form is not expanded; it replaces the colour set above with black.
    table->HexColour("F80", 0, -1);
    EXPECT_EQ(table->gColour[0], (zel_RGB{0, 0, 0}));
    table->HexColour("FF8000", 1, 5);
    table->HexColour("FF8000", 3, -1);
    EXPECT_EQ(table->gColour[1], (zel_RGB{0, 0, 0}));
    table->HexTextColour("102030", 2, 1);
    EXPECT_EQ(table->gColumns[1]->HasTextColour(2), 1);
    EXPECT_EQ(*table->gColumns[1]->gTextColour[2], (zel_RGB{16, 32, 48}));
    table->SetAlpha(0.3f, 1, -1);
    EXPECT_FLOAT_EQ(table->gAlpha[1], 0.3f);
    // An alpha of 0 still counts as set. Only ResetColours makes the column go without its own
    // value again.
    table->SetAlpha(0.0f, 1, 2);
    EXPECT_EQ(table->gColumns[2]->HasAlpha(1), 1);
    table->gColumns[2]->ResetColours(1);
    EXPECT_EQ(table->gColumns[2]->HasAlpha(1), 0);
    EXPECT_EQ(table->gColumns[0]->HasColour(7), 0);
    table->SetBackground(2, 0);
    EXPECT_EQ(table->gBackground, (std::array<int, 2>{1, 1}));
}

// A list shorter than the columns sets the rest to 0 or to no heading, while an empty list of
// widths changes nothing.
TEST_F(TableModel, ColumnSettersAndFindData) {
    zel_TTable *table = MakeTable(120, {30, 30, 30});
    table->SetColumnWidthAll({80});
    EXPECT_EQ(DrawnWidths(table), (std::vector<int>{80, 0, 0}));
    table->SetColumnWidthAll({});
    EXPECT_EQ(table->gColumns[0]->gWidth, 80);
    table->SetColumnTextAll({"Name"});
    EXPECT_EQ(table->gColumns[0]->gHeading, "Name");
    EXPECT_EQ(table->gColumns[1]->gHeading, "");
    table->AddItem({}, 3);
    table->AddItem({}, 5);
    table->AddItem({}, 5);
    EXPECT_EQ(table->FindData(5, 0), 1);
    // The search begins at the given row and includes it, so starting at 2 finds row 2 itself. To
    // go on from a hit, start one further.
    EXPECT_EQ(table->FindData(5, 2), 2);
    EXPECT_EQ(table->FindData(9, 0), -1);
}

// The bar is a gadget of the parent panel, so the table has to pass Hide and Show on to it, and
// both post their own event.
TEST_F(TableModel, HideAndShowTakeTheBarAlong) {
    zel_TTable *table = MakeTable(120, {50});
    Drain();
    table->Hide();
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "tbl_list"), 1);
    EXPECT_EQ(CountEvents(events, EVENT_HIDE, "tbl_list:Scroll"), 1);
    table->Show();
    // Show brings the bar back even though the table has no rows; only Refresh compares the rows
    // with the range and hides it.
    EXPECT_EQ(table->gScroll->gHidden, 0); // until the next refresh decides again
    table->Refresh();
    EXPECT_EQ(table->gScroll->gHidden, 1);
}

} // namespace
