// The editor's tile palette: page turns, picks and what a click in its column is taken for.
#include <gtest/gtest.h>

#include "config/display.h"
#include "platform/input.h"
#include "track_fixture.h"

namespace {

class Palette : public ::testing::Test {
protected:
    void SetUp() override {
        input::UseFeed(true);
        savedW_ = screenW;
        savedH_ = screenH;
        screenW = 800;
        screenH = 600;
        TTileSet::tilesperpage = 8;
        TTileSet::selectedtile = 0;
        for (int i = 0; i < 20; ++i)
            set_.objecttile_array.push_back(TTile{i, "O", nullptr, nullptr, nullptr, 736, 64 + 64 * (i % 8)});
    }
    void TearDown() override {
        input::UseFeed(false);
        screenW = savedW_;
        screenH = savedH_;
        TTileSet::selectedtile = 0;
    }
    void Click(int x, int y, int button, int level = 3) {
        input::TestFeed().MouseMove(x, y);
        input::TestFeed().MousePress(button);
        input::TestFeed().MouseRelease(button);
        set_.Update(level);
    }
    TTileSet set_;
    int savedW_ = 0, savedH_ = 0;
};

TEST_F(Palette, PagesTurnRoundAndPicksTakeTheirPageIntoAccount) {
    for (int expect : {1, 2, 0}) {
        Click(740, 10, 1);
        EXPECT_EQ(set_.page, expect);
    }
    Click(740, 10, 1);
    Click(740, 10, 1);
    ASSERT_EQ(set_.page, 2);
    Click(740, 64 + 64 * 3 + 5, 1);
    EXPECT_EQ(TTileSet::selectedtile, 19);
    Click(740, 64 + 64 * 5 + 5, 1); // an empty slot of the last page
    EXPECT_EQ(TTileSet::selectedtile, 19);
    Click(780, 64 + 64 * 2 + 5, 2); // a right click anywhere in the column turns the page
    EXPECT_EQ(set_.page, 0);
    Click(700, 10, 1); // left of the column: not the palette's
    EXPECT_EQ(set_.page, 0);
}

TEST_F(Palette, FullPagesLeaveAnEmptyLastPageAndLevelsWithoutTilesGoBackToTheFirst) {
    set_.objecttile_array.resize(16);
    for (int expect : {1, 2, 0}) {
        Click(740, 10, 1);
        EXPECT_EQ(set_.page, expect);
    }
    Click(740, 300, 2, 5);
    EXPECT_EQ(set_.page, 0);
    Click(740, 100, 1, 5);
    EXPECT_EQ(TTileSet::selectedtile, 0);
}

} // namespace
