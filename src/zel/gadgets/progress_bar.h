#pragma once
// A framed horizontal bar showing 0..100 as a coloured fill, with a centred caption.
#include <array>
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TProgressBar : public zel_TGadget {
public:
    static zel_NineSlice gImage;
    static gfx::ImageRef gDesign;

    int gCapX = 0;
    // Slot 0 tints the frame and the empty part, slot 1 the fill; it takes the place of the
    // single gadget colour, which the bar never draws with.
    std::array<std::array<int, 3>, 2> gColour{{{255, 255, 255}, {255, 0, 0}}};
    int gValue = 0;
    std::string gText;

    void Render(float x, float y) override;
    void SetColour(int red, int green, int blue, int slot = 0, int column = -1) override;
    void HexColour(const std::string &text, int slot = 0, int column = -1) override;
    void Refresh() override;

    virtual void SetText(const std::string &text);
    virtual void SetValue(int value);
    virtual int GetValue() const { return gValue; }

    static zel_TProgressBar *Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                    zel_TGadget *parent);
    static void RefreshSkin();
};

zel_TProgressBar *zel_CreateProgressBar(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                        zel_TGadget *parent);
