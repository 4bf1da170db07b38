#pragma once
// Saving and restoring the shared draw state around GUI drawing, nested clipping and the
// hit tests gadgets use against the mouse and the clip.
#include <array>
#include <vector>

#include "platform/graphics.h"

class zel_State {
public:
    std::array<int, 3> gColour{0, 0, 0};
    std::array<int, 3> gClsColour{0, 0, 0};
    float gAlpha = 0;
    std::array<float, 2> gOrigin{0, 0};
    std::array<int, 4> gViewport{0, 0, 0, 0};
    int gBlend = 0;
    gfx::FontRef gFont;
    float gRotation = 0;
    float gXScale = 0, gYScale = 0;

    // The stack; entries are kept after a Pop (only the depth shrinks) so a frame allocates
    // nothing once the deepest nesting has been seen.
    static std::vector<zel_State> list;
    static size_t depth;

    static int Push();
    static int Pop();
    static size_t Depth() { return depth; }
};

// Sets the clip to the request clamped into the current clip.
int zel_SetViewport(int x, int y, int w, int h);
int zel_IsInViewport(int x, int y, int size);
// Edges included: the tested area is (w + 1) x (h + 1).
int zel_MouseIn(int x, int y, int w, int h);
int zel_MouseInCircle(int x, int y, int r);

template <class List> auto zel_GetListItem(const List &list, int index) -> typename List::value_type {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return {};
    return list[static_cast<size_t>(index)];
}

class zel_FPS {
public:
    static int FPS, counter, timer, frames;
    static int Update();
    static int GetFPS() { return FPS; }
};

int zel_VirtualGraphics(int width, int height);
int zel_DrawLineRect(float x, float y, float w, float h);
int zel_DrawCircle(float x, float y, float r, int fill);
