#pragma once
// A drop-down list: a skinned box showing the chosen entry (or its default text) with an
// optional icon and an arrow; a release on it opens its combo menu below or above it.
#include <string>
#include <utility>
#include <vector>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TComboMenu;

class zel_TComboBox : public zel_TGadget {
public:
    std::string gDefText;
    std::string gText;
    gfx::ImageRef gIcon;
    int gIconWidth = 0;
    int gIconY = 0;
    zel_TComboMenu *gMenu = nullptr;

    static zel_NineSlice gImage;
    static gfx::ImageRef gArrowImage;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetIconWidth(int width);
    virtual void SetBoxText(const std::string &text) { gText = text; }
    virtual void UpdateCombo();
    virtual void AddItem(const std::string &text, int data, zel_Object extra = {}, gfx::ImageRef icon = nullptr);
    // Many items of text and data at once, laid out once: a long list costs its length, not its
    // length squared.
    void AddItems(const std::vector<std::pair<std::string, int>> &items);
    virtual void RemoveItem(int index);
    virtual void ClearItems();
    virtual int CountItems() const;
    virtual void SelectItem(int index);
    virtual void SelectData(int data);
    virtual int SelectedItem() const;
    virtual std::string SelectedText() const;
    virtual int SelectedData() const;
    virtual std::string GetText(int index) const;
    virtual int GetData(int index) const;
    virtual zel_Object GetExtra(int index) const;
    virtual gfx::ImageRef GetIcon(int index) const;
    virtual int GetIconY(int index) const;
    virtual void SetText(int index, const std::string &text);
    virtual void SetExtra(int index, zel_Object extra);
    virtual void SetData(int index, int data);
    virtual void SetIcon(int index, gfx::ImageRef icon);
    virtual void Open(int x, int y);
    virtual void Close();

    static zel_TComboBox *Create(const std::string &name, const std::string &text, int x, int y, int w, int h, int mw,
                                 int mh, int ih, zel_TGadget *parent);
    static void RefreshSkin();

private:
    // The index an operation addresses: -2 is the chosen entry; -1 when nothing is addressed.
    int Resolve(int index) const;
};

zel_TComboBox *zel_CreateComboBox(const std::string &name, const std::string &text, int x, int y, int w, int h, int mw,
                                  int mh, int ih, zel_TGadget *parent);
