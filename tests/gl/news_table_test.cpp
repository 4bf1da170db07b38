// The race news table of the shipped skin on a real display at 1024 x 768, as the news after a
// career race shows it: 24 rows, scrolled to the player's row, then wheeled back up to the top.
// Wherever it stands, the rows are drawn where the scroll bar puts them: down the first column's
// left edge, the first run of row pixels under the heading is what the bar's value leaves of the
// top row (the whole row at the top, its lower part when scrolled part of a row), and scrolled
// as far as the bar goes the last row ends at the table's foot. With KV_PICTURE_DIR set, the news
// is saved there.
#include <cstdlib>
#include <string>
#include <vector>

#include "career/season/hub_gadgets.h"
#include "career/season/race_news.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/pixmap.h"
#include "scenes.h"
#include "shipped_skin_fixture.h"
#include "zel/event.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"

// Named, so that nothing here meets the names of the tests compiled in the same unit.
namespace newstable {

constexpr int kRows = 24;

class NewsTable : public kvtest::ShippedSkinDisplayTest {
protected:
    void SetUp() override {
        kvtest::ShippedSkinDisplayTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(scenes::ShippedSkin::SetResolution(1024, 768));
    }

    // One frame of the news over a black screen, read back when asked.
    static gfx::PixmapRef Draw(bool read = true) {
        gfx::SetClsColour(0, 0, 0);
        gfx::Cls();
        zel_Refresh();
        while (zel_PollEvent() != 0) {
        }
        return read ? scenes::GrabScreen() : nullptr;
    }

    // The first row run seen from one edge of the row area, down from its top or up from its
    // foot: how far from that edge it starts and how tall it is. The row area's gaps and the
    // panel behind show the black screen.
    struct Run {
        int offset = -1, height = 0;
    };
    static Run ReadRun(const gfx::Pixmap &picture, const zel_TTable &table, bool fromTop) {
        const int x = table.AbsoluteX() + 1;
        const int pitch = table.gIH + 2;
        const int areaTop = table.AbsoluteY() + pitch;
        const int areaBottom = table.AbsoluteY() + static_cast<int>(table.gH);
        const auto background = [&](int y) { return (picture.ReadPixel(x, y) & 0xFFFFFFu) == 0; };
        Run row;
        for (int i = 0; i < areaBottom - areaTop; ++i) {
            const int y = fromTop ? areaTop + i : areaBottom - 1 - i;
            if (row.offset < 0 && !background(y)) {
                row.offset = i;
            }
            if (row.offset >= 0) {
                if (background(y)) {
                    break;
                }
                ++row.height;
            }
        }
        return row;
    }
    // What the bar's value leaves of the top row: scrolled into a row, its lower part at the
    // area's top; scrolled into the gap after it, the next row whole, the rest of the gap above.
    static Run ExpectedTopRun(const zel_TTable &table) {
        const int pitch = table.gIH + 2;
        const int into = table.gScroll->GetValue() % pitch;
        return into < table.gIH ? Run{0, table.gIH - into} : Run{pitch - into, table.gIH};
    }

    static void Keep(const gfx::Pixmap &picture, const std::string &name) {
        if (const char *folder = std::getenv("KV_PICTURE_DIR")) {
            gfx::SavePixmapPNG(picture, std::string(folder) + "/" + name + ".png");
        }
    }
};

TEST_F(NewsTable, TheRowsStandWhereTheBarPutsThemWherePlaceOrWheelLeaveIt) {
    std::vector<ResultCells> rows;
    for (int p = 1; p <= kRows; ++p) {
        rows.push_back({std::to_string(p), "Driver " + std::to_string(p), "Team", std::to_string(kRows + 1 - p), ""});
    }
    zel_TTable &table = *tbl_News_Results;
    // Heading and heading gap sit above the row area: the heading's own pixels are not black.
    {
        ShowRaceNews("Driver 1", "Vale Ring", 1, rows);
        const gfx::PixmapRef picture = Draw();
        ASSERT_NE(picture->ReadPixel(table.AbsoluteX() + 1, table.AbsoluteY() + 1) & 0xFFFFFFu, 0u);
    }
    for (const int place : {1, 7, 8, 13, 17, 20, 24}) {
        SCOPED_TRACE("place " + std::to_string(place));
        ShowRaceNews("Driver 1", "Vale Ring", place, rows);
        const gfx::PixmapRef picture = Draw();
        Keep(*picture, "news_place_" + std::to_string(place));
        const Run top = ReadRun(*picture, table, true);
        const Run expected = ExpectedTopRun(table);
        EXPECT_EQ(top.offset, expected.offset);
        EXPECT_EQ(top.height, expected.height);
        if (place == kRows) {
            // As far as the bar goes: the last row whole, one pixel above the table's foot.
            ASSERT_EQ(table.gScroll->GetValue(), table.gScroll->GetMax() - table.gScroll->GetRange());
            const Run bottom = ReadRun(*picture, table, false);
            EXPECT_EQ(bottom.offset, 1);
            EXPECT_EQ(bottom.height, table.gIH);
        }
    }
    // From the last place's view, the wheel turned up a notch a frame over the driver column,
    // until the view is at the top.
    input::TestFeed().MouseMove(table.AbsoluteX() + 150, table.AbsoluteY() + 100);
    Draw(false);
    for (int notch = 1; notch <= kRows && table.gScroll->GetValue() > 0; ++notch) {
        SCOPED_TRACE("notch " + std::to_string(notch));
        // The frame that sees the notch moves the bar, the next one the rows after it, and the
        // one after that draws them.
        input::TestFeed().Wheel(1);
        Draw(false);
        Draw(false);
        const gfx::PixmapRef picture = Draw();
        const Run top = ReadRun(*picture, table, true);
        const Run expected = ExpectedTopRun(table);
        EXPECT_EQ(top.offset, expected.offset);
        EXPECT_EQ(top.height, expected.height);
        if (table.gScroll->GetValue() == 0) {
            Keep(*picture, "news_wheeled_to_the_top");
        }
    }
    EXPECT_EQ(table.gScroll->GetValue(), 0);
}

} // namespace newstable
