#pragma once
// Push buttons: text buttons (skinned background and a centred caption), image buttons and
// circle buttons (a picture with a round hit area). A release anywhere after a press clicks.
// Each shows the pointer over it (lighter) and its press (darker, the face one pixel lower).
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TLabel;
class zel_TScreen;

class zel_TButton : public zel_TGadget {
public:
    zel_TLabel *gLabel = nullptr;
    int gImgX = 0;
    int gImgY = 0;
    int gCircle = 0;
    int gRadius = 0;
    gfx::ImageRef gButtonImage;
    int gBackground = 1;
    zel_TScreen *gLink = nullptr;
    std::string gTip;

    static zel_NineSlice gImage;
    // The skin's hovered face, drawn additively over the button, and its pressed face, drawn in
    // place of the button's own; a skin without them gets a lighter and a darker tint instead.
    static zel_NineSlice gImageOver;
    static zel_NineSlice gImageDown;
    // The button the last update pass found under the pointer, if any.
    static const zel_TButton *gHovered;
    static int gButtonTips;
    static gfx::ImageRef gDesign;

    void Render(float x, float y) override;
    // A round button answers for its circle.
    bool PointerInside(int x, int y) const override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;
    void SetTopLeft(int x, int y) override;
    void SetTextColour(int red, int green, int blue, int kind = 0, int column = -1) override;
    void SetFont(const std::string &name) override;
    void Refresh() override;

    virtual void SetText(const std::string &text);
    virtual void SetImage(const gfx::ImageRef &image);
    virtual void LoadImage(const std::string &path);
    virtual void SetLink(zel_TScreen *screen);
    virtual void SetNameLink(const std::string &name);
    virtual void SetBackground(int flag);

    static zel_TButton *Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                               zel_TGadget *parent);
    static zel_TButton *CreateImg(const std::string &name, const std::string &path, int x, int y, int w, int h,
                                  zel_TGadget *parent);
    static zel_TButton *CreateCircle(const std::string &name, const std::string &path, int x, int y, int radius,
                                     zel_TGadget *parent);
    static void RefreshSkin();

private:
    bool Hovered() const;
    bool Pressed() const;
};

zel_TButton *zel_CreateButton(const std::string &name, const std::string &text, int x, int y, int w, int h,
                              zel_TGadget *parent);
zel_TButton *zel_CreateImageButton(const std::string &name, const std::string &path, int x, int y, int w, int h,
                                   zel_TGadget *parent);
zel_TButton *zel_CreateCircleButton(const std::string &name, const std::string &path, int x, int y, int radius,
                                    zel_TGadget *parent);

// A tip's box at (x, y): the text in black on light grey, framed in white; every tip the pointer
// raises looks the same.
void zel_DrawTipBox(const std::string &text, float x, float y);
