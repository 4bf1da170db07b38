/*
 * Stores the records that BindGadget and KeepMadeGadget append, one list for skin gadgets and one
 * for gadgets made in code. MissingGadgetReferences reports from the skin list, and
 * NullGadgetReferences walks both lists and then empties them, so the report has to be taken
 * before any clearing. Helpers for placing and creating gadgets in code complete it.
 */
#include "zel/gadget_binding.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

namespace zel_detail {

// A function-local static exists from its first use, so bindings from any source file share one
// list.
std::vector<GadgetBinding> &SkinRecords() {
    static std::vector<GadgetBinding> records;
    return records;
}

std::vector<GadgetBinding> &MadeRecords() {
    static std::vector<GadgetBinding> records;
    return records;
}

} // namespace zel_detail

// The primary template has no body, so each kind used in a binding needs its own specialization
// here or the program will not link.
template <> const char *GadgetKindName<zel_TPanel>() {
    return "zel_TPanel";
}
template <> const char *GadgetKindName<zel_TButton>() {
    return "zel_TButton";
}
template <> const char *GadgetKindName<zel_TLabel>() {
    return "zel_TLabel";
}
template <> const char *GadgetKindName<zel_TTable>() {
    return "zel_TTable";
}
template <> const char *GadgetKindName<zel_TComboBox>() {
    return "zel_TComboBox";
}
template <> const char *GadgetKindName<zel_TTextField>() {
    return "zel_TTextField";
}
template <> const char *GadgetKindName<zel_TCheckBox>() {
    return "zel_TCheckBox";
}
template <> const char *GadgetKindName<zel_TSlider>() {
    return "zel_TSlider";
}
template <> const char *GadgetKindName<zel_TProgressBar>() {
    return "zel_TProgressBar";
}
template <> const char *GadgetKindName<zel_TCanvas>() {
    return "zel_TCanvas";
}

const std::vector<GadgetBinding> &GadgetBindings() {
    return zel_detail::SkinRecords();
}

const std::vector<GadgetBinding> &MadeGadgets() {
    return zel_detail::MadeRecords();
}

void ClearGadgetBindings() {
    zel_detail::SkinRecords().clear();
    zel_detail::MadeRecords().clear();
}

void NullGadgetReferences() {
    for (const GadgetBinding &b : zel_detail::SkinRecords()) {
        // The slot is an untyped address; the stored function restores its pointer type before
        // writing. The reference variable itself must still exist at this point.
        b.clear(b.slot);
    }
    for (const GadgetBinding &b : zel_detail::MadeRecords()) {
        b.clear(b.slot);
    }
    ClearGadgetBindings();
}

int FromRightEdge(const zel_TGadget *parent, float first, float second) {
    if (parent == nullptr) {
        return 0;
    }
    // Relative to the parent, so its gX plays no part: width 800 less 120.5 and 10 gives 669.5,
    // cut to 669.
    float x = parent->gW - first;
    x -= second;
    return zel_Trunc(x);
}

std::vector<std::string> MissingGadgetReferences() {
    std::vector<std::string> missing;
    for (const GadgetBinding &b : zel_detail::SkinRecords()) {
        // The flag dates from the moment of binding, so later changes to the reference do not
        // count. A gadget of the wrong class is listed too, because the cast in BindGadget gave
        // nullptr.
        if (!b.bound) {
            missing.push_back(b.reference + ": " + b.path + " (" + b.kind + ")");
        }
    }
    return missing;
}

// The name must not be empty: the gadget creators return nullptr for that, and the canvas is used
// at once.
zel_TCanvas *CreateFramedCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)()) {
    zel_TCanvas *canvas = zel_CreateCanvas(name, x, y, w, h, parent);
    canvas->SetBackground(1);
    canvas->SetColour(128, 128, 128, 0, 0);
    canvas->SetDraw(draw);
    return canvas;
}

zel_TCanvas *CreateOpenCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)()) {
    zel_TCanvas *canvas = zel_CreateCanvas(name, x, y, w, h, parent);
    canvas->SetBackground(0);
    canvas->SetDraw(draw);
    return canvas;
}
