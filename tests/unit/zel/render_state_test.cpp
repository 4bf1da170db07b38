/*
 * Checks the drawing state that gadgets share: the clip rectangle, the stack that saves and
 * restores colour, alpha, font and viewport, and the hit tests against the mouse. The later tests
 * render panels and read back the recorded draw calls, or the clip in force, to verify the
 * nine-tile background and the clipping of children. All of this state is global, so each test
 * sets what it depends on first, and clears the recorder before the render it inspects.
 */
#include "zel/render_state.h"

#include <vector>

#include "zel/nine_slice.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

using zeltest::ZelTest;

class RenderStateTest : public ZelTest {
protected:
    static std::array<int, 4> Viewport() {
        std::array<int, 4> v{};
        gfx::GetViewport(v[0], v[1], v[2], v[3]);
        return v;
    }
};

TEST_F(RenderStateTest, ViewportIsClampedIntoTheCurrentClip) {
    struct Case {
        int x, y, w, h;
        std::array<int, 4> expected;
    };
    // The clip spans x 100 to 300 and y 100 to 200. Running from 150 to 450 is cut at 300, leaving
    // a width of 150. Starting at 50 is moved to 100 but keeps its width of 100, and starting at
    // 350 is moved to 300 with no width left.
    const Case cases[] = {
        {150, 120, 300, 20, {150, 120, 150, 20}},
        {50, 120, 100, 20, {100, 120, 100, 20}},
        {350, 90, 10, 10, {300, 100, 0, 10}},
    };
    for (const Case &c : cases) {
        // The clip must be set anew for each case, because zel_SetViewport narrows the current one
        // and the cuts would add up.
        gfx::SetViewport(100, 100, 200, 100);
        zel_SetViewport(c.x, c.y, c.w, c.h);
        EXPECT_EQ(Viewport(), c.expected) << c.x << "," << c.y;
    }
    gfx::SetViewport(0, 0, 100, 100);
    // Touching counts as inside: a square of side 10 at -10 just reaches 0, and 100 is still on
    // the edge, while 101 is past it.
    EXPECT_EQ(zel_IsInViewport(-10, -10, 10), 1);
    EXPECT_EQ(zel_IsInViewport(101, 50, 5), 0);
    EXPECT_EQ(zel_IsInViewport(50, 100, 5), 1);
}

TEST_F(RenderStateTest, MouseHitTestsIncludeRectangleEdgesButNotTheCircleRim) {
    struct Case {
        int mx, my, inRect, inCircle;
    };
    // The rectangle runs from 10 to 30 with both ends included. The circle needs a distance below
    // its radius of 10, so 59 is 9 away and hits, while 60 is exactly 10 away and misses.
    const Case cases[] = {{10, 10, 1, 0}, {30, 30, 1, 0}, {31, 10, 0, 0}, {59, 50, 0, 1}, {60, 50, 0, 0}};
    for (const Case &c : cases) {
        MoveMouse(c.mx, c.my);
        EXPECT_EQ(zel_MouseIn(10, 10, 20, 20), c.inRect) << c.mx << "," << c.my;
        EXPECT_EQ(zel_MouseInCircle(50, 50, 10), c.inCircle) << c.mx << "," << c.my;
    }
}

TEST_F(RenderStateTest, PushAndPopRestoreInReverseOrder) {
    gfx::SetColour(1, 2, 3);
    gfx::SetAlpha(0.5f);
    gfx::SetViewport(1, 2, 3, 4);
    zel_State::Push();
    gfx::SetColour(9, 9, 9);
    gfx::SetAlpha(0.1f);
    gfx::SetViewport(5, 5, 5, 5);
    // The second Push saves the 9s along with the still unset font, so the first Pop must bring
    // back exactly those.
    zel_State::Push();
    gfx::SetColour(7, 7, 7);
    gfx::SetImageFont(gfx::LoadImageFont("incbin::Inc/ARLRDBD.TTF", 10));
    zel_State::Pop();
    int r, g, b;
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r, 9);
    // The font was set after the inner Push, so it has to be gone again.
    EXPECT_EQ(gfx::GetImageFont(), nullptr);
    EXPECT_EQ(Viewport(), (std::array<int, 4>{5, 5, 5, 5}));
    zel_State::Pop();
    gfx::GetColour(r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_FLOAT_EQ(gfx::GetAlpha(), 0.5f);
    EXPECT_EQ(Viewport(), (std::array<int, 4>{1, 2, 3, 4}));
    zel_State::Pop(); // an unpaired Pop is ignored
    EXPECT_EQ(zel_State::Depth(), 0u);
}

TEST_F(RenderStateTest, ListItemOutsideTheListIsNone) {
    const std::vector<int *> list{&*std::make_unique<int>(1), nullptr, nullptr};
    // With three entries, index 3 is the first past the end. It gives null like a negative index,
    // so callers need no range check of their own.
    EXPECT_EQ(zel_GetListItem(list, 3), nullptr);
    EXPECT_EQ(zel_GetListItem(list, -1), nullptr);
    EXPECT_EQ(zel_GetListItem(list, 0), list[0]);
}

class NineSliceTest : public ZelTest {
protected:
    struct Placed {
        const gfx::Image *image;
        float x, y, w, h;
    };
    // Leaves out draw calls of other kinds and keeps the order, so positions in the result follow
    // the order of drawing.
    std::vector<Placed> ImageCalls() {
        std::vector<Placed> placed;
        for (const auto &call : Recorder().Calls())
            if (call.kind == gfx::RecordedCall::Kind::Image)
                placed.push_back({call.image, call.x, call.y, call.w, call.h});
        return placed;
    }
};

TEST_F(NineSliceTest, PanelBackgroundDrawsCornersEdgesAndCentre) {
    zel_LoadSkin(KV_FIXTURES_DIR "/skin");
    // Tiles are numbered by rows from the top left: 0, 2, 6 and 8 are corners, 1, 3, 5 and 7
    // edges, and 4 the centre.
    const auto &tiles = zel_TPanel::gImage;
    for (const auto &tile : tiles) {
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Width(), 10);
    }
    // The cut copies pixels: corners dark, edges mid, centre light.
    EXPECT_EQ(tiles[0]->FramePixmap(0).ReadPixel(0, 0), gfx::ARGB(255, 96, 96, 96));
    EXPECT_EQ(tiles[1]->FramePixmap(0).ReadPixel(5, 5), gfx::ARGB(255, 160, 160, 160));
    EXPECT_EQ(tiles[4]->FramePixmap(0).ReadPixel(9, 9), gfx::ARGB(255, 224, 224, 224));

    zel_TPanel *panel = zel_CreatePanel("pan", 50, 40, 200, 100, nullptr);
    Recorder().ClearCalls();
    panel->Render(0, 0);
    // Corners keep their 10 px: the right one starts at 50 + 200 - 10 = 240 and the lower one at
    // 40 + 100 - 10 = 130. Edges and centre stretch over what remains, 180 wide and 80 high. The
    // order matters here, since calls are compared one by one.
    const std::vector<Placed> expected = {
        {tiles[0].get(), 50, 40, 10, 10},   {tiles[2].get(), 240, 40, 10, 10}, {tiles[6].get(), 50, 130, 10, 10},
        {tiles[8].get(), 240, 130, 10, 10}, {tiles[1].get(), 60, 40, 180, 10}, {tiles[7].get(), 60, 130, 180, 10},
        {tiles[3].get(), 50, 50, 10, 80},   {tiles[5].get(), 240, 50, 10, 80}, {tiles[4].get(), 60, 50, 180, 80},
    };
    const auto placed = ImageCalls();
    ASSERT_EQ(placed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(placed[i].image, expected[i].image) << i;
        EXPECT_FLOAT_EQ(placed[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(placed[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(placed[i].w, expected[i].w) << i;
        EXPECT_FLOAT_EQ(placed[i].h, expected[i].h) << i;
    }

    // Without the border the centre tile spreads over the full width of 200 instead of 180.
    panel->BorderOff();
    Recorder().ClearCalls();
    panel->Render(0, 0);
    ASSERT_EQ(ImageCalls().size(), 1u);
    EXPECT_EQ(ImageCalls()[0].image, tiles[4].get());
    EXPECT_FLOAT_EQ(ImageCalls()[0].w, 200);

    panel->BackgroundOff();
    Recorder().ClearCalls();
    panel->Render(0, 0);
    EXPECT_TRUE(ImageCalls().empty());
}

TEST_F(NineSliceTest, ChildrenAreClippedTwoPixelsInsideTheirParent) {
    zel_TPanel *panel = zel_CreatePanel("pan", 50, 40, 200, 100, nullptr);
    zel_TPanel *child = zel_CreatePanel("pan_child", 0, 0, 300, 300, panel);
    child->BackgroundOff();
    zel_TPanel *grandchild = zel_CreatePanel("pan_grand", 0, 0, 10, 10, child);
    (void)grandchild;
    // A clip as large as the whole screen leaves the insets as the only limit.
    gfx::SetViewport(0, 0, 800, 600);
    // The clip in force while the grandchild draws is the intersection of both insets.
    std::array<int, 4> seen{};
    // A gadget that draws nothing and stores the clip it is given, since the clip can only be
    // observed while its parent is rendering.
    struct Spy : zel_TGadget {
        std::array<int, 4> *out;
        void Render(float, float) override { gfx::GetViewport((*out)[0], (*out)[1], (*out)[2], (*out)[3]); }
    };
    auto *spy = zel_New<Spy>();
    // Render writes through this pointer, so it must be set before the panel is drawn.
    spy->out = &seen;
    spy->PopulateGadget("spy", 0, 0, 1, 1, child);
    panel->Render(0, 0);
    // The panel's inset gives 50 + 2, 40 + 2, 200 - 4 and 100 - 4. The child's own inset would be
    // 296 wide, but it cannot widen the clip of its parent.
    EXPECT_EQ(seen, (std::array<int, 4>{52, 42, 196, 96}));
}

} // namespace
