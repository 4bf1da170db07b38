#pragma once
// One-line text input: a press starts the input with a caret under the pointer; Enter or Tab
// ends it and reports the text, a press anywhere else ends it quietly. A search field has a
// search icon that ends the input too. Nothing is ever marked: every key edits at the caret.
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TTextField : public zel_TGadget {
public:
    static constexpr int IDLE_MODE = 0;
    static constexpr int INPUT_MODE = 1;
    static constexpr int DIA_NONE = 0;
    static constexpr int DIA_GRAVE = 1;
    static constexpr int DIA_ACUTE = 2;
    static constexpr int DIA_CIRCUMFLEX = 3;
    static constexpr int DIA_UMLAUT = 4;
    static constexpr int DIA_TILDE = 5;

    int gMillisecs = 0;
    std::string gText; // UTF-8; gCursor counts characters
    int gMode = IDLE_MODE;
    int gCursor = 0;
    int gCX = 0;
    int gTX = 0;
    int gDiacritic = DIA_NONE;
    int gSearch = 0;

    static zel_NineSlice gImage;
    static gfx::ImageRef gSearchImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;
    void Refresh() override;

    virtual void SetText(const std::string &text);
    virtual const std::string &GetText() const { return gText; }
    virtual void TextBackspace();
    virtual void TextDelete();
    virtual void RemoveText(int from, int to);
    virtual void SetCursor(int n);
    virtual void SetMouseCursor(int px);
    virtual void Deactivate();
    // Takes the keys at once, the caret at the end of the text, as if the player had clicked in:
    // what was typed before is dropped, unless the field held the keys already.
    void Activate();
    // A press away from the field that takes the keys ends its input there and then, without
    // the field's event, so that the same press reaches the gadget it was aimed at.
    static void YieldToPressOutside();

    static zel_TTextField *Create(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                  int search, zel_TGadget *parent);
    static void RefreshSkin();

private:
    // Keys and characters that came before the field took the keys are not its own.
    static void DropEarlierKeys();
    int Length() const;
    bool PointerOnIcon(int x, int y) const;
};

zel_TTextField *zel_CreateTextField(const std::string &name, const std::string &text, int x, int y, int w, int h,
                                    int search, zel_TGadget *parent);
