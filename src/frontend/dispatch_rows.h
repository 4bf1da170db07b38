#pragma once
// The rows of the GUI event pump: which handler a click or a value change reaches, chosen by the
// very gadget that posted it. Each chain is one table in a fixed order, and the first row whose
// gadget is the event's source acts, so at most one handler runs per event; a row whose gadget
// is missing from the skin holds null and matches nothing. A new screen's rows go into its place
// in the table of dispatch_rows.cpp.
#include <functional>
#include <vector>

class zel_TGadget;

// What the rows of one pump call tell the drain.
struct PumpCall {
    // 0 lets the calling loop go on; any other value ends it. A row that sets it overwrites what
    // an earlier event of the same drain set.
    int result = 0;
    // The drain ends at once, the events behind this one left in the queue.
    bool stop = false;
};

struct DispatchRow {
    // Read when the event arrives: a reference is bound at start-up, after the table is made.
    std::function<const zel_TGadget *()> reference;
    std::function<void(PumpCall &call)> action;
};

// The rows of clicks (GadgetSelect) and of value changes (GadgetAction), in chain order.
const std::vector<DispatchRow> &ClickRows();
const std::vector<DispatchRow> &ValueChangeRows();

// Runs the first row of the chain whose gadget is source; false when none is.
bool Dispatch(const std::vector<DispatchRow> &rows, const zel_TGadget *source, PumpCall &call);

// The pause menu's Quit: 1 when the session has been ended, 0 when the player declined.
int ButtonRaceQuit();
