#pragma once
// A clipped rectangle the game paints through its own draw function; optionally reports
// presses and releases with the pointer in canvas coordinates.
#include <functional>
#include <string>

#include "zel/gadget.h"

class zel_TCanvas : public zel_TGadget {
public:
    std::function<int()> fDraw;
    int gBackground = 1;
    int gEvents = 0;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetBackground(int on) { gBackground = on; }
    virtual void SetDraw(std::function<int()> draw) { fDraw = std::move(draw); }
    virtual void SetEvents(int on) { gEvents = on; }

    static zel_TCanvas *Create(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent);

private:
    void Post(int id, int x, int y);
};

zel_TCanvas *zel_CreateCanvas(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent);
