#pragma once
// The one modal message box through which the whole game asks and informs: a language key's
// text, one OK button or two buttons, and on request a one-line text field whose content the
// caller sets before and reads after. The box runs its own frame loop over the current screen
// and returns only once the player has answered, so the handler that asked simply goes on.
#include <string_view>
#include <vector>

class zel_TTextField;

// 1 while the message box (or the help viewer) is open.
extern int bMessageBoxIsUp;

// type 0 shows one OK button; type 1 two buttons labelled yesLabel and noLabel, or "Yes" and
// "No" where a label is empty. Every "$item" of the key's text becomes item, then every
// "$amount" becomes amount. withTextField shows txt_MessageBox_Txt, whose text is left as the
// caller set it. Returns 1 for the first button or Enter, 0 for the second button or Escape.
int DoMessage(std::string_view key, int type, std::string_view item, std::string_view yesLabel,
              std::string_view noLabel, std::string_view amount, int withTextField);

// Every edit-coloured text field grey while idle and red while the player types in it, so the
// player can see which field takes the keys. Returns 0.
int CheckTextBoxModes();
// The fields CheckTextBoxModes colours, in order, as references to their gadget references:
// most belong to screens above the dialogs, so start-up names them once their screens exist.
void SetEditColouredFields(std::vector<zel_TTextField **> fields);

// The flag down and the field list back to the dialogs' own fields.
void ResetMessageBoxState();
