#pragma once
// Start-up's gadget wiring: every screen binds its references to the skin and makes its gadgets
// that only exist in code, in the one order the game relies on (a later child is drawn over and
// offered the mouse before an earlier one).
void BindGadgetReferences();
