#pragma once
// Start-up's gadget wiring: every reference the game keeps to a gadget of the skin, and the
// gadgets that only exist in code, in the one order the game relies on (a later child is drawn
// over and offered the mouse before an earlier one).
void BindGadgetReferences();
