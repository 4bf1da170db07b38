#pragma once
// The top-level container of the GUI with its skinned background. Every panel, nested or
// not, is registered in zel_GUI::gPanels.
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TPanel : public zel_TGadget {
public:
    int gBackground = 1;
    int gBorder = 1;

    static zel_NineSlice gImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    virtual void BackgroundOn() { gBackground = 1; }
    virtual void BackgroundOff() { gBackground = 0; }
    virtual void BorderOn() { gBorder = 1; }
    virtual void BorderOff() { gBorder = 0; }

    static zel_TPanel *Create(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent);
    static void RefreshSkin();
};

zel_TPanel *zel_CreatePanel(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent);
