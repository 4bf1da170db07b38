#pragma once
// A two-state switch: a skin picture (empty or ticked) with a caption beside it. A release
// after a press on picture or caption flips the state.
#include <string>

#include "zel/gadget.h"

class zel_TCheckBox : public zel_TGadget {
public:
    static constexpr int LEFT_ALIGN = 0;
    static constexpr int RIGHT_ALIGN = 1;

    static gfx::ImageRef gImage;

    int gTicked = 0;
    std::string gText;
    int gCapX = 0;
    int gImgX = 0;
    int gAlign = LEFT_ALIGN;
    int gOrigX = 0;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;
    void PositionGadget(int x, int y) override;
    void MoveGadget(int dx, int dy) override;
    void Refresh() override;

    virtual void SetAlign(int align);
    virtual void SetText(const std::string &text);
    virtual void Toggle();
    virtual void SetState(int state) { gTicked = state; }
    virtual int GetState() const { return gTicked; }

    static zel_TCheckBox *Create(const std::string &name, const std::string &text, int x, int y, int align,
                                 zel_TGadget *parent);
    static void RefreshSkin();
};

zel_TCheckBox *zel_CreateCheckBox(const std::string &name, const std::string &text, int x, int y, int align,
                                  zel_TGadget *parent);
