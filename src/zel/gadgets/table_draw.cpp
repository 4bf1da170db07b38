// Drawing a table and handling the mouse over it: hover, cursor, wheel and click-to-select.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/render_state.h"

namespace {

constexpr int kColumnGap = 3;
constexpr size_t kRowColours = 99;

bool RectVisible(int x, int y, int w, int h) {
    int vx, vy, vw, vh;
    gfx::GetViewport(vx, vy, vw, vh);
    return w > 0 && h > 0 && x < vx + vw && x + w > vx && y < vy + vh && y + h > vy;
}

void Colour(const zel_RGB &c) {
    gfx::SetColour(c[0], c[1], c[2]);
}

bool RowColourSet(const zel_RGB &c) {
    return c[0] > 0 || c[1] > 0 || c[2] > 0;
}

// Draws a cell picture in its own colours and returns how far the text moves right.
int DrawCellImage(const gfx::ImageRef &image, int imageWidth, int x, int y) {
    if (!image || imageWidth <= 0) {
        return 0;
    }
    zel_State::Push();
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1.0f);
    gfx::DrawImage(image, static_cast<float>(x), static_cast<float>(y));
    zel_State::Pop();
    return imageWidth + kColumnGap;
}

} // namespace

zel_TTable::Area zel_TTable::RowArea(float x, float y) const {
    const int pitch = gIH + 2;
    const int heading = gHeader != 0 ? pitch : 0;
    return {zel_Trunc(gX + x), zel_Trunc(gY + y) + heading, zel_Trunc(gW), zel_Trunc(gH) - heading};
}

void zel_TTable::Render(float x, float y) {
    if (gHidden) {
        // A hidden table keeps its bar hidden too, whatever a refresh decided since.
        if (gScroll) {
            gScroll->zel_TGadget::Hide();
        }
        return;
    }
    zel_State::Push();
    gfx::SetImageFont(gFont);
    const int X = zel_Trunc(gX + x);
    const int Y = zel_Trunc(gY + y);
    const int pitch = gIH + 2;
    // The columns' left edges, in a buffer kept from frame to frame: the hub's tables draw every
    // frame, and a new vector each time allocated. No table draws inside another's drawing.
    static std::vector<int> left;
    left.clear();
    for (int l = X; const auto &column : gColumns) {
        left.push_back(l);
        l += column->GetWidth() + kColumnGap;
    }

    if (gHeader != 0) {
        if (gBackground[1] != 0) {
            Colour(gColour[2]);
            gfx::SetAlpha(gAlpha[2]);
            for (size_t i = 0; i < gColumns.size(); ++i) {
                const zel_TTableColumn &c = *gColumns[i];
                if (c.GetWidth() <= 0) {
                    continue;
                }
                const bool own = c.HasColour(2) || c.HasAlpha(2);
                if (own) {
                    zel_State::Push();
                    if (c.HasColour(2)) {
                        Colour(*c.gColour[2]);
                    }
                    if (c.HasAlpha(2)) {
                        gfx::SetAlpha(c.gAlpha[2]);
                    }
                }
                gfx::DrawRect(static_cast<float>(left[i]), static_cast<float>(Y), static_cast<float>(c.GetWidth()),
                              static_cast<float>(gIH));
                if (own) {
                    zel_State::Pop();
                }
            }
        }
        Colour(gTextColour[2]);
        gfx::SetAlpha(gTextAlpha[2]);
        for (size_t i = 0; i < gColumns.size(); ++i) {
            const zel_TTableColumn &c = *gColumns[i];
            // A hidden column keeps its gap but shows nothing.
            if (c.GetWidth() <= 0) {
                continue;
            }
            zel_State::Push();
            zel_SetViewport(left[i], Y, c.GetWidth(), gIH);
            const int content = left[i] + 3 + c.gX;
            const int textX = content - 2 + DrawCellImage(c.gImage, c.gImageWidth, content, Y + c.gImageY);
            if (c.HasTextColour(2)) {
                Colour(*c.gTextColour[2]);
            }
            if (c.HasTextAlpha(2)) {
                gfx::SetAlpha(c.gTextAlpha[2]);
            }
            gfx::DrawText(c.gHeading, static_cast<float>(textX), static_cast<float>(Y + 3));
            zel_State::Pop();
        }
    }

    const Area area = RowArea(x, y);
    zel_SetViewport(area.left, area.top, std::max(0, area.width), std::max(0, area.height));
    for (size_t k = 0; k < gItems.size(); ++k) {
        const zel_TTableItem &item = *gItems[k];
        const bool selected = static_cast<int>(k) == gSelected;
        const int top = area.top + static_cast<int>(k) * pitch + gOY;
        const size_t state = selected ? 1 : 0;
        const bool rowColour = k < kRowColours && RowColourSet(gRowColour[k]);
        const bool rowTextColour = k < kRowColours && RowColourSet(gRowTextColour[k]);
        if (gBackground[0] != 0) {
            Colour(gColour[0]);
            gfx::SetAlpha(gAlpha[0]);
            for (size_t i = 0; i < gColumns.size(); ++i) {
                const zel_TTableColumn &c = *gColumns[i];
                if (!RectVisible(left[i], top, c.GetWidth(), gIH)) {
                    continue;
                }
                const bool own = selected || c.HasColour(0) || c.HasAlpha(0) || rowColour;
                if (own) {
                    zel_State::Push();
                    Colour(c.HasColour(static_cast<int>(state)) ? *c.gColour[state] : gColour[state]);
                    gfx::SetAlpha(c.HasAlpha(static_cast<int>(state)) ? c.gAlpha[state] : gAlpha[state]);
                    if (rowColour) {
                        Colour(gRowColour[k]);
                    }
                }
                gfx::DrawRect(static_cast<float>(left[i]), static_cast<float>(top), static_cast<float>(c.GetWidth()),
                              static_cast<float>(gIH));
                if (own) {
                    zel_State::Pop();
                }
            }
        }
        Colour(gTextColour[0]);
        gfx::SetAlpha(gTextAlpha[0]);
        for (size_t i = 0; i < gColumns.size(); ++i) {
            const zel_TTableColumn &c = *gColumns[i];
            if (!RectVisible(left[i], top, c.GetWidth(), gIH)) {
                continue;
            }
            const int column = static_cast<int>(i);
            zel_State::Push();
            zel_SetViewport(left[i], top, c.GetWidth(), gIH);
            const int content = left[i] + 3 + item.TextX(column);
            const int textX =
                content - 2 +
                DrawCellImage(item.GetImage(column), c.gImageWidth, content, top + item.GetImageY(column));
            Colour(c.HasTextColour(static_cast<int>(state)) ? *c.gTextColour[state] : gTextColour[state]);
            gfx::SetAlpha(c.HasTextAlpha(static_cast<int>(state)) ? c.gTextAlpha[state] : gTextAlpha[state]);
            if (rowTextColour) {
                Colour(gRowTextColour[k]);
            }
            // The cell's own text, not a copy of it each frame.
            const std::vector<std::string> &texts = item.GetAllText();
            const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : std::string_view();
            gfx::DrawText(text, static_cast<float>(textX), static_cast<float>(top + 3));
            zel_State::Pop();
        }
    }
    zel_State::Pop();
    zel_TGadget::Render(x, y);
}

void zel_TTable::Update(int x, int y) {
    if (gScroll) {
        gOY = -gScroll->GetValue();
    }
    // The wheel only counts from the moment the mouse arrives over the table.
    if (gState == IDLE_STATE) {
        gOZ = input::MouseZ();
    }
    zel_TGadget::Update(x, y);
}

void zel_TTable::UpdateMouseOver(int x, int y) {
    const Area area = RowArea(static_cast<float>(x), static_cast<float>(y));
    zel_TGadget::UpdateMouseOver(x, y);
    if (zel_MouseIn(area.left, area.top, area.width, area.height)) {
        const int pitch = gIH + 2;
        gHiRow = pitch > 0 ? (input::MouseY() - (area.top + gOY)) / pitch : -1;
        const int dx = input::MouseX() - area.left;
        int edge = -1;
        for (size_t i = 0; i < gColumns.size(); ++i) {
            edge += gColumns[i]->GetWidth() + kColumnGap;
            if (dx < edge) {
                gHiColumn = static_cast<int>(i);
                break;
            }
        }
    } else {
        gHiRow = -1;
        gHiColumn = -1;
    }
    if (gHiRow < CountItems()) {
        zel_GUI::SetCursor(1);
    }
    // One step per frame however far the wheel turned.
    const int z = input::MouseZ();
    if (z != gOZ && gScroll) {
        gScroll->gPart = z > gOZ ? zel_TScrollBar::DEC_PART : zel_TScrollBar::INC_PART;
        gOZ = z;
        gScroll->UpdateMouseRelease(0, 0);
    }
}

void zel_TTable::UpdateMouseDown(int x, int y) {
    if (gHiRow < CountItems()) {
        zel_GUI::SetCursor(2);
    }
    zel_TGadget::UpdateMouseDown(x, y);
}

void zel_TTable::UpdateMouseRelease(int x, int y) {
    zel_TGadget::UpdateMouseRelease(x, y);
    const Area area = RowArea(static_cast<float>(x), static_cast<float>(y));
    if (zel_MouseIn(area.left, area.top, area.width, area.height) && gHiRow >= 0 && gHiRow < CountItems()) {
        SelectItem(gHiRow);
        zel_CreateEvent(EVENT_GADGETSELECT, this, GetData(gHiRow), gHiColumn, gHiRow,
                        zel_Object(GetText(gHiRow, gHiColumn)));
    }
}
