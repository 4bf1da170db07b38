#pragma once
// Static text: word-wrapped at spaces to the label's width and aligned in its rectangle.
#include <string>
#include <vector>

#include "zel/gadget.h"

class zel_TLabel : public zel_TGadget {
public:
    std::string gOrigText;
    std::vector<std::string> gText;
    int gXAlign = 0;
    int gYAlign = 0;
    std::vector<int> gTX;
    std::vector<int> gTY;
    int gBackground = 0;

    void Render(float x, float y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;
    void Refresh() override;

    virtual void SetText(const std::string &text);
    virtual const std::string &GetText() const { return gOrigText; }
    virtual void SetXAlign(int code);
    virtual void SetYAlign(int code);
    virtual void SetBackground(int flag);

    static zel_TLabel *Create(const std::string &name, const std::string &text, int x, int y, int w, int h, int xalign,
                              int yalign, zel_TGadget *parent);
};

// Makes a label for an empty name too.
zel_TLabel *zel_CreateLabel(const std::string &name, const std::string &text, int x, int y, int w, int h, int xalign,
                            int yalign, zel_TGadget *parent);
