/*
 * Applies one colour scheme to the registered panels and extras, moves layouts made for 800 x 600
 * to the middle of a larger display, and picks the nearest button in a direction. Colouring starts
 * from the lists in zel_GUI and walks down gChildren recursively, while the button search looks
 * one level deep only. The centring offset is remembered between calls, so it has to stay in step
 * with the positions stored in the panels.
 */
#include "zel/gui_setup.h"

#include <cmath>

#include "zel/gadgets/button.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gui.h"
#include "zel/panel.h"
#include "zel/utilities.h"

namespace {

// The centring offset already applied, so a repeated call only adds the change.
int gAppliedDX = 0;
int gAppliedDY = 0;

} // namespace

// Belongs with a reset that discards the panels. If shifted panels stayed in gPanels, the next
// zel_SetGuiResolution would add the full offset to them a second time.
void zel_ResetGuiSetup() {
    gAppliedDX = 0;
    gAppliedDY = 0;
}

int zel_ColumnShade(int channel) {
    // The float constant lies slightly below 0.9 and the cast truncates, so 100 gives 89, not 90,
    // and 255 gives 229.
    return static_cast<int>(static_cast<double>(0.9f) * channel);
}

int zel_SetGuiColour(const std::string &panelColour, const std::string &gadgetColour, const std::string &textColour,
                     float alpha, const std::string &cursorColour) {
    zel_HexColour(cursorColour, zel_GUI::gMouseR, zel_GUI::gMouseG, zel_GUI::gMouseB);
    // A panel that is also in another panel's gChildren is coloured twice, here and with
    // gadgetColour by the recursion, and the later write stays.
    for (size_t i = 0; i < zel_GUI::gPanels.size(); ++i) {
        zel_TGadget *panel = zel_GUI::gPanels[i];
        panel->HexColour(panelColour, 0, 0);
        panel->HexTextColour(textColour, 0, 0);
        panel->SetAlpha(alpha, 0, 0);
        zel_ColourGadgets(panel, gadgetColour, textColour, alpha);
    }
    for (size_t i = 0; i < zel_GUI::gExtras.size(); ++i) {
        zel_TGadget *extra = zel_GUI::gExtras[i];
        extra->HexColour(gadgetColour, 0, 0);
        extra->HexTextColour(textColour, 0, 0);
        zel_ColourGadgets(extra, gadgetColour, textColour, alpha);
    }
    return 0;
}

// Recurses depth first through gChildren; a null parent ends it quietly. Here alpha is applied to
// table columns only and otherwise just handed down.
int zel_ColourGadgets(zel_TGadget *parent, const std::string &gadgetColour, const std::string &textColour,
                      float alpha) {
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->gChildren.size(); ++i) {
        zel_TGadget *child = parent->gChildren[i];
        if (dynamic_cast<zel_TProgressBar *>(child)) {
            // A progress bar keeps its own bar colour and gets black text whatever textColour
            // says. Its children are still coloured below.
            child->HexTextColour("000000", 0, 0);
        } else if (auto *table = dynamic_cast<zel_TTable *>(child)) {
            // The table keeps its own colours; its columns are drawn a tenth darker.
            int r = 0, g = 0, b = 0, tr = 0, tg = 0, tb = 0;
            zel_HexColour(gadgetColour, r, g, b);
            zel_HexColour(textColour, tr, tg, tb);
            for (const auto &column : table->gColumns) {
                if (!column)
                    continue;
                column->SetColour(zel_ColumnShade(r), zel_ColumnShade(g), zel_ColumnShade(b), 0);
                column->SetTextColour(tr, tg, tb, 0);
                column->SetAlpha(alpha, 0);
            }
        } else {
            child->HexColour(gadgetColour, 0, 0);
            child->HexTextColour(textColour, 0, 0);
        }
        zel_ColourGadgets(child, gadgetColour, textColour, alpha);
    }
    return 0;
}

// At 1024 x 768 the offset is (112, 84). Going back to 800 x 600 makes it (0, 0), so the panels
// move by (-112, -84) and land where they began. Smaller displays also give 0, never a negative
// offset.
int zel_SetGuiResolution(int width, int height) {
    zel_GUI::SetRes(width, height, 0);
    const int dx = width > 800 ? (width - 800) / 2 : 0;
    const int dy = height > 600 ? (height - 600) / 2 : 0;
    // Nested panels sit relative to their parent, which already moves them; only top-level
    // panels are shifted, and only by the change since the last call.
    const float moveX = static_cast<float>(dx - gAppliedDX), moveY = static_cast<float>(dy - gAppliedDY);
    for (zel_TPanel *panel : zel_GUI::gPanels) {
        if (panel->gParent)
            continue;
        panel->gX += moveX;
        panel->gY += moveY;
    }
    gAppliedDX = dx;
    gAppliedDY = dy;
    return 0;
}

namespace {

// Measures from the point to the button's centre and replaces best only when strictly nearer, so
// the earlier button wins a tie. While best is null, bestDistance is not read.
void Consider(zel_TGadget *candidate, int x, int y, int direction, zel_TButton *&best, double &bestDistance) {
    auto *button = dynamic_cast<zel_TButton *>(candidate);
    if (!button || button->gHidden != 0)
        return;
    const double cx = button->AbsoluteX() + static_cast<double>(button->gW) / 2;
    const double cy = button->AbsoluteY() + static_cast<double>(button->gH) / 2;
    double dx = x - cx, dy = y - cy;
    // A centre within 5 pixels of the point's column or row has its distance along that line cut
    // to a fifth, which favours aligned buttons. From (100, 100), a centre at (102, 200) counts as
    // about 20 and beats one at (130, 130), which counts as about 42.
    if (std::fabs(cx - x) < 5)
        dy /= 5;
    if (std::fabs(cy - y) < 5)
        dx /= 5;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A directed search needs the centre at least 5 pixels away on that side, so a button centred
    // on the point itself is not chosen again.
    switch (direction) {
    case 1:
        if (!(cy <= y - 5))
            return;
        break;
    case 2:
        if (!(cx >= x + 5))
            return;
        break;
    case 3:
        if (!(cy >= y + 5))
            return;
        break;
    case 4:
        if (!(cx <= x - 5))
            return;
        break;
    default:
        break;
    }
    if (!best || distance < bestDistance) {
        best = button;
        bestDistance = distance;
    }
}

} // namespace

// With a parent, only its direct children are candidates, and the parent's own gHidden is not
// tested. Without one, the direct children of the current screen's visible panels are compared
// together. Returns nullptr when nothing qualifies.
zel_TButton *zel_GetClosestButton(int x, int y, int direction, zel_TGadget *parent) {
    zel_TButton *best = nullptr;
    double bestDistance = 0;
    if (parent) {
        for (zel_TGadget *child : parent->gChildren)
            Consider(child, x, y, direction, best, bestDistance);
        return best;
    }
    if (!zel_GUI::gCurrentScreen)
        return nullptr;
    for (zel_TPanel *panel : zel_GUI::gCurrentScreen->gPanels) {
        if (panel->gHidden)
            continue;
        for (zel_TGadget *child : panel->gChildren)
            Consider(child, x, y, direction, best, bestDistance);
    }
    return best;
}
