#pragma once
// Binding a gadget reference by its skin path, and the record of every binding made, so that
// start-up can refuse to run with a skin that lacks a gadget the game reaches without a test.
#include <string>
#include <vector>

#include "zel/gadget.h"

struct GadgetBinding {
    std::string reference; // the global's name, e.g. "btn_Options_Proceed"
    std::string path;      // "pan_options_nav" or "pan_options/sld_laps"
    std::string kind;      // the class the global holds, e.g. "zel_TSlider"
    bool bound = false;
};

// Every binding since the last ClearGadgetBindings, in binding order.
const std::vector<GadgetBinding> &GadgetBindings();
void ClearGadgetBindings();
void RecordGadgetBinding(const std::string &reference, const std::string &path, const std::string &kind, bool bound);

template <class T> const char *GadgetKindName();

// ref <- the gadget at path when it is a T, else nullptr; the outcome is recorded.
template <class T> T *BindGadget(T *&ref, const char *reference, const char *path) {
    ref = dynamic_cast<T *>(zel_GetGadget(path));
    RecordGadgetBinding(reference, path, GadgetKindName<T>(), ref != nullptr);
    return ref;
}

// The x of a gadget placed from its parent's right edge: the width less the given amounts,
// subtracted one after the other in floating point and cut toward zero. Without a parent
// (a skin lacking the panel) the button is never shown, so 0 is as good as any.
int FromRightEdge(const zel_TGadget *parent, float first, float second = 0.0f);

// The path of a picture of the skin's button folder.
std::string ButtonPicture(const std::string &name);

class zel_TCanvas;
class zel_TPanel;
// A canvas whose callback draws a picture inside a grey box.
zel_TCanvas *CreateFramedCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)());
// A canvas whose callback draws straight over its panel (star rows, figures).
zel_TCanvas *CreateOpenCanvas(const char *name, int x, int y, int w, int h, zel_TPanel *parent, int (*draw)());

// One line per reference that did not bind: "reference: path (kind)".
std::vector<std::string> MissingGadgetReferences();
// Logs every missing reference with its path; when one is missing, tells the player the skin is
// incomplete and answers 1, the exit status to end with; otherwise answers -1 (go on).
int CheckGadgetReferences();
