/*
 * Draws a value from 0 to 100 as a coloured fill inside a nine-slice frame, with a caption on top.
 * SetText has Refresh measure the caption and store its position, SetValue clamps the value and
 * posts an event, and Render turns both into pixels. The frame and overlay images are static, so
 * RefreshSkin changes them for every bar at once.
 */
#include "zel/gadgets/progress_bar.h"

#include "zel/render_state.h"
#include "zel/utilities.h"

zel_NineSlice zel_TProgressBar::gImage;
gfx::ImageRef zel_TProgressBar::gDesign;

zel_TProgressBar *zel_TProgressBar::Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                           zel_TGadget *parent) {
    auto *bar = zel_New<zel_TProgressBar>();
    bar->PopulateGadget(name, x, y, w, h, parent);
    bar->SetText(text);
    return bar;
}

zel_TProgressBar *zel_CreateProgressBar(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                        zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TProgressBar::Create(name, text, x, y, w, h, parent);
}

void zel_TProgressBar::RefreshSkin() {
    gDesign = zel_LoadSkinImage("/graphics/progress_design.png");
    zel_CutNineSlice("/graphics/progress.png", 10, gImage);
}

void zel_TProgressBar::SetColour(int red, int green, int blue, int slot, int) {
    // Only slots 0 and 1 exist; anything else is ignored.
    if (slot == 0 || slot == 1)
        gColour[static_cast<size_t>(slot)] = {red, green, blue};
}

void zel_TProgressBar::HexColour(const std::string &text, int slot, int) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    SetColour(r, g, b, slot, 0);
}

void zel_TProgressBar::SetText(const std::string &text) {
    gText = text;
    Refresh();
}

void zel_TProgressBar::SetValue(int value) {
    // Render scales the fill by this value, so it must stay in range: -5 becomes 0 and 140 becomes
    // 100. The event carries the clamped value and is posted even when nothing changed.
    gValue = value < 0 ? 0 : (value > 100 ? 100 : value);
    zel_CreateEvent(EVENT_GADGETACTION, this, gValue, 0, 0);
}

// The caption has to be measured in the gadget's own font, and Push and Pop keep that font change
// from the caller. gCapX includes gX but not the parent's offset, which Render adds. With gX 10,
// gW 200 and a caption 51 wide it is 10 + 100 - 25 = 85.
void zel_TProgressBar::Refresh() {
    zel_State::Push();
    gfx::SetImageFont(gFont);
    const int caption = zel_Trunc(gfx::TextWidth(gText));
    zel_State::Pop();
    gCapX = zel_Trunc(gX + gW / 2 - static_cast<float>(caption / 2));
}

void zel_TProgressBar::Render(float px, float py) {
    if (gHidden)
        return;
    const auto &frame = gColour[0];
    const auto &fill = gColour[1];
    gfx::SetColour(frame[0], frame[1], frame[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    const float x = static_cast<float>(zel_Trunc(gX + px)), y = static_cast<float>(zel_Trunc(gY + py));
    const float w = gW, h = gH;
    gfx::DrawImage(gImage[0], x, y);
    gfx::DrawImage(gImage[2], x + w - 10, y);
    gfx::DrawImage(gImage[6], x, y + h - 10);
    gfx::DrawImage(gImage[8], x + w - 10, y + h - 10);
    gfx::DrawImageRect(gImage[1], x + 10, y, w - 20, 10);
    gfx::DrawImageRect(gImage[7], x + 10, y + h - 10, w - 20, 10);
    gfx::DrawImageRect(gImage[3], x, y + 10, 10, h - 20);
    gfx::DrawImageRect(gImage[5], x + w - 10, y + 10, 10, h - 20);
    // The fill and the empty part share w - 10 pixels. For w 210 and value 25, f is 50: the fill
    // starts at x + 5 and the empty part covers the other 150 from x + 55.
    const float f = static_cast<float>(zel_Trunc((w - 10) * (static_cast<float>(gValue) / 100.0f)));
    gfx::DrawImageRect(gImage[4], x + 5 + f, y + 5, (w - 10) - f, h - 10);
    gfx::SetColour(fill[0], fill[1], fill[2]);
    gfx::DrawImageRect(gImage[4], x + 5, y + 2, f, h - 4);
    if (gValue > 0) {
        gfx::DrawLine(x + 4, y + 3, x + 4, y + h - 4);
        gfx::DrawLine(x + 5 + f, y + 3, x + 5 + f, y + h - 4);
    }
    // The design overlay is drawn only on bars narrower than 406 pixels.
    if (w - 6 < 400) {
        gfx::SetColour(255, 255, 255);
        gfx::SetAlpha(0.35f);
        gfx::DrawImageRect(gDesign, x + 3, y + 2, w - 6, h - 4);
    }
    // Undoes the overlay's 0.35, so the caption is opaque whatever gAlpha is.
    gfx::SetAlpha(1.0f);
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::DrawText(gText, static_cast<float>(gCapX) + px, y + 3);
    zel_TGadget::Render(px, py);
}
