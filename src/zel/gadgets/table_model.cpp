// The table's columns, rows, selection, colours and layout.
#include <algorithm>

#include "locale/locale.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/render_state.h"
#include "zel/utilities.h"

namespace {

constexpr int kColumnGap = 3;
constexpr int kScrollShare = 18;
constexpr int kScrollWidth = 15;

bool ValidState(int state) {
    return state >= 0 && state < 3;
}

} // namespace

zel_TTable *zel_TTable::Create(const std::string &name, int x, int y, int height, const std::string &heading, int width,
                               gfx::ImageRef image, int imageWidth, int rowHeight, int header, zel_TGadget *parent) {
    auto *table = zel_New<zel_TTable>();
    table->PopulateGadget(name, x, y, 0, height, parent);
    table->gIH = rowHeight == 0 ? 20 : rowHeight;
    table->gHeader = header;
    table->gScroll = zel_CreateScrollBar(name + ":Scroll", x, y, height, zel_TScrollBar::VERT_ALIGN, 1, 1, parent);
    table->gScroll->SetInc(table->gIH + 2);
    table->gScroll->SetBigInc(10 * (table->gIH + 2));
    table->AddColumn(width, heading, std::move(image), imageWidth, 0);
    table->Refresh();
    return table;
}

zel_TTable *zel_CreateTable(const std::string &name, int x, int y, int height, const std::string &heading, int width,
                            gfx::ImageRef image, int imageWidth, int rowHeight, int header, zel_TGadget *parent) {
    if (name.empty()) {
        return nullptr;
    }
    return zel_TTable::Create(name, x, y, height, heading, width, std::move(image), imageWidth, rowHeight, header,
                              parent);
}

zel_TTableColumn *zel_TTable::Column(int column) const {
    if (column < 0 || column >= CountColumns()) {
        return nullptr;
    }
    return gColumns[static_cast<size_t>(column)].get();
}

void zel_TTable::AddColumn(int width, const std::string &heading, gfx::ImageRef image, int imageWidth, int centre) {
    const std::string text = heading.empty() ? heading : GetLocaleText(heading);
    gColumns.push_back(zel_TTableColumn::Create(width, text, std::move(image), imageWidth, centre));
    Refresh();
}

void zel_TTable::SetColumnWidth(int column, int width) {
    if (zel_TTableColumn *c = Column(column)) {
        c->gWidth = std::max(0, width);
    }
}

void zel_TTable::SetColumnWidthAll(const std::vector<int> &widths) {
    if (widths.empty()) {
        return;
    }
    for (size_t k = 0; k < gColumns.size(); ++k) {
        gColumns[k]->gWidth = k < widths.size() ? std::max(0, widths[k]) : 0;
    }
}

void zel_TTable::SetColumnTextAll(const std::vector<std::string> &texts) {
    if (texts.empty()) {
        return;
    }
    for (size_t k = 0; k < gColumns.size(); ++k) {
        gColumns[k]->gHeading = k < texts.size() ? texts[k] : std::string();
    }
}

void zel_TTable::SetColumnHeading(int column, const std::string &text) {
    if (zel_TTableColumn *c = Column(column)) {
        c->gHeading = text;
    }
}

void zel_TTable::CentreColumn(int column, int flag) {
    if (zel_TTableColumn *c = Column(column)) {
        c->gCentre = flag;
    }
}

void zel_TTable::SetImageWidth(int column, int width) {
    if (zel_TTableColumn *c = Column(column)) {
        c->gImageWidth = std::max(0, width);
    }
}

void zel_TTable::SetBackground(int area, int flag) {
    if (area == 0 || area == 1) {
        gBackground[static_cast<size_t>(area)] = flag;
    }
}

void zel_TTable::AddItem(std::vector<std::string> texts, int data, zel_Object extra,
                         std::vector<gfx::ImageRef> images) {
    texts.resize(gColumns.size());
    images.resize(gColumns.size());
    gItems.push_back(zel_TTableItem::Create(std::move(texts), data, std::move(extra), std::move(images)));
    Refresh();
}

void zel_TTable::AddTextItems(const std::vector<std::pair<std::string, int>> &rows) {
    gItems.reserve(gItems.size() + rows.size());
    for (const auto &[text, data] : rows) {
        std::vector<std::string> texts{text};
        texts.resize(gColumns.size());
        gItems.push_back(
            zel_TTableItem::Create(std::move(texts), data, {}, std::vector<gfx::ImageRef>(gColumns.size())));
    }
    Refresh();
}

void zel_TTable::RemoveItem(int row) {
    zel_TTableItem *item = GetItem(row);
    if (item) {
        auto it = std::find_if(gItems.begin(), gItems.end(), [item](const auto &owned) { return owned.get() == item; });
        const int index = static_cast<int>(it - gItems.begin());
        // The selection follows its row: it goes with it, or moves up when an earlier row goes.
        if (item == gSelectedItem) {
            gSelected = -1;
            gSelectedItem = nullptr;
        } else if (gSelectedItem && index < gSelected) {
            --gSelected;
        }
        gItems.erase(it);
    }
    Refresh();
}

zel_TTableItem *zel_TTable::GetItem(int row) const {
    if (row == -2) {
        return gSelectedItem;
    }
    if (row < 0 || row >= CountItems()) {
        return nullptr;
    }
    return gItems[static_cast<size_t>(row)].get();
}

void zel_TTable::ClearItems() {
    gItems.clear();
    gSelectedItem = nullptr;
    SelectItem(-1);
}

int zel_TTable::FindData(int data, int first) const {
    for (int row = std::max(0, first); row < CountItems(); ++row) {
        if (gItems[static_cast<size_t>(row)]->gData == data) {
            return row;
        }
    }
    return -1;
}

void zel_TTable::SelectText(int column, const std::string &text) {
    SelectCells({{column, text}});
}

void zel_TTable::SelectCells(const std::vector<std::pair<int, std::string>> &cells) {
    const bool given = !cells.empty() && !cells.front().second.empty();
    for (int row = 0; row < CountItems() && given; ++row) {
        const std::vector<std::string> &texts = gItems[static_cast<size_t>(row)]->GetAllText();
        const bool matches = std::all_of(cells.begin(), cells.end(), [&texts](const auto &cell) {
            return cell.first >= 0 && static_cast<size_t>(cell.first) < texts.size() &&
                   texts[static_cast<size_t>(cell.first)] == cell.second;
        });
        if (matches) {
            SelectItem(row);
            return;
        }
    }
    SelectItem(-1);
}

std::string zel_TTable::GetText(int row, int column) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetText(column) : std::string();
}

std::vector<std::string> zel_TTable::GetAllText(int row) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetAllText() : std::vector<std::string>();
}

gfx::ImageRef zel_TTable::GetImage(int row, int column) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetImage(column) : nullptr;
}

std::vector<gfx::ImageRef> zel_TTable::GetAllImages(int row) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetAllImages() : std::vector<gfx::ImageRef>();
}

int zel_TTable::GetImageY(int row, int column) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetImageY(column) : 0;
}

int zel_TTable::GetData(int row) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetData() : 0;
}

zel_Object zel_TTable::GetExtra(int row) const {
    const zel_TTableItem *item = GetItem(row);
    return item ? item->GetExtra() : zel_Object();
}

void zel_TTable::SetText(int row, int column, const std::string &text) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetText(column, text);
    }
}

void zel_TTable::SetAllText(int row, const std::vector<std::string> &texts) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetAllText(texts);
    }
}

void zel_TTable::SetImage(int row, int column, gfx::ImageRef image) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetImage(column, std::move(image));
    }
}

void zel_TTable::SetAllImages(int row, const std::vector<gfx::ImageRef> &images) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetAllImages(images);
    }
}

void zel_TTable::SetData(int row, int data) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetData(data);
    }
}

void zel_TTable::SetExtra(int row, zel_Object extra) {
    if (zel_TTableItem *item = GetItem(row)) {
        item->SetExtra(std::move(extra));
    }
}

void zel_TTable::SelectItem(int row) {
    if (row >= 0 && row < CountItems()) {
        gSelected = row;
        gSelectedItem = gItems[static_cast<size_t>(row)].get();
    } else {
        gSelected = -1;
        gSelectedItem = nullptr;
    }
}

void zel_TTable::ShowItem(int row) {
    const long long value = row > 0 ? static_cast<long long>(row) * gScroll->gInc : 0;
    gScroll->SetValue(static_cast<int>(std::min<long long>(value, 2147483647LL)));
    gOY = -gScroll->GetValue();
    Refresh();
}

void zel_TTable::SetColour(int red, int green, int blue, int state, int column) {
    if (column == -1) {
        if (ValidState(state)) {
            gColour[static_cast<size_t>(state)] = {red, green, blue};
        }
    } else if (zel_TTableColumn *c = Column(column)) {
        c->SetColour(red, green, blue, state);
    }
}

void zel_TTable::HexColour(const std::string &text, int state, int column) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    SetColour(r, g, b, state, column);
}

void zel_TTable::SetTextColour(int red, int green, int blue, int state, int column) {
    if (column == -1) {
        if (ValidState(state)) {
            gTextColour[static_cast<size_t>(state)] = {red, green, blue};
        }
    } else if (zel_TTableColumn *c = Column(column)) {
        c->SetTextColour(red, green, blue, state);
    }
}

void zel_TTable::HexTextColour(const std::string &text, int state, int column) {
    int r = 0, g = 0, b = 0;
    zel_HexColour(text, r, g, b);
    SetTextColour(r, g, b, state, column);
}

void zel_TTable::SetAlpha(float alpha, int state, int column) {
    if (column == -1) {
        if (ValidState(state)) {
            gAlpha[static_cast<size_t>(state)] = alpha;
        }
    } else if (zel_TTableColumn *c = Column(column)) {
        c->SetAlpha(alpha, state);
    }
}

void zel_TTable::SetTextAlpha(float alpha, int state, int column) {
    if (column == -1) {
        if (ValidState(state)) {
            gTextAlpha[static_cast<size_t>(state)] = alpha;
        }
    } else if (zel_TTableColumn *c = Column(column)) {
        c->SetTextAlpha(alpha, state);
    }
}

void zel_TTable::Hide() {
    zel_TGadget::Hide();
    if (gScroll) {
        gScroll->Hide();
    }
}

void zel_TTable::Show() {
    zel_TGadget::Show();
    if (gScroll) {
        gScroll->Show();
    }
}

void zel_TTable::Refresh() {
    // The base gadget's setters refresh too, before Create has made the bar.
    if (!gScroll) {
        return;
    }
    zel_State::Push();
    gfx::SetImageFont(gFont);

    int full = -kColumnGap;
    int visible = 0;
    for (const auto &column : gColumns) {
        if (column->gWidth > 0) {
            full += column->gWidth + kColumnGap;
            ++visible;
        }
    }
    const int heading = gHeader == 1 ? gIH + 3 : 0;
    const int body = zel_Trunc(gH) - heading;
    gScroll->PositionGadget(zel_Trunc(gX) + full - kScrollWidth, zel_Trunc(gY) + heading);
    gScroll->SetLength(body);
    // The range is every pixel under the heading: scrolled to the end, the last row ends at the
    // table's foot, and the top row may stand partly under the heading.
    gScroll->SetRange(body);
    const long long rows = static_cast<long long>(CountItems()) * (gIH + 2) - 2;
    gScroll->SetMax(static_cast<int>(std::clamp<long long>(rows, -2147483647LL, 2147483647LL)));

    // Laying out decides the bar's visibility quietly; only Hide and Show report it.
    const bool scrolling = gScroll->GetRange() < gScroll->GetMax();
    gScroll->gHidden = scrolling ? 0 : 1;
    if (scrolling) {
        full -= kScrollShare;
    }
    // The bar's pixels are shared among the visible columns, the first ones taking the odd
    // pixels, so the columns end exactly where the bar's gap begins.
    int rank = 0;
    for (const auto &column : gColumns) {
        if (column->gWidth <= 0) {
            continue;
        }
        int share = 0;
        if (scrolling) {
            share = kScrollShare / visible + (rank < kScrollShare % visible ? 1 : 0);
        }
        ++rank;
        column->gReduction = share;
        column->Refresh(gIH);
    }
    gW = static_cast<float>(full);
    for (const auto &item : gItems) {
        item->Refresh(gIH, gColumns);
    }
    zel_State::Pop();
}
