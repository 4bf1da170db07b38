#pragma once
// A table: a heading row over rows of cells, one selected row, a vertical scroll bar of its own
// (a sibling under the same parent, named "<table>:Scroll") and colours per state: 0 ordinary
// rows, 1 the selected row, 2 the heading. Row index -2 means the selected row; any other
// index outside the rows means no row. Column -1 in the colour operations means the table.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "zel/event.h"
#include "zel/gadget.h"

class zel_TScrollBar;

using zel_RGB = std::array<int, 3>;

class zel_TTableColumn {
public:
    std::string gHeading;
    gfx::ImageRef gImage;
    int gCentre = 0;
    // 0 or less hides the column.
    int gWidth = 0;
    // Pixels given up to the scroll bar while it shows.
    int gReduction = 0;
    int gX = 0;
    int gImageY = 0;
    // Room for pictures in this column; 0 means no cell pictures.
    int gImageWidth = 0;
    // Unset entries fall back to the table's value for that state.
    std::array<std::optional<zel_RGB>, 3> gColour;
    std::array<std::optional<zel_RGB>, 3> gTextColour;
    std::array<float, 3> gAlpha{-1.0f, -1.0f, -1.0f};
    std::array<float, 3> gTextAlpha{-1.0f, -1.0f, -1.0f};

    static std::unique_ptr<zel_TTableColumn> Create(int width, const std::string &heading, gfx::ImageRef image,
                                                    int imageWidth, int centre);
    // Text widths are measured in the current drawing font.
    virtual void Refresh(int rowHeight);
    virtual int GetWidth() const { return gWidth - gReduction; }
    virtual void SetColour(int red, int green, int blue, int state);
    virtual void SetTextColour(int red, int green, int blue, int state);
    virtual void SetAlpha(float alpha, int state);
    virtual void SetTextAlpha(float alpha, int state);
    virtual void ResetColours(int state);
    virtual int HasColour(int state) const;
    virtual int HasTextColour(int state) const;
    virtual int HasAlpha(int state) const;
    virtual int HasTextAlpha(int state) const;
    virtual ~zel_TTableColumn() = default;
};

using zel_TableColumns = std::vector<std::unique_ptr<zel_TTableColumn>>;

class zel_TTableItem {
public:
    std::vector<std::string> gText;
    std::vector<gfx::ImageRef> gImage;
    std::vector<int> gImageY;
    std::vector<int> gX;
    int gData = 0;
    zel_Object gExtra;

    static std::unique_ptr<zel_TTableItem> Create(std::vector<std::string> texts, int data, zel_Object extra,
                                                  std::vector<gfx::ImageRef> images);
    virtual ~zel_TTableItem() = default;
    virtual std::string GetText(int column) const;
    virtual const std::vector<std::string> &GetAllText() const { return gText; }
    virtual gfx::ImageRef GetImage(int column) const;
    virtual const std::vector<gfx::ImageRef> &GetAllImages() const { return gImage; }
    virtual int GetImageY(int column) const;
    virtual int GetData() const { return gData; }
    virtual const zel_Object &GetExtra() const { return gExtra; }
    virtual void SetText(int column, const std::string &text);
    virtual void SetAllText(const std::vector<std::string> &texts);
    virtual void SetImage(int column, gfx::ImageRef image);
    virtual void SetAllImages(const std::vector<gfx::ImageRef> &images);
    virtual void SetData(int data) { gData = data; }
    virtual void SetExtra(zel_Object extra) { gExtra = std::move(extra); }
    // Text widths are measured in the current drawing font.
    virtual void Refresh(int rowHeight, const zel_TableColumns &columns);
    // Text offset of a cell, 0 for a cell the row lacks.
    int TextX(int column) const;
};

class zel_TTable : public zel_TGadget {
public:
    zel_TableColumns gColumns;
    std::vector<std::unique_ptr<zel_TTableItem>> gItems;
    // Row height; rows stand on a pitch of gIH + 2.
    int gIH = 0;
    int gHeader = 0;
    int gHighlight = 1;
    zel_TScrollBar *gScroll = nullptr;
    int gSelected = -1;
    zel_TTableItem *gSelectedItem = nullptr;
    // Minus the scroll bar's value.
    int gOY = 0;
    int gHiRow = 0;
    int gHiColumn = 0;
    // Wheel position last seen.
    int gOZ = 0;
    // These stand in for the base gadget's single colour and alpha: one entry per state.
    std::array<zel_RGB, 3> gColour{{{255, 255, 255}, {0, 0, 0}, {255, 255, 255}}};
    std::array<zel_RGB, 3> gTextColour{{{0, 0, 0}, {255, 255, 255}, {0, 0, 0}}};
    // Per-row colours of rows 0..98, filled by the application; black means none.
    std::array<zel_RGB, 99> gRowColour{};
    std::array<zel_RGB, 99> gRowTextColour{};
    std::array<float, 3> gAlpha{1.0f, 1.0f, 1.0f};
    std::array<float, 3> gTextAlpha{1.0f, 1.0f, 1.0f};
    // Area 0 the row cells, area 1 the heading cells.
    std::array<int, 2> gBackground{1, 1};

    // Columns. The heading of AddColumn is a language key; the other heading setters take
    // texts as they are. Only AddColumn lays the table out again.
    virtual void AddColumn(int width, const std::string &heading, gfx::ImageRef image = nullptr, int imageWidth = 0,
                           int centre = 0);
    virtual int CountColumns() const { return static_cast<int>(gColumns.size()); }
    virtual void SetColumnWidth(int column, int width);
    virtual void SetColumnWidthAll(const std::vector<int> &widths);
    virtual void SetColumnTextAll(const std::vector<std::string> &texts);
    virtual void SetColumnHeading(int column, const std::string &text);
    virtual void CentreColumn(int column, int flag);
    virtual void SetImageWidth(int column, int width);
    virtual void SetItemHighlight(int flag) { gHighlight = flag; }
    virtual void SetBackground(int area, int flag);
    virtual void SetHeader(int flag) { gHeader = flag; }

    // Rows.
    virtual void AddItem(std::vector<std::string> texts, int data = 0, zel_Object extra = {},
                         std::vector<gfx::ImageRef> images = {});
    // Many one-column rows of text and data, laid out once at the end rather than per row.
    void AddTextItems(const std::vector<std::pair<std::string, int>> &rows);
    virtual void RemoveItem(int row);
    virtual zel_TTableItem *GetItem(int row) const;
    virtual int CountItems() const { return static_cast<int>(gItems.size()); }
    virtual void ClearItems();
    // Finds the first row from `first` on whose data equals `data`; -1 when none does.
    virtual int FindData(int data, int first = 0) const;

    // Cells; getters give empty values and setters do nothing where the row or cell is missing.
    virtual std::string GetText(int row, int column) const;
    virtual std::vector<std::string> GetAllText(int row) const;
    virtual gfx::ImageRef GetImage(int row, int column) const;
    virtual std::vector<gfx::ImageRef> GetAllImages(int row) const;
    virtual int GetImageY(int row, int column) const;
    virtual int GetData(int row) const;
    virtual zel_Object GetExtra(int row) const;
    virtual void SetText(int row, int column, const std::string &text);
    virtual void SetAllText(int row, const std::vector<std::string> &texts);
    virtual void SetImage(int row, int column, gfx::ImageRef image);
    virtual void SetAllImages(int row, const std::vector<gfx::ImageRef> &images);
    virtual void SetData(int row, int data);
    virtual void SetExtra(int row, zel_Object extra);

    // Selection and scrolling. SelectItem posts nothing; only a click does.
    virtual void SelectItem(int row);
    virtual int SelectedItem() const { return gSelected; }
    // Selects the first row whose cell in the column reads `text`, or none when no row does or the
    // text is empty: a list made afresh keeps what was chosen by what it is, not where it stood.
    virtual void SelectText(int column, const std::string &text);
    // The same for a row told apart by several cells at once: the first row whose cell in each
    // column reads that column's text, or none when no row does or no cell is given. The first
    // cell names the row and none is chosen when its text is empty (nothing was chosen); the
    // others may be empty, and an empty one then matches only an empty cell.
    virtual void SelectCells(const std::vector<std::pair<int, std::string>> &cells);
    virtual void ShowItem(int row);

    // Colours: state 0..2, column -1 for the table itself.
    void SetColour(int red, int green, int blue, int state = 0, int column = -1) override;
    void HexColour(const std::string &text, int state = 0, int column = -1) override;
    void SetTextColour(int red, int green, int blue, int state = 0, int column = -1) override;
    void HexTextColour(const std::string &text, int state = 0, int column = -1) override;
    void SetAlpha(float alpha, int state = 0, int column = -1) override;
    void SetTextAlpha(float alpha, int state = 0, int column = -1) override;

    void Hide() override;
    void Show() override;
    // Column widths after the scroll bar's share, text and picture offsets, and the bar's
    // place, length, range, maximum and visibility.
    void Refresh() override;

    void Render(float x, float y) override;
    void Update(int x, int y) override;
    void UpdateMouseOver(int x, int y) override;
    void UpdateMouseDown(int x, int y) override;
    void UpdateMouseRelease(int x, int y) override;

    static zel_TTable *Create(const std::string &name, int x, int y, int height, const std::string &heading, int width,
                              gfx::ImageRef image, int imageWidth, int rowHeight, int header, zel_TGadget *parent);

private:
    zel_TTableColumn *Column(int column) const;
    // The row area on screen for the table drawn at (x, y).
    struct Area {
        int left, top, width, height;
    };
    Area RowArea(float x, float y) const;
};

zel_TTable *zel_CreateTable(const std::string &name, int x, int y, int height, const std::string &heading, int width,
                            gfx::ImageRef image, int imageWidth, int rowHeight, int header, zel_TGadget *parent);
