// The editor's tile palette: page turns, picks and what a click in its column is taken for.
#include <gtest/gtest.h>

#include <utility>

#include "config/display.h"
#include "track_fixture.h"

namespace {

class Palette : public ::testing::Test {
protected:
    void SetUp() override {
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
        screenW = savedW_;
        screenH = savedH_;
        TTileSet::selectedtile = 0;
    }
    // One click of the button at (x, y); true when the palette took it (asked for the button).
    bool Click(int x, int y, int button, int level = 3) {
        int pending[3] = {0, 0, 0};
        pending[button] = 1;
        EditPointer pointer;
        pointer.x = x;
        pointer.y = y;
        pointer.hit = [&pending](int b) { return std::exchange(pending[b], 0); };
        set_.Update(level, pointer);
        return pending[button] == 0;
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
    // Levels without tiles: the page turn still takes a right click anywhere in the column and
    // a left click in the page box, while any other left click is left for the track.
    EXPECT_TRUE(Click(740, 300, 2, 5));
    EXPECT_EQ(set_.page, 0);
    EXPECT_TRUE(Click(740, 10, 1, 5));
    EXPECT_FALSE(Click(740, 100, 1, 5));
    EXPECT_EQ(TTileSet::selectedtile, 0);
    EXPECT_FALSE(Click(700, 300, 2, 5)) << "left of the column nothing is asked";
}

} // namespace
