/*
 * Builds, draws and runs push buttons that carry a caption, a picture or a round hit area.
 * RefreshSkin fills the faces shared by all buttons, while each button keeps its own picture,
 * whose position Refresh works out before Render uses it. The mouse handlers call the base handler
 * and then raise events: EVENT_GADGETACTION on a press, EVENT_GADGETSELECT on a release, and a
 * screen change after that if the button has a link. The shared gHovered, the gadget's state and
 * the active gadget together decide which look Render draws.
 */
#include "zel/gadgets/button.h"

#include <algorithm>

#include "platform/input.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/render_state.h"

zel_NineSlice zel_TButton::gImage;
zel_NineSlice zel_TButton::gImageOver;
zel_NineSlice zel_TButton::gImageDown;
// Here it is only set and compared with `this`, never dereferenced.
const zel_TButton *zel_TButton::gHovered = nullptr;
int zel_TButton::gButtonTips = 1;
gfx::ImageRef zel_TButton::gDesign;

zel_TButton *zel_TButton::Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                 zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, w, h, parent);
    button->gLabel = zel_TLabel::Create(name + ":Label", "", 0, 0, w, h, 1, 1, button);
    // The label has to exist by now, because SetText skips a button without one.
    button->SetText(text);
    return button;
}

zel_TButton *zel_TButton::CreateImg(const std::string &name, const std::string &path, int x, int y, int w, int h,
                                    zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, w, h, parent);
    button->LoadImage(path);
    // With no skin face behind it, the picture itself shows hover and press in Render.
    button->SetBackground(0);
    // A width or height of 0 takes the picture's own size, which needs a picture that loaded.
    if (button->gButtonImage) {
        if (w == 0)
            button->gW = static_cast<float>(button->gButtonImage->Width());
        if (h == 0)
            button->gH = static_cast<float>(button->gButtonImage->Height());
    }
    // LoadImage already ran Refresh, but with the size passed in. If a 0 was replaced above, the
    // picture's offset must be worked out again.
    button->Refresh();
    return button;
}

// Here x and y are the centre of the circle, not a corner: Refresh and PointerInside both measure
// from gX and gY as the middle.
zel_TButton *zel_TButton::CreateCircle(const std::string &name, const std::string &path, int x, int y, int radius,
                                       zel_TGadget *parent) {
    auto *button = zel_New<zel_TButton>();
    button->PopulateGadget(name, x, y, 2 * radius, 2 * radius, parent);
    // Must be set before LoadImage, whose Refresh centres the picture differently for a round
    // button.
    button->gCircle = 1;
    button->gRadius = radius;
    button->LoadImage(path);
    button->SetBackground(0);
    return button;
}

// An empty name builds nothing and returns null, so callers have to check the result.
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
    // A skin may leave out the two state faces: a previous skin's must not stay on.
    gImageOver = {};
    gImageDown = {};
    zel_CutNineSlice("/graphics/button_over.png", 10, gImageOver);
    zel_CutNineSlice("/graphics/button_down.png", 10, gImageDown);
    gDesign = zel_LoadSkinImage("/graphics/design.png");
}

// Buttons from CreateImg and CreateCircle get no label, so for them the text is dropped.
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

// A null picture is ignored and the present one stays, so this cannot be used to remove a picture.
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

// If GetScreen finds nothing, the present link is kept.
void zel_TButton::SetNameLink(const std::string &name) {
    if (zel_TScreen *screen = zel_GUI::GetScreen(name))
        SetLink(screen);
}

void zel_TButton::SetBackground(int flag) {
    gBackground = flag;
}

// A round button is placed by its centre, so its corner is shifted by the radius: corner (10, 20)
// with radius 16 becomes centre (26, 36).
void zel_TButton::SetTopLeft(int x, int y) {
    if (gCircle)
        PositionGadget(x + gRadius, y + gRadius);
    else
        PositionGadget(x, y);
}

// Stores the top left of the centred picture, relative to the parent. A button at x 100 and 80
// wide with a 33 pixel picture gives 100 + 40 - 16 = 124, as the half width is rounded down. It
// must run again whenever the position, size or picture changes.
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

// The release state counts as well, which is why UpdateMouseRelease also sets gHovered. As
// gHovered holds one pointer, at most one button lights up.
bool zel_TButton::Hovered() const {
    return (gState == MOUSEOVER_STATE || gState == MOUSERELEASE_STATE) && gHovered == this;
}

bool zel_TButton::Pressed() const {
    return gState == MOUSEDOWN_STATE && zel_GUI::gActiveGadget == this;
}

void zel_TButton::Render(float x, float y) {
    if (gHidden)
        return;
    const bool pressed = Pressed();
    const bool hovered = !pressed && Hovered();
    // A tint scaled for a state, for skins without their own state faces and for pictures.
    const auto tint = [this](float scale) {
        // Each channel is capped at 255: 220 scaled by 1.3 gives 286 and becomes 255.
        gfx::SetColour(std::min(255, static_cast<int>(static_cast<float>(gColour[0]) * scale)),
                       std::min(255, static_cast<int>(static_cast<float>(gColour[1]) * scale)),
                       std::min(255, static_cast<int>(static_cast<float>(gColour[2]) * scale)));
    };
    constexpr float kHoverTint = 1.3f, kPressTint = 0.7f;
    gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    gfx::SetAlpha(gAlpha);
    gfx::SetImageFont(gFont);
    const float X = static_cast<float>(zel_Trunc(x + gX));
    const float Y = static_cast<float>(zel_Trunc(y + gY));
    if (gBackground == 1 && !gCircle) {
        // Slice 4 stands for the whole face: if it is empty, the skin is taken to have no such
        // face and the tint is used instead.
        if (pressed && gImageDown[4]) {
            zel_DrawNineSlice(gImageDown, 10, X, Y, gW, gH);
        } else {
            if (pressed || (hovered && !gImageOver[4]))
                tint(pressed ? kPressTint : kHoverTint);
            zel_DrawNineSlice(gImage, 10, X, Y, gW, gH);
            if (hovered && gImageOver[4]) {
                // The additive face is drawn in white so the button's own colour does not tint it.
                // The blend goes back to ALPHABLEND at once, since the drawing that follows relies
                // on it.
                gfx::SetColour(255, 255, 255);
                gfx::SetBlend(gfx::LIGHTBLEND);
                zel_DrawNineSlice(gImageOver, 10, X, Y, gW, gH);
                gfx::SetBlend(gfx::ALPHABLEND);
            }
        }
        // Drops the tint or white left by the face, so the picture starts from the button's own
        // colour.
        gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    }
    // A pressed face sits a pixel lower, its picture and caption with it.
    const float sink = pressed ? 1.0f : 0.0f;
    if (gButtonImage) {
        const float ix = x + static_cast<float>(gImgX) + sink, iy = y + static_cast<float>(gImgY) + sink;
        if (pressed && gBackground != 1)
            tint(kPressTint);
        gfx::DrawImage(gButtonImage, ix, iy);
        if (hovered && gBackground != 1) {
            // A picture button lights up under the pointer.
            gfx::SetBlend(gfx::LIGHTBLEND);
            // The picture is added over itself at 35 percent of the button's alpha, which lightens
            // it without changing its outline.
            gfx::SetAlpha(gAlpha * 0.35f);
            gfx::DrawImage(gButtonImage, ix, iy);
            gfx::SetBlend(gfx::ALPHABLEND);
            gfx::SetAlpha(gAlpha);
        }
        gfx::SetColour(gColour[0], gColour[1], gColour[2]);
    }
    if (gDesign) {
        gfx::SetBlend(gfx::LIGHTBLEND);
        gfx::DrawImageRect(gDesign, X, Y, gW, gH);
        gfx::SetBlend(gfx::ALPHABLEND);
    }
    // Passing the sink on moves the caption label by the same pixel, as it is a child of the
    // button.
    zel_TGadget::Render(x + sink, y + sink);
}

bool zel_TButton::PointerInside(int x, int y) const {
    if (!gCircle)
        return zel_TGadget::PointerInside(x, y);
    // The arguments are the parent's offset, not the pointer. Adding gX and gY gives the circle's
    // centre on screen, which zel_MouseInCircle tests against the mouse.
    const int cx = zel_Trunc(static_cast<float>(x) + gX), cy = zel_Trunc(static_cast<float>(y) + gY);
    return zel_MouseInCircle(cx, cy, gRadius) != 0;
}

void zel_TButton::UpdateMouseOver(int x, int y) {
    zel_GUI::SetCursor(1);
    zel_TGadget::UpdateMouseOver(x, y);
    // Set before the early return below, so the hover look also works for buttons that show no
    // tip.
    gHovered = this;
    if (gHidden || gButtonTips != 1 || gTip.empty())
        return;
    // The width is measured in the current font, so the font has to be chosen first.
    gfx::SetImageFont(gFont);
    const float tw = gfx::TextWidth(gTip);
    const float mx = static_cast<float>(input::MouseX()), my = static_cast<float>(input::MouseY());
    float tx = mx + 22;
    const float ty = my + 12;
    // Near the right edge the tip goes left of the pointer; a long tip goes left wherever it
    // would not fit on the right, so its end is never cut off.
    const float right = static_cast<float>(zel_GUI::gWidth);
    // On a screen 800 wide with the pointer at 650, a tip 140 wide would start at 672 and end past
    // the edge, so it starts at 650 - 10 - 140 = 500. The minimum of 2 keeps the start of a very
    // long tip on screen.
    if (input::MouseX() > zel_GUI::gWidth - 100 || tx + tw + 2 > right)
        tx = std::max(2.0f, mx - 10 - tw);
    zel_DrawTipBox(gTip, tx, ty);
}

// Measures and draws in the current font, which the caller must set beforehand, and leaves the
// colour black.
void zel_DrawTipBox(const std::string &text, float x, float y) {
    const float tw = gfx::TextWidth(text), th = gfx::TextHeight(text);
    gfx::SetColour(255, 255, 255);
    gfx::DrawRect(x - 2, y - 1, tw + 4, th + 3);
    gfx::SetColour(198, 198, 198);
    gfx::DrawRect(x - 1, y, tw + 2, th + 1);
    gfx::SetColour(0, 0, 0);
    gfx::DrawText(text, x, y);
}

void zel_TButton::UpdateMouseDown(int x, int y) {
    zel_GUI::SetCursor(2);
    zel_TGadget::UpdateMouseDown(x, y);
    zel_CreateEvent(EVENT_GADGETACTION, this, 0, 0, 0);
}

void zel_TButton::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    // Let go over the button, the pointer is still over it.
    if (PointerInside(x, y))
        gHovered = this;
    // Sent wherever the pointer is; the test above only decides the hover look.
    zel_CreateEvent(EVENT_GADGETSELECT, this, 0, 0, 0);
    if (gLink) {
        // The select event is created before the switch and EVENT_SETSCREEN after it, so the click
        // comes first in order.
        zel_GUI::SetScreen(gLink);
        zel_CreateEvent(EVENT_SETSCREEN, this, 0, 0, 0, zel_Object(gLink));
    }
}
