#pragma once
// The start-up's check of the gadget bindings made by every screen.

// Logs every missing reference with its path; when one is missing, tells the player the skin is
// incomplete and answers 1, the exit status to end with; otherwise answers -1 (go on).
int CheckGadgetReferences();
