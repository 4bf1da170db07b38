#pragma once
// Binding a gadget reference by its skin path, and the record of every binding made: start-up
// refuses to run with a skin that lacks a gadget the game reaches without a test, and a reset of
// the toolkit nulls every recorded reference before the gadgets they point at are freed.
//
// A screen writes its references once, as a list of X(kind, name, path) entries (or X(kind, name)
// for gadgets made in code), and lets the macros below turn the list into declarations,
// definitions, bindings and resets:
//
//   #define HUB_DATE_GADGETS(X) X(zel_TPanel, pan_Date, "pan_date") X(zel_TLabel, lbl_Date_Day, ...)
//   HUB_DATE_GADGETS(ZEL_DECLARE_GADGET)   // in the header
//   HUB_DATE_GADGETS(ZEL_DEFINE_GADGET)    // in the source
//   HUB_DATE_GADGETS(ZEL_BIND_GADGET)      // in the binding function, in list order
//   HUB_DATE_GADGETS(ZEL_NULL_GADGET)      // in the owner's reset
#include <string>
#include <vector>

#include "zel/gadget.h"

// The gadget kinds a reference list names; the lists' headers need no more of them.
class zel_TButton;
class zel_TCanvas;
class zel_TCheckBox;
class zel_TComboBox;
class zel_TLabel;
class zel_TPanel;
class zel_TProgressBar;
class zel_TSlider;
class zel_TTable;
class zel_TTextField;

#define ZEL_DECLARE_GADGET(kind, name, ...) extern kind *name;
#define ZEL_DEFINE_GADGET(kind, name, ...) kind *name = nullptr;
#define ZEL_BIND_GADGET(kind, name, path) BindGadget(name, #name, path);
#define ZEL_KEEP_MADE_GADGET(kind, name) KeepMadeGadget(name, #name);
#define ZEL_NULL_GADGET(kind, name, ...) name = nullptr;

struct GadgetBinding {
    std::string reference; // the global's name, e.g. "btn_Options_Proceed"
    std::string path;      // "pan_options_nav" or "pan_options/sld_laps"; empty for a gadget made in code
    std::string kind;      // the class the global holds, e.g. "zel_TSlider"
    bool bound = false;
    // The reference itself, read and nulled through its own type.
    void *slot = nullptr;
    zel_TGadget *(*read)(void *slot) = nullptr;
    void (*clear)(void *slot) = nullptr;

    zel_TGadget *Current() const { return read(slot); }
};

// Every skin binding since the last ClearGadgetBindings, in binding order.
const std::vector<GadgetBinding> &GadgetBindings();
// Every reference to a gadget made in code that its owner asked to be kept track of.
const std::vector<GadgetBinding> &MadeGadgets();
// Forgets both records; the references keep their values.
void ClearGadgetBindings();
// Nulls every recorded reference (skin and code-made) and forgets them: done before the
// toolkit frees its gadgets, so that no reference is left pointing at a freed one.
void NullGadgetReferences();

template <class T> const char *GadgetKindName();

namespace zel_detail {
template <class T> zel_TGadget *ReadSlot(void *slot) {
    return *static_cast<T **>(slot);
}
template <class T> void ClearSlot(void *slot) {
    *static_cast<T **>(slot) = nullptr;
}
std::vector<GadgetBinding> &SkinRecords();
std::vector<GadgetBinding> &MadeRecords();
} // namespace zel_detail

// ref <- the gadget at path when it is a T, else nullptr; the outcome is recorded.
template <class T> T *BindGadget(T *&ref, const char *reference, const char *path) {
    ref = dynamic_cast<T *>(zel_GetGadget(path));
    zel_detail::SkinRecords().push_back({reference, path, GadgetKindName<T>(), ref != nullptr, &ref,
                                         zel_detail::ReadSlot<T>, zel_detail::ClearSlot<T>});
    return ref;
}

// Records a reference that already holds a gadget made in code, so that a reset nulls it too.
template <class T> void KeepMadeGadget(T *&ref, const char *reference) {
    zel_detail::MadeRecords().push_back(
        {reference, "", GadgetKindName<T>(), ref != nullptr, &ref, zel_detail::ReadSlot<T>, zel_detail::ClearSlot<T>});
}

// The x of a gadget placed from its parent's right edge: the width less the given amounts,
// subtracted one after the other in floating point and cut toward zero. Without a parent
// (a skin lacking the panel) the button is never shown, so 0 is as good as any.
int FromRightEdge(const zel_TGadget *parent, float first, float second = 0.0f);

class zel_TCanvas;
class zel_TPanel;
// A canvas whose callback draws a picture inside a grey box.
zel_TCanvas *CreateFramedCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)());
// A canvas whose callback draws straight over its panel (star rows, figures).
zel_TCanvas *CreateOpenCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)());

// One line per reference that did not bind: "reference: path (kind)".
std::vector<std::string> MissingGadgetReferences();
