#pragma once
// The drop-down list of a combo box: a floating frame (a GUI extra) around a one-column table
// that holds the entries. It closes when a row is chosen or the mouse is pressed elsewhere.
#include <string>
#include <utility>
#include <vector>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TTable;
class zel_TComboBox;

class zel_TComboMenu : public zel_TGadget {
public:
    zel_TTable *gTable = nullptr;
    int gMaxH = 0;
    zel_TComboBox *gCombo = nullptr;

    static zel_NineSlice gImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void Refresh() override;

    virtual void ProcessEvents();
    virtual void SetIconWidth(int width);
    virtual void AddItem(const std::string &text, int data, zel_Object extra, gfx::ImageRef icon);
    // Many items of text and data at once, laid out once.
    void AddItems(const std::vector<std::pair<std::string, int>> &items);
    virtual void RemoveItem(int index);
    virtual void ClearItems();
    virtual int CountItems() const;
    virtual void SelectItem(int index);
    virtual int SelectedItem() const;
    virtual std::string SelectedText() const;
    virtual int SelectedData() const;
    virtual std::string GetText(int index) const;
    virtual int GetData(int index) const;
    virtual zel_Object GetExtra(int index) const;
    virtual void SetText(int index, const std::string &text);
    virtual void SetExtra(int index, zel_Object extra);
    virtual void SetData(int index, int data);
    virtual void SetIcon(int index, gfx::ImageRef icon);
    virtual void Activate(int x, int y);
    virtual void Deactivate();

    static zel_TComboMenu *Create(const std::string &name, int x, int y, int w, int h, int ih, zel_TComboBox *combo);
    static void RefreshSkin();
};
