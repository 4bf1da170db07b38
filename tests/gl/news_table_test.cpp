// The race news table of the shipped skin on a real display at 1024 x 768, as the news after a
// career race shows it: 24 rows, scrolled to the player's row, then wheeled back up to the top.
// Wherever it stands, the row at the top of the view shows whole below the column headings:
// down the first column's left edge, the first run of row pixels under the heading starts at
// the row area's top and is a row tall. With KV_PICTURE_DIR set, the news is saved there.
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

    // Where the first row run under the heading starts, from the row area's top, and how tall it
    // is; the row area's gaps and the panel behind show the black screen.
    struct TopRow {
        int offset = -1, height = 0;
    };
    static TopRow ReadTopRow(const gfx::Pixmap &picture, const zel_TTable &table) {
        const int x = table.AbsoluteX() + 1;
        const int pitch = table.gIH + 2;
        const int areaTop = table.AbsoluteY() + pitch;
        const int areaBottom = table.AbsoluteY() + static_cast<int>(table.gH);
        const auto background = [&](int y) { return (picture.ReadPixel(x, y) & 0xFFFFFFu) == 0; };
        TopRow row;
        for (int y = areaTop; y < areaBottom; ++y) {
            if (row.offset < 0 && !background(y)) {
                row.offset = y - areaTop;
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

    static void Keep(const gfx::Pixmap &picture, const std::string &name) {
        if (const char *folder = std::getenv("KV_PICTURE_DIR")) {
            gfx::SavePixmapPNG(picture, std::string(folder) + "/" + name + ".png");
        }
    }
};

TEST_F(NewsTable, TheTopRowShowsWholeUnderTheHeadingsWherePlaceOrWheelLeaveIt) {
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
        const TopRow top = ReadTopRow(*picture, table);
        EXPECT_EQ(top.offset, 0);
        EXPECT_EQ(top.height, table.gIH);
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
        const TopRow top = ReadTopRow(*picture, table);
        EXPECT_EQ(top.offset, 0);
        EXPECT_EQ(top.height, table.gIH);
        if (table.gScroll->GetValue() == 0) {
            Keep(*picture, "news_wheeled_to_the_top");
        }
    }
    EXPECT_EQ(table.gScroll->GetValue(), 0);
}

} // namespace newstable
