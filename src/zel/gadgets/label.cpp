#include "zel/gadgets/label.h"

#include "zel/render_state.h"
#include "zel/utilities.h"

zel_TLabel *zel_TLabel::Create(const std::string &name, const std::string &text, int x, int y, int w, int h, int xalign,
                               int yalign, zel_TGadget *parent) {
    auto *label = zel_New<zel_TLabel>();
    label->PopulateGadget(name, x, y, w, h, parent);
    label->SetXAlign(xalign);
    label->SetYAlign(yalign);
    label->SetText(text);
    return label;
}

zel_TLabel *zel_CreateLabel(const std::string &name, const std::string &text, int x, int y, int w, int h, int xalign,
                            int yalign, zel_TGadget *parent) {
    return zel_TLabel::Create(name, text, x, y, w, h, xalign, yalign, parent);
}

void zel_TLabel::SetText(const std::string &text) {
    // Screens set their labels every frame; the same text keeps its lines, and laying them out
    // again allocated each time.
    if (text == gOrigText && !gText.empty())
        return;
    gOrigText = text;
    Refresh();
}

void zel_TLabel::SetXAlign(int code) {
    gXAlign = code;
    Refresh();
}

void zel_TLabel::SetYAlign(int code) {
    gYAlign = code;
    Refresh();
}

void zel_TLabel::SetBackground(int flag) {
    gBackground = flag;
    Refresh();
}

void zel_TLabel::Refresh() {
    zel_State::Push();
    gfx::SetImageFont(gFont);
    const int margin = gBackground ? 2 : 0;
    const int wrap = zel_Trunc(gW) - (gBackground ? 4 : 0);
    gText.clear();
    if (gW == 0) {
        gText.push_back(gOrigText);
    } else {
        std::string line;
        for (const std::string &word : zel_SplitString(gOrigText, ' ')) {
            if (line.empty()) {
                line = word;
                continue;
            }
            std::string longer = line + " " + word;
            if (gfx::TextWidth(longer) <= static_cast<float>(wrap)) {
                line = std::move(longer);
            } else {
                gText.push_back(line);
                line = word;
            }
        }
        gText.push_back(line);
    }
    const int lineHeight = zel_Trunc(gfx::TextHeight("yY")) + 3;
    const int block = static_cast<int>(gText.size()) * lineHeight - 3;
    int y0 = 0;
    if (gYAlign == 0)
        y0 = margin;
    else if (gYAlign == 1)
        y0 = zel_Trunc(gH / 2 - static_cast<float>(block / 2));
    else if (gYAlign == 2)
        y0 = zel_Trunc(gH - static_cast<float>(block + margin));
    gTX.assign(gText.size(), 0);
    gTY.assign(gText.size(), 0);
    for (size_t i = 0; i < gText.size(); ++i) {
        gTY[i] = y0 + static_cast<int>(i) * lineHeight;
        const int tw = zel_Trunc(gfx::TextWidth(gText[i]));
        if (gXAlign == 0)
            gTX[i] = margin;
        else if (gXAlign == 1)
            gTX[i] = zel_Trunc(gW / 2) - tw / 2;
        else if (gXAlign == 2)
            gTX[i] = zel_Trunc(gW - static_cast<float>(tw + margin));
    }
    zel_State::Pop();
}

void zel_TLabel::Render(float x, float y) {
    if (gHidden)
        return;
    gfx::SetImageFont(gFont);
    const float X = static_cast<float>(zel_Trunc(gX + x));
    const float Y = static_cast<float>(zel_Trunc(gY + y));
    if (gBackground) {
        gfx::SetColour(gColour[0], gColour[1], gColour[2]);
        gfx::SetAlpha(gAlpha);
        gfx::DrawRect(X, Y, gW, gH);
    }
    gfx::SetColour(gTextColour[0], gTextColour[1], gTextColour[2]);
    gfx::SetAlpha(gTextAlpha);
    for (size_t i = 0; i < gText.size(); ++i)
        gfx::DrawText(gText[i], X + static_cast<float>(gTX[i]), Y + static_cast<float>(gTY[i]));
    zel_TGadget::Render(x, y);
}

// A label is pressed without taking the active gadget, so that a press on a button's caption
// still reaches the button.
void zel_TLabel::UpdateMouseDown(int, int) {
    gState = MOUSEDOWN_STATE;
}

// Nor does it let go of the active gadget on release: the gadget holding it is someone else's.
// A caption's release often comes late (its button, held, updates no children; a box answered
// by the button closes at once), and by then a text field may hold the keys: ending its hold
// would leave it showing its caret while its panel no longer passes it the keys.
void zel_TLabel::UpdateMouseRelease(int, int) {
    gState = MOUSERELEASE_STATE;
}
