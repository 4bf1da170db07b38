#pragma once
// A one-line choice from a searchable list: a text, an optional icon and a data value. A click
// opens its result panel ("<box>:Panel", a GUI extra) with a "None" button, a search field
// and a one-column result table. The owner's search function fills the table through the
// box's ClearItems and AddItem; the toolkit matches nothing itself.
#include <functional>
#include <string>

#include "zel/gadget.h"
#include "zel/nine_slice.h"

class zel_TButton;
class zel_TSearchPanel;
class zel_TTable;
class zel_TTextField;

class zel_TSearchBox : public zel_TGadget {
public:
    using SearchFunction = std::function<int(zel_TSearchBox *, const std::string &)>;

    std::string gText;
    int gData = 0;
    gfx::ImageRef gIcon;
    int gIconY = 0;
    // Width of the icon column; 0 means no icons.
    int gIconWidth = 0;
    // The data the "[None]" choice carries.
    int gNull = 0;
    SearchFunction fSearch;
    zel_TSearchPanel *gSearchPanel = nullptr;

    static zel_NineSlice gImage;
    static gfx::ImageRef gSearchImage;

    void Render(float x, float y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    virtual void SetIconWidth(int width);
    virtual void SetText(const std::string &text) { gText = text; }
    virtual const std::string &GetText() const { return gText; }
    virtual void SetData(int data) { gData = data; }
    virtual int GetData() const { return gData; }
    // A picture wider than the icon column or taller than the box allows is dropped.
    virtual void SetIcon(gfx::ImageRef icon);
    virtual void ClearItems();
    virtual void AddItem(const std::string &text, int data, gfx::ImageRef icon);
    // The empty text means "[None]" with the data gNull and no icon. Posts GadgetSelect.
    virtual void SetAll(const std::string &text, int data, gfx::ImageRef icon);
    virtual void SetSearch(SearchFunction search) { fSearch = std::move(search); }
    virtual void Search(const std::string &text);
    virtual void Open(int x, int y);
    virtual void Close();

    static zel_TSearchBox *Create(const std::string &name, int x, int y, int w, int h, int pw, int ph, int ih, int null,
                                  zel_TGadget *parent);
    static void RefreshSkin();
};

class zel_TSearchPanel : public zel_TGadget {
public:
    zel_TSearchBox *gSearchBox = nullptr;
    zel_TTextField *gSearch = nullptr;
    zel_TTable *gResults = nullptr;
    zel_TButton *gNull = nullptr;

    static zel_NineSlice gImage;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    // A press that no child takes closes the panel and keeps the mouse until it is let go.
    void UpdateMouseDown(int x, int y) override;

    virtual void ProcessEvents();
    virtual void Activate(int x, int y);
    virtual void Deactivate();
    virtual void SelectItem(const std::string &text, int data, gfx::ImageRef icon);

    static zel_TSearchPanel *Create(const std::string &name, int pw, int ph, int ih, zel_TSearchBox *box);
    static void RefreshSkin();
};

zel_TSearchBox *zel_CreateSearchBox(const std::string &name, int x, int y, int w, int h, int pw, int ph, int ih,
                                    int null, zel_TGadget *parent);
zel_TSearchPanel *zel_CreateSearchPanel(const std::string &name, int pw, int ph, int ih, zel_TSearchBox *box);
