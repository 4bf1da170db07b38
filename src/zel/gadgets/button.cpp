#include "zel/gadgets/button.h"

#include "platform/input.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/render_state.h"

zel_NineSlice zel_TButton::gImage;
int zel_TButton::gButtonTips = 1;
gfx::ImageRef zel_TButton::gDesign;

zel_TButton *zel_TButton::Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                 zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, w, h, parent);
    button->gLabel = zel_TLabel::Create(name + ":Label", "", 0, 0, w, h, 1, 1, button);
    button->SetText(text);
    return button;
}

zel_TButton *zel_TButton::CreateImg(const std::string &name, const std::string &path, int x, int y, int w, int h,
                                    zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, w, h, parent);
    button->LoadImage(path);
    button->SetBackground(0);
    if (button->gButtonImage) {
        if (w == 0)
            button->gW = static_cast<float>(button->gButtonImage->Width());
        if (h == 0)
            button->gH = static_cast<float>(button->gButtonImage->Height());
    }
    button->Refresh();
    return button;
}

zel_TButton *zel_TButton::CreateCircle(const std::string &name, const std::string &path, int x, int y, int radius,
                                       zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, 2 * radius, 2 * radius, parent);
    button->gCircle = 1;
    button->gRadius = radius;
    button->LoadImage(path);
    button->SetBackground(0);
    return button;
}

zel_TButton *zel_CreateButton(const std::string &name, const std::string &text, int x, int y, int w, int h,
                              zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TButton::Create(name, text, x, y, w, h, parent);
}

zel_TButton *zel_CreateImageButton(const std::string &name, const std::string &path, int x, int y, int w, int h,
                                   zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TButton::CreateImg(name, path, x, y, w, h, parent);
}

zel_TButton *zel_CreateCircleButton(const std::string &name, const std::string &path, int x, int y, int radius,
                                    zel_TGadget *parent) {
    return name.empty() ? nullptr : zel_TButton::CreateCircle(name, path, x, y, radius, parent);
}

void zel_TButton::RefreshSkin() {
    zel_CutNineSlice("/graphics/button.png", 10, gImage);
    gDesign = zel_LoadSkinImage("/graphics/design.png");
}

void zel_TButton::SetText(const std::string &text) {
    if (gLabel)
        gLabel->SetText(text);
    Refresh();
}

void zel_TButton::SetTextColour(int red, int green, int blue, int kind, int column) {
    if (gLabel)
        gLabel->SetTextColour(red, green, blue);
    zel_TGadget::SetTextColour(red, green, blue, kind, column);
}

void zel_TButton::SetFont(const std::string &name) {
    if (gLabel)
        gLabel->SetFont(name);
}

void zel_TButton::SetImage(const gfx::ImageRef &image) {
    if (!image)
        return;
    gButtonImage = image;
    Refresh();
}

void zel_TButton::LoadImage(const std::string &path) {
    gfx::ImageRef image = gfx::LoadImage(path, gfx::AtlasImageFlags());
    if (!image) {
        zel_Trace("Null image, matey!");
        return;
    }
    SetImage(image);
}

void zel_TButton::SetLink(zel_TScreen *screen) {
    gLink = screen;
}

void zel_TButton::SetNameLink(const std::string &name) {
    if (zel_TScreen *screen = zel_GUI::GetScreen(name))
        SetLink(screen);
}

void zel_TButton::SetBackground(int flag) {
    gBackground = flag;
}

void zel_TButton::SetTopLeft(int x, int y) {
    if (gCircle)
        PositionGadget(x + gRadius, y + gRadius);
    else
        PositionGadget(x, y);
}

void zel_TButton::Refresh() {
    if (!gButtonImage)
        return;
    const int hw = gButtonImage->Width() / 2, hh = gButtonImage->Height() / 2;
    if (gCircle) {
        gImgX = zel_Trunc(gX - static_cast<float>(hw));
        gImgY = zel_Trunc(gY - static_cast<float>(hh));
    } else {
        gImgX = zel_Trunc(gX + gW / 2 - static_cast<float>(hw));
        gImgY = zel_Trunc(gY + gH / 2 - static_cast<float>(hh));
    }
}

void zel_TButton::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    const float X = static_cast<float>(zel_Trunc(x + gX));
    const float Y = static_cast<float>(zel_Trunc(y + gY));
    if (gBackground == 1 && !gCircle)
        zel_DrawNineSlice(gImage, 10, X, Y, gW, gH);
    if (gButtonImage)
        gfx::DrawImage(gButtonImage, x + static_cast<float>(gImgX), y + static_cast<float>(gImgY));
    if (gDesign) {
        gfx::SetBlend(gfx::LIGHTBLEND);
        gfx::DrawImageRect(gDesign, X, Y, gW, gH);
        gfx::SetBlend(gfx::ALPHABLEND);
    }
    zel_TGadget::Render(x, y);
}

bool zel_TButton::PointerInside(int x, int y) const {
    if (!gCircle)
        return zel_TGadget::PointerInside(x, y);
    const int cx = zel_Trunc(static_cast<float>(x) + gX), cy = zel_Trunc(static_cast<float>(y) + gY);
    return zel_MouseInCircle(cx, cy, gRadius) != 0;
}

void zel_TButton::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
    if (gHidden || gButtonTips != 1 || gTip.empty())
        return;
    gfx::SetImageFont(gFont);
    const float tw = gfx::TextWidth(gTip), th = gfx::TextHeight(gTip);
    const float mx = static_cast<float>(input::MouseX()), my = static_cast<float>(input::MouseY());
    float tx = mx + 22;
    const float ty = my + 12;
    if (input::MouseX() > zel_GUI::gWidth - 100)
        tx = mx - 10 - tw;
    gfx::SetColour(255, 255, 255);
    gfx::DrawRect(tx - 2, ty - 1, tw + 4, th + 3);
    gfx::SetColour(198, 198, 198);
    gfx::DrawRect(tx - 1, ty, tw + 2, th + 1);
    gfx::SetColour(0, 0, 0);
    gfx::DrawText(gTip, tx, ty);
}

void zel_TButton::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
    zel_CreateEvent(EVENT_GADGETACTION, this, 0, 0, 0);
}

void zel_TButton::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    zel_CreateEvent(EVENT_GADGETSELECT, this, 0, 0, 0);
    if (gLink) {
        zel_GUI::SetScreen(gLink);
        zel_CreateEvent(EVENT_SETSCREEN, this, 0, 0, 0, zel_Object(gLink));
    }
}
