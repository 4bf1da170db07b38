/*
 * Keeps a stack of the shared drawing settings, narrows the clip, tests points against the clip
 * and the mouse, counts frames and draws simple outlines. Each Push needs a matching Pop, since
 * drawing code in between changes settings that everything else uses.
 */
#include "zel/render_state.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/input.h"

std::vector<zel_State> zel_State::list;
size_t zel_State::depth = 0;

int zel_State::Push() {
    // The list grows only when depth has reached its end; otherwise an entry left by an earlier
    // Pop is overwritten. Growing comes before the reference is taken, because emplace_back may
    // move the entries.
    if (depth == list.size())
        list.emplace_back();
    zel_State &s = list[depth++];
    gfx::GetColour(s.gColour[0], s.gColour[1], s.gColour[2]);
    gfx::GetClsColour(s.gClsColour[0], s.gClsColour[1], s.gClsColour[2]);
    s.gAlpha = gfx::GetAlpha();
    gfx::GetOrigin(s.gOrigin[0], s.gOrigin[1]);
    gfx::GetViewport(s.gViewport[0], s.gViewport[1], s.gViewport[2], s.gViewport[3]);
    s.gBlend = gfx::GetBlend();
    s.gFont = gfx::GetImageFont();
    s.gRotation = gfx::GetRotation();
    gfx::GetScale(s.gXScale, s.gYScale);
    return 0;
}

int zel_State::Pop() {
    // A Pop on an empty stack changes nothing, which also keeps the unsigned depth from wrapping.
    if (depth == 0)
        return 0;
    zel_State &s = list[--depth];
    gfx::SetColour(s.gColour[0], s.gColour[1], s.gColour[2]);
    gfx::SetClsColour(s.gClsColour[0], s.gClsColour[1], s.gClsColour[2]);
    gfx::SetAlpha(s.gAlpha);
    gfx::SetOrigin(s.gOrigin[0], s.gOrigin[1]);
    gfx::SetViewport(s.gViewport[0], s.gViewport[1], s.gViewport[2], s.gViewport[3]);
    gfx::SetBlend(s.gBlend);
    gfx::SetImageFont(s.gFont);
    gfx::SetRotation(s.gRotation);
    gfx::SetScale(s.gXScale, s.gYScale);
    // The font reference is dropped so a popped entry does not keep a font alive.
    s.gFont.reset();
    return 0;
}

int zel_SetViewport(int x, int y, int w, int h) {
    int vx, vy, vw, vh;
    gfx::GetViewport(vx, vy, vw, vh);
    if (x < vx)
        x = vx;
    if (x > vx + vw)
        x = vx + vw;
    // The width is cut at the right edge of the current clip. With a clip from 100 to 300, a
    // request at x = 250 with w = 100 gets w = 50, and one at x = 400 becomes x = 300 with w = 0.
    if (x + w > vx + vw)
        w = vx + vw - x;
    if (y < vy)
        y = vy;
    if (y > vy + vh)
        y = vy + vh;
    if (y + h > vy + vh)
        h = vy + vh - y;
    gfx::SetViewport(x, y, w, h);
    return 0;
}

int zel_IsInViewport(int x, int y, int size) {
    int vx, vy, vw, vh;
    gfx::GetViewport(vx, vy, vw, vh);
    // Tests a square of the given size, and touching counts: with the clip starting at 0, x = -10
    // and size 10 is still inside.
    bool horizontal = (x < vx && x + size >= vx) || (vx <= x && x <= vx + vw);
    bool vertical = (y < vy && y + size >= vy) || (vy <= y && y <= vy + vh);
    return horizontal && vertical ? 1 : 0;
}

int zel_MouseIn(int x, int y, int w, int h) {
    int mx = input::MouseX(), my = input::MouseY();
    return (x <= mx && mx <= x + w && y <= my && my <= y + h) ? 1 : 0;
}

int zel_MouseInCircle(int x, int y, int r) {
    double dx = input::MouseX() - x, dy = input::MouseY() - y;
    // Strictly inside: with r = 5, a mouse 3 across and 4 down from the centre is outside.
    return std::sqrt(dx * dx + dy * dy) < r ? 1 : 0;
}

int zel_FPS::FPS = 0;
int zel_FPS::counter = 0;
int zel_FPS::timer = 0;
int zel_FPS::frames = 0;

int zel_FPS::Update() {
    ++counter;
    ++frames;
    int now = sys::Millisecs();
    // Publishes the count once more than a second has passed, including the current frame. As
    // timer starts at 0, the first call with a positive clock publishes 1. Unlike counter, frames
    // is not restarted here.
    if (now > timer) {
        FPS = counter;
        timer = now + 1000;
        counter = 0;
    }
    return 0;
}

int zel_VirtualGraphics(int width, int height) {
    // The drawing layer owns the projection; its virtual resolution is the same orthographic
    // mapping of 0..width by 0..height onto the display.
    gfx::SetVirtualResolution(width, height);
    return 0;
}

int zel_DrawLineRect(float x, float y, float w, float h) {
    gfx::DrawLine(x, y, x + w, y);
    gfx::DrawLine(x + w, y, x + w, y + h);
    gfx::DrawLine(x + w, y + h, x, y + h);
    gfx::DrawLine(x, y + h, x, y);
    return 0;
}

int zel_DrawCircle(float x, float y, float r, int fill) {
    if (fill) {
        gfx::DrawOval(x - r, y - r, 2 * r, 2 * r);
        return 0;
    }
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // The outline is 36 chords of 10 degrees each; the last runs from 350 to 360 and closes the
    // ring.
    for (int a = 10; a <= 360; a += 10) {
        double a0 = (a - 10) * kDegree, a1 = a * kDegree;
        gfx::DrawLine(static_cast<float>(x + r * std::cos(a0)), static_cast<float>(y + r * std::sin(a0)),
                      static_cast<float>(x + r * std::cos(a1)), static_cast<float>(y + r * std::sin(a1)));
    }
    return 0;
}
