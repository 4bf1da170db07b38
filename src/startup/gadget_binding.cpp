/*
 * Keeps one list of gadget bindings and turns its failures into a start-up verdict. BindGadget in
 * the header appends a record for each lookup, MissingGadgetReferences picks out those that
 * failed, and CheckGadgetReferences reports them, so the check is only worth running after the
 * binding is done. The remaining helpers place and create the gadgets that code adds to the skin's
 * panels; those are not recorded.
 */
#include "startup/gadget_binding.h"

#include "config/folders.h"
#include "platform/desktop.h"
#include "platform/log.h"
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

namespace {

// A function static is built on first use, so a record can be added however early the first
// binding runs.
std::vector<GadgetBinding> &Records() {
    static std::vector<GadgetBinding> records;
    return records;
}

} // namespace

// The header declares the general template without a body, so binding a gadget class that has no
// specialisation here fails at link time.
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
    return Records();
}

// Binding again without clearing appends second records, and an old failure would still count as
// missing.
void ClearGadgetBindings() {
    Records().clear();
}

void RecordGadgetBinding(const std::string &reference, const std::string &path, const std::string &kind, bool bound) {
    Records().push_back({reference, path, kind, bound});
}

// With a parent 800 wide, 24 and 22 give 754.
int FromRightEdge(const zel_TGadget *parent, float first, float second) {
    if (parent == nullptr) {
        return 0;
    }
    float x = parent->gW - first;
    x -= second;
    return zel_Trunc(x);
}

// A failed record reads, for example, "prg_Title: pan_header/prg_title (zel_TProgressBar)". An
// absent gadget and one of another class look the same here, since both leave a null reference.
std::vector<std::string> MissingGadgetReferences() {
    std::vector<std::string> missing;
    for (const GadgetBinding &b : Records()) {
        if (!b.bound) {
            missing.push_back(b.reference + ": " + b.path + " (" + b.kind + ")");
        }
    }
    return missing;
}

int CheckGadgetReferences() {
    const std::vector<std::string> missing = MissingGadgetReferences();
    if (missing.empty()) {
        return -1;
    }
    // The screens write through these references without a test, so a skin that lacks one
    // would fail later, somewhere far from the cause; stop here and name what is missing. The
    // log may not be on yet this early, and a broken skin is worth a log of its own.
    if (!sys::LoggingOn()) {
        sys::SetLogging(true);
    }
    std::string message = "The GUI skin is incomplete. Missing or wrong-kind gadgets:\n";
    for (const std::string &line : missing) {
        sys::LogLine("ERROR! >>>>>>>>>>>>>> Skin gadget missing: " + line);
        message += line + "\n";
    }
    sys::Notify(message, true);
    return 1;
}

std::string ButtonPicture(const std::string &name) {
    return gAppLoc + "Skin/Graphics/Buttons/" + name;
}

// The callback takes no arguments, so it must find what to draw by itself; two canvases with
// different contents need two functions, as the two driver flags do.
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
