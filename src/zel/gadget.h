#pragma once
// The base of every GUI element.
//
// How gadgets are declared (every gadget class follows this):
// - A gadget class derives from zel_TGadget (or from a gadget class) and overrides the virtual
//   slots it needs: Render, Update, UpdateMouseOver/Down/Release, Refresh, Hide, Show,
//   SetColour... An override normally ends (Render) or starts (mouse hooks) with the base call.
// - Ownership: gadgets, screens and fonts live for the whole run. They are made with
//   zel_New<T>(...), which hands the object to the toolkit's store and returns a raw pointer.
//   Every link between them (gParent, gChildren, the lists of zel_GUI, event sources) is a raw,
//   non-owning pointer; nothing else deletes a gadget. zel_ResetToolkit() (tests) frees them all.
// - A class's creator is a static `Create(...)` that calls zel_New, sets the class defaults and
//   calls PopulateGadget; the global creator (`zel_CreateButton`...) returns nullptr for an
//   empty name.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "zel/event.h"

class zel_TPanel;

// Keeps an object alive until zel_ResetToolkit (or the end of the run).
void zel_KeepObject(std::shared_ptr<void> object);

template <class T, class... Args> T *zel_New(Args &&...args) {
    auto owned = std::make_shared<T>(std::forward<Args>(args)...);
    T *raw = owned.get();
    zel_KeepObject(std::move(owned));
    return raw;
}

class zel_TGadget {
public:
    static constexpr int IDLE_STATE = 0;
    static constexpr int MOUSEOVER_STATE = 1;
    static constexpr int MOUSEDOWN_STATE = 2;
    static constexpr int MOUSERELEASE_STATE = 3;
    static constexpr int BOUNDARY = 2;
    static constexpr int DOUBLEBOUNDARY = 4;

    zel_TGadget() = default;
    virtual ~zel_TGadget() = default;
    zel_TGadget(const zel_TGadget &) = delete;
    zel_TGadget &operator=(const zel_TGadget &) = delete;

    std::string gName;
    float gX = 0, gY = 0, gW = 0, gH = 0;
    zel_TGadget *gParent = nullptr;
    std::vector<zel_TGadget *> gChildren;
    std::array<int, 3> gColour{255, 255, 255};
    std::array<int, 3> gTextColour{0, 0, 0};
    float gAlpha = 1.0f;
    float gTextAlpha = 1.0f;
    gfx::FontRef gFont;
    int gHidden = 0;
    int gState = IDLE_STATE;
    std::vector<zel_EventRef> gChildEvents;
    int gHasChildEvents = 0;
    int gRenderBoundaries = 1;

    virtual void PopulateGadget(const std::string &name, int x, int y, int w, int h, zel_TGadget *parent);
    virtual void Render(float x, float y);
    virtual void Update(int x, int y);
    virtual void UpdateMouseOver(int x, int y);
    virtual void UpdateMouseDown(int x, int y);
    virtual void UpdateMouseRelease(int x, int y);
    // Whether the pointer is over the gadget when its parent stands at (x, y); Update asks it
    // before the mouse hooks, so a gadget of another shape answers for that shape.
    virtual bool PointerInside(int x, int y) const;
    virtual int AbsoluteX() const;
    virtual int AbsoluteY() const;
    virtual void PositionGadget(int x, int y);
    virtual void SetTopLeft(int x, int y);
    virtual void MoveGadget(int dx, int dy);
    virtual void SetDimensions(int w, int h);
    virtual void ChangeDimensions(int dw, int dh);
    virtual void SetColour(int red, int green, int blue, int kind = 0, int column = -1);
    virtual void HexColour(const std::string &text, int kind = 0, int column = -1);
    virtual void SetTextColour(int red, int green, int blue, int kind = 0, int column = -1);
    virtual void HexTextColour(const std::string &text, int kind = 0, int column = -1);
    virtual void SetAlpha(float alpha, int kind = 0, int column = -1);
    virtual void SetTextAlpha(float alpha, int kind = 0, int column = -1);
    virtual void SetFont(const std::string &name);
    virtual void Hide();
    virtual void Show();
    virtual void ToggleDisplay();
    virtual zel_TPanel *GetPanel() const;
    virtual void AddChild(zel_TGadget *child);
    virtual zel_TGadget *GetChild(const std::string &name) const;
    virtual void Refresh() {}
    virtual void AddChildEvent(const zel_EventRef &event);
    virtual void SetChildEvents(int flag);
};

// "panel/child/grandchild": the panel by GUI lookup, then GetChild per piece; nullptr when a
// step finds nothing.
zel_TGadget *zel_GetGadget(const std::string &path);

// Float-to-int with truncation toward zero, safe for any float (non-finite gives 0).
int zel_Trunc(double value);
