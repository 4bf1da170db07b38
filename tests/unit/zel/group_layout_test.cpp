// The group: rows, columns and centring of its visible children, and when it lays them out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "zel/gadgets/group.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class GroupLayout : public zeltest::ZelTest {
protected:
    // Each child starts at (50, 50), a place that no layout in these tests produces, so a child
    // that was not laid out is easy to tell.
    zel_TGadget *Child(zel_TGadget *parent, int w, int h) {
        auto *child = zel_New<zel_TGadget>();
        child->PopulateGadget("child", 50, 50, w, h, parent);
        return child;
    }
    // Positions are floats and the casts truncate toward zero, so -7.5 would read as -7.
    static std::pair<int, int> At(const zel_TGadget *g) { return {static_cast<int>(g->gX), static_cast<int>(g->gY)}; }
};

TEST_F(GroupLayout, ChildrenArePackedOrCentredAlongEachAxis) {
    struct Case {
        const char *what;
        int w, h, xalign, yalign;
        std::vector<std::pair<int, int>> sizes;
        // Alignment 0 packs from the near edge, 1 centres each child and 2 packs from the far
        // edge, on each axis by itself, with a gap of 5. In the first case x runs 0, then 30 + 5 =
        // 35, and y is (40 - 20) / 2 = 10, then (40 - 10) / 2 = 15. From the right, x is 100 - 30
        // = 70, then 70 - 5 - 20 = 45.
        std::vector<std::pair<int, int>> places;
    } cases[] = {
        {"row, centred vertically", 100, 40, 0, 1, {{30, 20}, {20, 10}}, {{0, 10}, {35, 15}}},
        {"row from the right", 100, 40, 2, 0, {{30, 20}, {20, 10}}, {{70, 0}, {45, 25}}},
        {"column from the bottom", 100, 100, 1, 2, {{30, 20}, {20, 10}}, {{35, 80}, {40, 65}}},
        {"centred on one another", 100, 40, 1, 1, {{30, 20}, {20, 10}}, {{35, 10}, {40, 15}}},
        {"centred in a narrow group", 10, 10, 1, 0, {{25, 4}}, {{-7, 0}}},
        {"alignment 3", 100, 40, 3, 3, {{30, 20}, {20, 10}}, {{0, 0}, {0, 0}}},
    };
    for (const Case &c : cases) {
        zel_TGroup *group = zel_CreateGroup("grp", 0, 0, c.w, c.h, c.xalign, c.yalign, nullptr);
        std::vector<zel_TGadget *> children;
        for (auto [w, h] : c.sizes) {
            children.push_back(Child(group, w, h));
        }
        group->Refresh();
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(At(children[i]), c.places[i]) << c.what << ", child " << i;
        }
    }
}

TEST_F(GroupLayout, HiddenChildrenKeepTheirPlaceAndTakeNoRoom) {
    zel_TGroup *group = zel_CreateGroup("grp", 0, 0, 100, 40, 0, 1, nullptr);
    zel_TGadget *first = Child(group, 30, 20);
    zel_TGadget *hidden = Child(group, 99, 99);
    zel_TGadget *last = Child(group, 20, 10);
    // If the hidden child still took room, the last one would start at 30 + 5 + 99 + 5 = 139
    // instead of 35.
    hidden->gHidden = 1;
    group->Refresh();
    EXPECT_EQ(At(first), std::make_pair(0, 10));
    EXPECT_EQ(At(hidden), std::make_pair(50, 50));
    EXPECT_EQ(At(last), std::make_pair(35, 15));
}

TEST_F(GroupLayout, OnlyMovingResizingOrRefreshingLaysOut) {
    zel_TGroup *group = zel_CreateGroup("grp", 0, 0, 100, 40, 0, 0, nullptr);
    zel_TGadget *child = Child(group, 30, 20);
    EXPECT_EQ(group->gRenderBoundaries, 0);
    EXPECT_EQ(group->gHasChildEvents, 1);
    EXPECT_EQ(At(child), std::make_pair(50, 50));
    // The setters only store their values; the child stays put until the next layout.
    group->SetAlign(2, 2);
    group->SetGap(1, 1);
    EXPECT_EQ(At(child), std::make_pair(50, 50));
    // Resizing applies the stored alignment: 200 - 30 = 170 and 100 - 20 = 80. The gap plays no
    // part with a single child.
    group->SetDimensions(200, 100);
    EXPECT_EQ(At(child), std::make_pair(170, 80));
    // A group inside a group lays out its own children when it is placed.
    zel_TGroup *inner = zel_CreateGroup("inner", 0, 0, 40, 40, 1, 1, group);
    zel_TGadget *nested = Child(inner, 10, 10);
    // Moving the outer group places the inner one, which then centres its own child at (40 - 10) /
    // 2 = 15 on both axes.
    group->PositionGadget(5, 5);
    EXPECT_EQ(At(nested), std::make_pair(15, 15));
    EXPECT_EQ(zel_CreateGroup("", 0, 0, 1, 1, 0, 0, nullptr), nullptr);
}

} // namespace
