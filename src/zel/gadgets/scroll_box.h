#pragma once
// A scrolling container: its children are drawn and updated shifted by the values of one or
// two scroll bars that stand at its right and bottom edges as siblings under its parent
// ("<box>:VScroll", "<box>:HScroll").
#include <string>

#include "zel/gadget.h"

class zel_TScrollBar;

class zel_TScrollBox : public zel_TGadget {
public:
    static constexpr int V_SCROLL = 1;
    static constexpr int H_SCROLL = 2;
    static constexpr int B_SCROLL = 3;

    int gOX = 0;
    int gOY = 0;
    // 0 none, 1 a one-pixel outline, 2 a filled rectangle.
    int gBackground = 1;
    zel_TScrollBar *gHScroll = nullptr;
    zel_TScrollBar *gVScroll = nullptr;

    void Render(float x, float y) override;
    void Update(int x, int y) override;

    virtual void SetBackground(int style) { gBackground = style; }
    // which 0 is the vertical bar, anything else the horizontal one.
    virtual void SetScrollColour(int red, int green, int blue, int which);
    virtual void HexScrollColour(const std::string &text, int which);
    virtual void SetScrollAlpha(float alpha, int which);

    static zel_TScrollBox *Create(const std::string &name, int x, int y, int w, int h, int scroll, int contentWidth,
                                  int contentHeight, zel_TGadget *parent);

private:
    zel_TScrollBar *Bar(int which) const;
};

zel_TScrollBox *zel_CreateScrollBox(const std::string &name, int x, int y, int w, int h, int scroll, int contentWidth,
                                    int contentHeight, zel_TGadget *parent);
