// The columns and rows of a table.
#include <algorithm>

#include "zel/gadget.h"
#include "zel/gadgets/table.h"

namespace {

// States 0, 1 and 2 index the per-state colour and alpha arrays. The setters silently drop any
// other value, and the Has queries answer 0 for it.
bool ValidState(int state) {
    return state >= 0 && state < 3;
}

// Measured in whatever font is set at the time, since no font is passed, so the drawing font has
// to be set before a Refresh that centres text.
int HalfTextWidth(const std::string &text) {
    return zel_Trunc(gfx::TextWidth(text)) / 2;
}

// Bounds test behind the row's per-column accessors: a getter falls back to an empty value or 0
// when it fails, and a setter does nothing.
template <class T> bool InRange(const std::vector<T> &list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace

std::unique_ptr<zel_TTableColumn> zel_TTableColumn::Create(int width, const std::string &heading, gfx::ImageRef image,
                                                           int imageWidth, int centre) {
    auto column = std::make_unique<zel_TTableColumn>();
    column->gWidth = width;
    column->gHeading = heading;
    column->gImage = std::move(image);
    column->gImageWidth = imageWidth;
    column->gCentre = centre;
    return column;
}

// The picture is settled before the heading, because a centred heading moves left only for a
// picture that stays. With a row height of 20, a picture 16 high gets gImageY 10 - 8 = 2 and
// stays, while one 18 high gets 1 and is dropped. In a column 100 wide, a heading 40 wide starts
// at 50 - 20 = 30, or at 30 - 9 = 21 beside a picture when gImageWidth is 16.
void zel_TTableColumn::Refresh(int rowHeight) {
    if (gImage) {
        gImageY = rowHeight / 2 - gImage->Height() / 2;
        // A picture that does not fit is given up for good rather than drawn over its neighbours.
        if (gImage->Width() > gImageWidth || gImageY < 2) {
            gImage = nullptr;
        }
    }
    if (gCentre != 0) {
        gX = GetWidth() / 2 - HalfTextWidth(gHeading);
        if (gImage) {
            gX -= (gImageWidth + 3) / 2;
        }
    } else {
        gX = 2;
    }
}

void zel_TTableColumn::SetColour(int red, int green, int blue, int state) {
    if (ValidState(state)) {
        gColour[static_cast<size_t>(state)] = zel_RGB{red, green, blue};
    }
}

void zel_TTableColumn::SetTextColour(int red, int green, int blue, int state) {
    if (ValidState(state)) {
        gTextColour[static_cast<size_t>(state)] = zel_RGB{red, green, blue};
    }
}

void zel_TTableColumn::SetAlpha(float alpha, int state) {
    if (ValidState(state)) {
        gAlpha[static_cast<size_t>(state)] = alpha;
    }
}

void zel_TTableColumn::SetTextAlpha(float alpha, int state) {
    if (ValidState(state)) {
        gTextAlpha[static_cast<size_t>(state)] = alpha;
    }
}

void zel_TTableColumn::ResetColours(int state) {
    if (ValidState(state)) {
        const auto s = static_cast<size_t>(state);
        gColour[s].reset();
        gTextColour[s].reset();
        // A negative alpha marks the state as unset. HasAlpha and HasTextAlpha test for >= 0, so
        // an alpha of 0 still counts as a set value.
        gAlpha[s] = -1.0f;
        gTextAlpha[s] = -1.0f;
    }
}

int zel_TTableColumn::HasColour(int state) const {
    return ValidState(state) && gColour[static_cast<size_t>(state)] ? 1 : 0;
}

int zel_TTableColumn::HasTextColour(int state) const {
    return ValidState(state) && gTextColour[static_cast<size_t>(state)] ? 1 : 0;
}

int zel_TTableColumn::HasAlpha(int state) const {
    return ValidState(state) && gAlpha[static_cast<size_t>(state)] >= 0.0f ? 1 : 0;
}

int zel_TTableColumn::HasTextAlpha(int state) const {
    return ValidState(state) && gTextAlpha[static_cast<size_t>(state)] >= 0.0f ? 1 : 0;
}

// The pictures, not the texts, fix how many cells get a position: gImageY and gX take the size of
// gImage. A text with no picture slot beside it reads TextX as 0. The positions stay at 0 until
// Refresh.
std::unique_ptr<zel_TTableItem> zel_TTableItem::Create(std::vector<std::string> texts, int data, zel_Object extra,
                                                       std::vector<gfx::ImageRef> images) {
    auto item = std::make_unique<zel_TTableItem>();
    item->gText = std::move(texts);
    item->gImage = std::move(images);
    item->gData = data;
    item->gExtra = std::move(extra);
    item->gImageY.assign(item->gImage.size(), 0);
    item->gX.assign(item->gImage.size(), 0);
    return item;
}

std::string zel_TTableItem::GetText(int column) const {
    return InRange(gText, column) ? gText[column] : std::string();
}

gfx::ImageRef zel_TTableItem::GetImage(int column) const {
    return InRange(gImage, column) ? gImage[column] : nullptr;
}

int zel_TTableItem::GetImageY(int column) const {
    return InRange(gImageY, column) ? gImageY[column] : 0;
}

int zel_TTableItem::TextX(int column) const {
    return InRange(gX, column) ? gX[column] : 0;
}

void zel_TTableItem::SetText(int column, const std::string &text) {
    if (InRange(gText, column)) {
        gText[column] = text;
    }
}

// The number of cells never changes here. A row of three given two texts ends with an empty third,
// and given four it loses the last.
void zel_TTableItem::SetAllText(const std::vector<std::string> &texts) {
    std::vector<std::string> copy = texts;
    copy.resize(gText.size());
    gText = std::move(copy);
}

// The new picture is neither measured nor placed here; the next Refresh does that and may drop it
// again.
void zel_TTableItem::SetImage(int column, gfx::ImageRef image) {
    if (InRange(gImage, column)) {
        gImage[column] = std::move(image);
    }
}

void zel_TTableItem::SetAllImages(const std::vector<gfx::ImageRef> &images) {
    std::vector<gfx::ImageRef> copy = images;
    copy.resize(gImage.size());
    gImage = std::move(copy);
}

// Lays out the cells that have both a picture slot and a column, by the same arithmetic as the
// column's own Refresh. Cells past the shorter of the two lists keep position 0.
void zel_TTableItem::Refresh(int rowHeight, const zel_TableColumns &columns) {
    gImageY.assign(gImage.size(), 0);
    gX.assign(gImage.size(), 0);
    const size_t cells = std::min(gImage.size(), columns.size());
    for (size_t i = 0; i < cells; ++i) {
        const zel_TTableColumn &column = *columns[i];
        // Taken by reference, so that clearing it below removes the picture from the row itself
        // and the text is then placed as if there had been none.
        gfx::ImageRef &image = gImage[i];
        if (image) {
            gImageY[i] = rowHeight / 2 - image->Height() / 2;
            if (image->Width() > column.gImageWidth || gImageY[i] < 2) {
                image = nullptr;
            }
        }
        if (column.gCentre != 0) {
            gX[i] = column.GetWidth() / 2 - HalfTextWidth(i < gText.size() ? gText[i] : std::string());
            if (image) {
                // The shift uses the column's gImageWidth rather than this picture's width, so
                // equal texts line up from row to row even when their pictures differ in size.
                gX[i] -= (column.gImageWidth + 3) / 2;
            }
        } else {
            gX[i] = 2;
        }
    }
}
