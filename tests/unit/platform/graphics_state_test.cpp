// The draw state: defaults, getters, and the state each recorded call was made under.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/graphics.h"
#include "support/gl_fixture.h"

namespace {

using kvtest::RecordingDisplayTest;
using Kind = gfx::RecordedCall::Kind;

class GraphicsState : public RecordingDisplayTest {};

TEST_F(GraphicsState, DefaultsOfAFreshDisplay) {
    int r, g, b, x, y, w, h;
    float fx, fy;
    gfx::GetColour(r, g, b);
    // Components lie between 0 and 255, so the sum reaches 765 only when all three are 255, which
    // is white. The zero sum for the mask colour below likewise means black.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(gfx::GetAlpha(), 1.0f);
    EXPECT_EQ(gfx::GetBlend(), gfx::MASKBLEND);
    gfx::GetScale(fx, fy);
    EXPECT_FLOAT_EQ(fx, 1.0f);
    EXPECT_FLOAT_EQ(fy, 1.0f);
    EXPECT_FLOAT_EQ(gfx::GetRotation(), 0.0f);
    gfx::GetViewport(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    gfx::GetMaskColour(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(gfx::AutoImageFlags(), gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE);
    EXPECT_FALSE(gfx::AutoMidHandle());
    EXPECT_EQ(gfx::VirtualWidth(), 800);
    EXPECT_EQ(gfx::VirtualHeight(), 600);
}

TEST_F(GraphicsState, EverySetterRoundTripsAndASavedStateRestoresIt) {
    // This may be null where the typeface is not installed. The round trip still holds then, as
    // null is compared with null.
    auto font = gfx::DefaultFont();
    gfx::SetColour(10, 20, 30);
    gfx::SetClsColour(40, 50, 60);
    gfx::SetMaskColour(255, 0, 255);
    gfx::SetAlpha(0.25f);
    gfx::SetBlend(gfx::LIGHTBLEND);
    // The arguments are rotation, then horizontal and vertical scale; the getters below read them
    // back one by one.
    gfx::SetTransform(33.0f, 2.0f, -1.5f);
    gfx::SetOrigin(7.5f, -3.0f);
    gfx::SetHandle(4.0f, 6.0f);
    gfx::SetViewport(10, 20, 300, 200);
    gfx::SetLineWidth(3.0f);
    gfx::SetImageFont(font);
    // A copy, not a reference, so the reset that follows leaves the saved values alone.
    const gfx::DrawState saved = gfx::State();

    // Going through a default state first makes sure the getters see what SetState(saved) put
    // back, not what the setters left.
    gfx::SetState(gfx::DrawState{});
    gfx::SetState(saved);

    int r, g, b, x, y, w, h;
    float fx, fy;
    gfx::GetColour(r, g, b);
    // The extra parentheses are needed: braces do not protect commas from the preprocessor, which
    // would split the list into several macro arguments.
    EXPECT_EQ((std::array{r, g, b}), (std::array{10, 20, 30}));
    gfx::GetClsColour(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{40, 50, 60}));
    gfx::GetMaskColour(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{255, 0, 255}));
    EXPECT_FLOAT_EQ(gfx::GetAlpha(), 0.25f);
    EXPECT_EQ(gfx::GetBlend(), gfx::LIGHTBLEND);
    EXPECT_FLOAT_EQ(gfx::GetRotation(), 33.0f);
    gfx::GetScale(fx, fy);
    EXPECT_EQ((std::array{fx, fy}), (std::array{2.0f, -1.5f}));
    gfx::GetOrigin(fx, fy);
    EXPECT_EQ((std::array{fx, fy}), (std::array{7.5f, -3.0f}));
    gfx::GetHandle(fx, fy);
    EXPECT_EQ((std::array{fx, fy}), (std::array{4.0f, 6.0f}));
    gfx::GetViewport(x, y, w, h);
    EXPECT_EQ((std::array{x, y, w, h}), (std::array{10, 20, 300, 200}));
    EXPECT_FLOAT_EQ(gfx::GetLineWidth(), 3.0f);
    EXPECT_EQ(gfx::GetImageFont(), font);
}

TEST_F(GraphicsState, OutOfRangeValuesAreKeptSane) {
    // Colours are clamped per component: -5 becomes 0, 300 becomes 255, and 128 is kept.
    gfx::SetColour(-5, 300, 128);
    int r, g, b;
    gfx::GetColour(r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{0, 255, 128}));
    gfx::SetBlend(gfx::ALPHABLEND);
    // Blend modes are not clamped. An unknown number is ignored and the last valid mode stays in
    // force.
    gfx::SetBlend(0);
    gfx::SetBlend(9);
    EXPECT_EQ(gfx::GetBlend(), gfx::ALPHABLEND);
    // A negative size becomes an empty viewport, not one that reaches to the left or upwards.
    gfx::SetViewport(5, 5, -10, -1);
    int x, y, w, h;
    gfx::GetViewport(x, y, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(GraphicsState, EachCallCarriesTheStateItWasMadeUnder) {
    gfx::SetColour(1, 2, 3);
    gfx::SetAlpha(0.5f);
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::DrawRect(1, 2, 3, 4);
    // Changing the state after the rectangle must not alter what was recorded for it: call 0 keeps
    // red 1 and ALPHABLEND, while call 1 gets red 9 and SHADEBLEND.
    gfx::SetColour(9, 9, 9);
    gfx::SetBlend(gfx::SHADEBLEND);
    gfx::DrawOval(5, 6, 7, 8);
    gfx::Cls();
    gfx::Flip(0);

    const auto &calls = Recorder().Calls();
    // Clearing and flipping are recorded as well, in the order they were made, which gives four
    // calls.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Rect);
    EXPECT_EQ(calls[0].state.r, 1);
    EXPECT_EQ(calls[0].state.blend, gfx::ALPHABLEND);
    EXPECT_FLOAT_EQ(calls[0].state.alpha, 0.5f);
    EXPECT_EQ((std::array{calls[0].x, calls[0].y, calls[0].w, calls[0].h}), (std::array{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(calls[1].kind, Kind::Oval);
    EXPECT_EQ(calls[1].state.r, 9);
    EXPECT_EQ(calls[1].state.blend, gfx::SHADEBLEND);
    EXPECT_EQ(calls[2].kind, Kind::Cls);
    EXPECT_EQ(calls[3].kind, Kind::Flip);
    EXPECT_EQ(calls[3].sync, 0);
}

TEST_F(GraphicsState, VirtualResolutionReachesTheBackendAndReopeningKeepsIt) {
    // The virtual size changes the projection while the window keeps its real 800 x 600 pixels.
    gfx::SetVirtualResolution(400, 300);
    EXPECT_EQ(Recorder().ProjectionWidth(), 400);
    EXPECT_EQ(gfx::VirtualWidth(), 400);
    EXPECT_EQ(gfx::DisplayWidth(), 800);
    // Reopening changes the window size but leaves the projection at 400 x 300.
    ASSERT_TRUE(gfx::OpenDisplay(1024, 768));
    EXPECT_EQ(Recorder().ProjectionHeight(), 300);
    EXPECT_EQ(gfx::DisplayHeight(), 768);
    int x, y, w, h;
    gfx::GetViewport(x, y, w, h);
    // The viewport is counted in window pixels and covers the new window, so it is 1024 wide and
    // not 400.
    EXPECT_EQ(w, 1024);
    // Zero by zero switches the virtual resolution off, and the sizes follow the window again.
    gfx::SetVirtualResolution(0, 0);
    EXPECT_EQ(Recorder().ProjectionWidth(), 1024);
    EXPECT_EQ(gfx::VirtualWidth(), 1024);
}

TEST_F(GraphicsState, WindowTitleAndModesComeFromTheBackend) {
    gfx::SetWindowTitle("Korvane test");
    EXPECT_EQ(Recorder().Title(), "Korvane test");
    const auto modes = gfx::DisplayModes();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].width, 1024);
}

TEST_F(GraphicsState, TextWithoutAFontUsesTheBuiltInFace) {
    // Without the typeface there is nothing to measure or draw with, so the test is skipped and
    // not failed.
    if (!gfx::DefaultFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_EQ(gfx::TextWidth(""), 0.0f);
    EXPECT_GT(gfx::TextWidth("Korvane"), gfx::TextWidth("Kor"));
    EXPECT_GT(gfx::TextHeight("x"), 10.0f);
    gfx::DrawText("Lap 3/10", 20, 30);
    const auto &calls = Recorder().Calls();
    // One DrawText makes one call for the whole string, however many glyphs it holds.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Text);
    EXPECT_EQ(calls[0].text, "Lap 3/10");
    EXPECT_EQ(calls[0].glyphCount, 7u); // the space has no pixels
    EXPECT_FLOAT_EQ(calls[0].quad[0].x, 20.0f);
    // The recorded width matches TextWidth, so text can be laid out before it is drawn.
    EXPECT_FLOAT_EQ(calls[0].w, gfx::TextWidth("Lap 3/10"));
}

TEST_F(GraphicsState, MalformedTextNeverCrashes) {
    if (!gfx::DefaultFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // In order: bytes that cannot start a UTF-8 character, a three-byte character cut short, a
    // lone lead byte, a zero byte inside the text, and a well-formed four-byte character. The
    // explicit length 3 keeps the text from ending at its zero byte.
    const std::string bad[] = {"\xff\xfe", "abc\xe2\x82", "\xc3", std::string("a\0b", 3), "\xf0\x9f\x8f\x81"};
    for (const std::string &text : bad) {
        gfx::DrawText(text, 0, 0);
        // The exact width depends on what the font shows for such input, so the test asks just for
        // a width that is not negative.
        EXPECT_GE(gfx::TextWidth(text), 0.0f) << text;
    }
}

TEST(GraphicsWithoutBackend, DrawingDoesNothingAndGrabGivesNull) {
    // No fixture is used here, and any backend left by another test is removed first. Every call
    // after this has to cope with having nowhere to draw.
    gfx::SetBackend(nullptr);
    gfx::DrawRect(0, 0, 10, 10);
    gfx::DrawImage(nullptr, 0, 0);
    gfx::Cls();
    EXPECT_EQ(gfx::GrabPixmap(0, 0, 4, 4), nullptr);
    EXPECT_FALSE(gfx::DisplayOpen());
}

} // namespace
