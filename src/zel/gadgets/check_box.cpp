/*
 * Draws a two-state switch and lays out its picture and caption to one side of a fixed anchor.
 * gOrigX holds that anchor, and Refresh derives gImgX, gCapX, gX and gW from it, so the setters of
 * text, alignment and position end in Refresh. A release flips the state before it sends
 * EVENT_GADGETACTION, so the event carries the new value.
 */
#include "zel/gadgets/check_box.h"

#include <cstdlib>

#include "zel/gui.h"
#include "zel/nine_slice.h"
#include "zel/render_state.h"

gfx::ImageRef zel_TCheckBox::gImage;

zel_TCheckBox *zel_TCheckBox::Create(const std::string &name, const std::string &text, int x, int y, int align,
                                     zel_TGadget *parent) {
    auto *box = zel_New<zel_TCheckBox>();
    box->PopulateGadget(name, x, y, 1, 1, parent);
    // Must come before SetText and SetAlign, which lay the box out from this anchor.
    box->gOrigX = x;
    box->SetText(text);
    box->SetAlign(align);
    // The height is read from the skin picture once, here, so RefreshSkin should have run before a
    // box is created.
    box->gH = gImage ? static_cast<float>(gImage->Height()) : 0.0f;
    return box;
}

zel_TCheckBox *zel_CreateCheckBox(const std::string &name, const std::string &text, int x, int y, int align,
                                  zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TCheckBox::Create(name, text, x, y, align, parent);
}

void zel_TCheckBox::RefreshSkin() {
    gImage = gfx::LoadAnimImage(zel_GUI::gSkin + "/graphics/checkbox.png", 15, 15, 0, 2, gfx::AtlasImageFlags());
}

void zel_TCheckBox::SetAlign(int align) {
    if (align < 0 || align > 1)
        return;
    gAlign = align;
    Refresh();
}

void zel_TCheckBox::SetText(const std::string &text) {
    gText = text;
    Refresh();
}

void zel_TCheckBox::Toggle() {
    // Stays defined for any stored state, even the extremes the game never sets.
    const long long flipped = std::llabs(static_cast<long long>(gTicked) - 1);
    gTicked = flipped > 2147483647LL ? 2147483647 : static_cast<int>(flipped);
}

void zel_TCheckBox::PositionGadget(int x, int y) {
    gOrigX = x;
    gY = static_cast<float>(y);
    Refresh();
}

void zel_TCheckBox::MoveGadget(int dx, int dy) {
    // The anchor is moved rather than gX, which Refresh overwrites.
    gOrigX += dx;
    gY += static_cast<float>(dy);
    Refresh();
}

void zel_TCheckBox::Refresh() {
    // Measuring needs the box's font, and Push and Pop keep that change from reaching the caller's
    // drawing.
    zel_State::Push();
    gfx::SetImageFont(gFont);
    const int picture = gImage ? gImage->Width() : 15;
    const int caption = zel_Trunc(gfx::TextWidth(gText));
    zel_State::Pop();
    // With an anchor of 100, a picture of 15 and a caption of 60, left alignment puts the caption
    // at 120. Right alignment puts the picture at 85 and the caption at 20, so the box ends at the
    // anchor. The width is 80 either way.
    if (gAlign == LEFT_ALIGN) {
        gImgX = gOrigX;
        gCapX = gOrigX + picture + 5;
        gX = static_cast<float>(gOrigX);
    } else {
        gImgX = gOrigX - picture;
        gCapX = gImgX - (caption + 5);
        gX = static_cast<float>(gCapX);
    }
    gW = static_cast<float>(picture + 5 + caption);
}

void zel_TCheckBox::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    const float top = static_cast<float>(zel_Trunc(gY + y));
    // A nonzero state shows frame 1, but a picture with a single frame stays on frame 0.
    if (gImage)
        gfx::DrawImage(gImage, static_cast<float>(gImgX) + x, top, gTicked != 0 && gImage->Frames() > 1 ? 1 : 0);
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::DrawText(gText, static_cast<float>(gCapX) + x, top);
    zel_TGadget::Render(x, y);
}

void zel_TCheckBox::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
}

void zel_TCheckBox::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
}

void zel_TCheckBox::UpdateMouseRelease(int x, int y) {
    Toggle();
    zel_TGadget::UpdateMouseRelease(x, y);
    zel_CreateEvent(EVENT_GADGETACTION, this, gTicked, 0, 0);
}
