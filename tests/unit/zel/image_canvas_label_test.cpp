/*
 * Checks how the picture and text gadgets place their content, and which mouse input they pass on.
 * An image is aligned within the box it was created with, a canvas runs a supplied draw function
 * with the origin moved to its corner, and a label splits its text into lines and keeps a position
 * for each. Changing an alignment, a size or the background recomputes positions at once, so the
 * tests read the fields directly after each setter without rendering.
 */
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/image.h"
#include "zel/gadgets/label.h"
#include "zel/panel.h"
#include "zel_fixture.h"

namespace {

class PictureAndTextTest : public zeltest::ZelPanelTest {};

TEST_F(PictureAndTextTest, NaturalSizeImageIsAlignedInItsBox) {
    const std::string logo = KV_FIXTURES_DIR "/skin/graphics/logo.png"; // 40 x 20
    zel_TImage *image = zel_CreateImage("img", logo, 10, 0, 101, 100, 0, panel);
    // Without fitting, the gadget takes the picture's width, not the 101 px of its box.
    EXPECT_FLOAT_EQ(image->gW, 40);
    struct Case {
        int xalign, yalign;
        float x, y;
    };
    // The spare room is 61 x 80. Centring gives 10 + 30 = 40, with the half pixel dropped, and the
    // far edge gives 10 + 61 = 71. Alignment 3 leaves the image where the 2 before it put it.
    for (const Case c : {Case{0, 0, 10, 0}, Case{1, 1, 40, 40}, Case{2, 2, 71, 80}, Case{3, 3, 71, 80}}) {
        image->SetXAlign(c.xalign);
        image->SetYAlign(c.yalign);
        EXPECT_FLOAT_EQ(image->gX, c.x) << c.xalign;
        EXPECT_FLOAT_EQ(image->gY, c.y) << c.yalign;
    }
    image->SetFit(1);
    EXPECT_FLOAT_EQ(image->gW, 101);
    EXPECT_FLOAT_EQ(image->gX, 10);
    // A width of 0 keeps the present width, so one side can be changed alone.
    image->SetDimensions(0, 40);
    EXPECT_FLOAT_EQ(image->gW, 101);
    EXPECT_FLOAT_EQ(image->gH, 40);
    // An unreadable file still yields a gadget, which keeps the size it was given and has a null
    // image.
    zel_TImage *missing = zel_CreateImage("img_missing", "/no/such.png", 0, 0, 30, 20, 0, panel);
    EXPECT_EQ(missing->gImage, nullptr);
    EXPECT_FLOAT_EQ(missing->gW, 30);
}

TEST_F(PictureAndTextTest, CanvasWithEventsReportsPointerInCanvasCoordinates) {
    zel_TCanvas *canvas = zel_CreateCanvas("can", 100, 100, 50, 40, panel);
    int drawn = 0;
    float originX = 0;
    canvas->SetDraw([&] {
        float y;
        // Read during the draw call, since the origin is back at 0 once Render returns.
        gfx::GetOrigin(originX, y);
        return ++drawn;
    });
    canvas->Render(0, 0);
    EXPECT_EQ(drawn, 1);
    EXPECT_FLOAT_EQ(originX, 100);
    float x, y;
    gfx::GetOrigin(x, y);
    EXPECT_FLOAT_EQ(x, 0);

    MoveMouse(110, 120);
    Press();
    zel_Refresh();
    zel_Refresh();
    Release();
    zel_Refresh();
    EXPECT_TRUE(DrainIds().empty());

    canvas->SetEvents(1);
    MoveMouse(110, 120);
    Press();
    // An action event is posted for each of the five frames the button is held.
    for (int i = 0; i < 5; ++i)
        zel_Refresh();
    MoveMouse(90, 300);
    Release();
    zel_Refresh();
    auto events = Drain();
    EXPECT_EQ(CountEvents(events, EVENT_GADGETACTION, "can"), 5);
    ASSERT_EQ(events.back().id, EVENT_GADGETSELECT);
    // The release is reported from outside the canvas as well: 90 - 100 = -10 and 300 - 100 = 200.
    // Draw code has to expect negative and oversized coordinates.
    EXPECT_EQ(events.back().x, -10);
    EXPECT_EQ(events.back().y, 200);
}

TEST_F(PictureAndTextTest, LabelWrapsAtSpacesAndAlignsLines) {
    const int lineHeight = static_cast<int>(gfx::TextHeight("yY")) + 3;
    const int wa = static_cast<int>(gfx::TextWidth("aaaa"));
    // The width has room for one word but not for two, so the text breaks at the space.
    zel_TLabel *label = zel_CreateLabel("", "aaaa aaaa", 0, 0, wa + 2, 60, 0, 0, panel);
    ASSERT_EQ(label->gText, (std::vector<std::string>{"aaaa", "aaaa"}));
    // Each line takes 3 px of spacing below it, except the last, which is why 3 is taken off
    // again.
    const int block = 2 * lineHeight - 3;
    struct Case {
        int yalign, background, y0;
    };
    // A background insets the text by 2 px at the edge it is aligned to. Alignments other than 0,
    // 1 and 2 start at 0, with or without a background.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 30 - block / 2}, Case{2, 0, 60 - block}, Case{0, 1, 2},
                         Case{2, 1, 60 - (block + 2)}, Case{3, 0, 0}, Case{-1, 1, 0}}) {
        label->SetBackground(c.background);
        label->SetYAlign(c.yalign);
        ASSERT_FALSE(label->gTY.empty());
        EXPECT_EQ(label->gTY[0], c.y0) << c.yalign << "/" << c.background;
    }
    label->SetBackground(0);
    label->SetDimensions(101, 60);
    const int tw = static_cast<int>(gfx::TextWidth("aaaa  aaaa"));
    label->SetText("aaaa  aaaa");
    ASSERT_EQ(label->gText.size(), 1u);
    EXPECT_EQ(label->gText[0], "aaaa  aaaa");
    for (const auto &[xalign, x] : {std::pair{0, 0}, std::pair{1, 50 - tw / 2}, std::pair{2, 101 - tw}}) {
        label->SetXAlign(xalign);
        EXPECT_EQ(label->gTX[0], x) << xalign;
    }
    // A width of 0 turns wrapping off, so even a text with many spaces stays on one line.
    label->SetDimensions(0, 60);
    label->SetText(" a b c d e f g h i j k l m n o p ");
    EXPECT_EQ(label->gText.size(), 1u);
    label->SetDimensions(5, 60);
    // A word that is too wide is kept whole on its own line, and the leading space does not
    // produce an empty line before it.
    label->SetText(" wordwiderthanthelabel x");
    EXPECT_EQ(label->gText, (std::vector<std::string>{"wordwiderthanthelabel", "x"}));
    // An empty text still makes one empty line, so the list of lines is not empty.
    label->SetText("");
    EXPECT_EQ(label->gText, (std::vector<std::string>{""}));
    EXPECT_EQ(label->GetText(), "");
}

// A label shows the pressed and released states but does not become the active gadget, so it
// cannot hold on to a press as a button does.
TEST_F(PictureAndTextTest, PressOnALabelTakesNothing) {
    zel_TLabel *label = zel_CreateLabel("lab", "x", 100, 100, 50, 20, 0, 0, panel);
    MoveMouse(110, 110);
    Press();
    zel_Refresh();
    EXPECT_EQ(label->gState, zel_TGadget::MOUSEDOWN_STATE);
    EXPECT_EQ(zel_GUI::gActiveGadget, nullptr);
    Release();
    zel_Refresh();
    EXPECT_EQ(label->gState, zel_TGadget::MOUSERELEASE_STATE);
}

} // namespace
