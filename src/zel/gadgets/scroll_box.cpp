/*
 * Shows children through a window that is moved over them by up to two scroll bars. Create makes
 * the bars beside the box and shrinks the box to leave room for them. Each Update passes the mouse
 * to the children and then copies the bars' values, negated, into gOX and gOY. Render clips to the
 * box and draws the children shifted by those offsets. The box polls the bars rather than handling
 * their events.
 */
#include "zel/gadgets/scroll_box.h"

#include <algorithm>

#include "platform/input.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gui.h"
#include "zel/render_state.h"

namespace {

constexpr int kBar = 15;
// The bar's own width plus the gap left between it and the box.
constexpr int kBarShare = 18;

} // namespace

// The bars get the box's parent, not the box, so they are neither clipped nor scrolled with the
// content. For w 200 and V_SCROLL, the bar starts at x + 185 and the box narrows to 182. The bar's
// range is the visible size and its maximum the content size, both in pixels, so its value is a
// pixel offset.
zel_TScrollBox *zel_TScrollBox::Create(const std::string &name, int x, int y, int w, int h, int scroll,
                                       int contentWidth, int contentHeight, zel_TGadget *parent) {
    auto *box = zel_New<zel_TScrollBox>();
    box->PopulateGadget(name, x, y, w, h, parent);
    const int vertical = zel_TScrollBar::VERT_ALIGN;
    const int horizontal = zel_TScrollBar::HORIZ_ALIGN;
    switch (scroll) {
    case V_SCROLL:
        box->gVScroll =
            zel_CreateScrollBar(name + ":VScroll", x + w - kBar, y, h, vertical, contentHeight, h - kBarShare, parent);
        box->gW = static_cast<float>(w - kBarShare);
        break;
    case H_SCROLL:
        box->gHScroll =
            zel_CreateScrollBar(name + ":HScroll", x, y + h - kBar, w, horizontal, contentWidth, w - kBarShare, parent);
        box->gH = static_cast<float>(h - kBarShare);
        break;
    // Each bar stops 15 pixels short to leave the corner free. In a 200 by 100 box the vertical
    // bar is 85 long and the horizontal one 185.
    case B_SCROLL:
        box->gVScroll = zel_CreateScrollBar(name + ":VScroll", x + w - kBar, y, h - kBar, vertical, contentHeight,
                                            h - kBarShare, parent);
        box->gHScroll = zel_CreateScrollBar(name + ":HScroll", x, y + h - kBar, w - kBar, horizontal, contentWidth,
                                            w - kBarShare, parent);
        box->gW = static_cast<float>(w - kBarShare);
        box->gH = static_cast<float>(h - kBarShare);
        break;
    default:
        break;
    }
    return box;
}

zel_TScrollBox *zel_CreateScrollBox(const std::string &name, int x, int y, int w, int h, int scroll, int contentWidth,
                                    int contentHeight, zel_TGadget *parent) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TScrollBox::Create(name, x, y, w, h, scroll, contentWidth, contentHeight, parent);
}

// Gives null when the box was made without that bar, so the colour and alpha setters below then do
// nothing.
zel_TScrollBar *zel_TScrollBox::Bar(int which) const {
    return which == 0 ? gVScroll : gHScroll;
}

void zel_TScrollBox::SetScrollColour(int red, int green, int blue, int which) {
    if (zel_TScrollBar *bar = Bar(which)) {
        bar->SetColour(red, green, blue, 0, 0);
    }
}

void zel_TScrollBox::HexScrollColour(const std::string &text, int which) {
    if (zel_TScrollBar *bar = Bar(which)) {
        bar->HexColour(text, 0, 0);
    }
}

void zel_TScrollBox::SetScrollAlpha(float alpha, int which) {
    if (zel_TScrollBar *bar = Bar(which)) {
        bar->SetAlpha(alpha, 0, 0);
    }
}

void zel_TScrollBox::Render(float x, float y) {
    if (gHidden) {
        return;
    }
    const int ax = zel_Trunc(x + gX);
    const int ay = zel_Trunc(gY + y);
    const int w = zel_Trunc(gW);
    const int h = zel_Trunc(gH);
    const auto f = [](int v) { return static_cast<float>(v); };
    if (gBackground == 1 || gBackground == 2) {
        zel_State::Push();
        gfx::SetColour(gColour[0], gColour[1], gColour[2]);
        gfx::SetAlpha(gAlpha);
        if (gBackground == 1) {
            // The outline lies just outside the box, so it takes no room from the children.
            gfx::DrawLine(f(ax - 1), f(ay - 1), f(ax + w + 1), f(ay - 1));
            gfx::DrawLine(f(ax + w + 1), f(ay), f(ax + w + 1), f(ay + h + 1));
            gfx::DrawLine(f(ax + w + 1), f(ay + h + 1), f(ax - 1), f(ay + h + 1));
            gfx::DrawLine(f(ax - 1), f(ay + h), f(ax - 1), f(ay));
        } else {
            gfx::DrawRect(f(ax - 1), f(ay - 1), f(w + 2), f(h + 2));
        }
        zel_State::Pop();
    }
    zel_State::Push();
    // Confines the children to the inside of the box; a box smaller than its two boundaries gets
    // an empty viewport rather than a negative size.
    zel_SetViewport(ax + BOUNDARY, ay + BOUNDARY, std::max(0, w - DOUBLEBOUNDARY), std::max(0, h - DOUBLEBOUNDARY));
    for (size_t i = 0; i < gChildren.size(); ++i) {
        // The offsets are zero or negative. With the box at 100 and a bar value of 40, a child at
        // 50 is drawn at 110.
        gChildren[i]->Render(f(ax + gOX), f(ay + gOY));
    }
    zel_State::Pop();
}

void zel_TScrollBox::Update(int x, int y) {
    gChildEvents.clear();
    // While the box itself is held, the children and the offsets are left alone until the button
    // is let go.
    if (gState == MOUSEDOWN_STATE) {
        if (input::MouseDown(1)) {
            UpdateMouseDown(x, y);
        } else {
            UpdateMouseRelease(x, y);
        }
        return;
    }
    if (gHidden) {
        return;
    }
    const int cx = zel_Trunc(gX + static_cast<float>(x));
    const int cy = zel_Trunc(gY + static_cast<float>(y));
    // Runs from the last child to the first, so the one drawn on top gets the mouse first. The
    // size is checked again because a child's update may remove others from the list.
    for (size_t i = gChildren.size(); i-- > 0;) {
        if (i < gChildren.size()) {
            gChildren[i]->Update(cx + gOX, cy + gOY);
        }
    }
    // Children were updated with last frame's offsets and are drawn with this frame's.
    if (gVScroll) {
        gOY = -gVScroll->GetValue();
    }
    if (gHScroll) {
        gOX = -gHScroll->GetValue();
    }
    // The box falls back to idle each frame, and the hover and press handlers below run only if
    // the pointer is inside.
    gState = IDLE_STATE;
    if (zel_GUI::ActiveGadget(this) && zel_MouseIn(cx, cy, zel_Trunc(gW), zel_Trunc(gH))) {
        UpdateMouseOver(x, y);
        if (input::MouseDown(1)) {
            UpdateMouseDown(x, y);
        }
    }
}
