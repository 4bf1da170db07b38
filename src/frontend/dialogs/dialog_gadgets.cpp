/*
 * Turns the gadget lists of the header into global pointers, fills them and clears them again. The
 * binding functions first resolve the listed gadgets, then create the few built in code, because
 * those need an already bound panel as parent. ResetDialogsState clears the pointers and passes on
 * to the help page, message box and options screen for their own state.
 */
#include "frontend/dialogs/dialog_gadgets.h"

#include "config/folders.h"
#include "frontend/dialogs/help_page.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_screen.h"
#include "locale/locale.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/slider.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

OPTIONS_SCREEN_GADGETS(ZEL_DEFINE_GADGET)
OPTIONS_SCREEN_MADE(ZEL_DEFINE_GADGET)
MESSAGE_BOX_GADGETS(ZEL_DEFINE_GADGET)
HELP_VIEWER_GADGETS(ZEL_DEFINE_GADGET)
HELP_VIEWER_MADE(ZEL_DEFINE_GADGET)

void BindOptionsScreen() {
    // Must run first: pan_Options_Nav places and holds the two buttons created next.
    OPTIONS_SCREEN_GADGETS(ZEL_BIND_GADGET)
    btn_Options_Cancel = zel_CreateImageButton("btn_OpCancel", ButtonPicture("Cancel.png"),
                                               FromRightEdge(pan_Options_Nav, 74, 42), 9, 32, 32, pan_Options_Nav);
    btn_Options_Proceed = zel_CreateImageButton("btn_OpProceed", ButtonPicture("Play.png"),
                                                FromRightEdge(pan_Options_Nav, 74), 9, 64, 32, pan_Options_Nav);
    OPTIONS_SCREEN_MADE(ZEL_KEEP_MADE_GADGET)
    if (chk_Options_Kers != nullptr) {
        chk_Options_Kers->SetText(GetLocaleText("KERS") + " (" + GetLocaleText("Boost") + ")");
    }
}

void BindDialogs() {
    MESSAGE_BOX_GADGETS(ZEL_BIND_GADGET)
    HELP_VIEWER_GADGETS(ZEL_BIND_GADGET)
    const int w = pan_HelpFore != nullptr ? zel_Trunc(pan_HelpFore->gW - 20.0f) : 0;
    // A panel 780 wide gives a canvas of 760; without a panel both sizes are 0.
    const int h = pan_HelpFore != nullptr ? zel_Trunc(pan_HelpFore->gH - 60.0f) : 0;
    can_Help = zel_CreateCanvas("can_Help", 10, 10, w, h, pan_HelpFore);
    can_Help->SetBackground(0);
    can_Help->SetDraw(THelpPage::DrawHelp);
    HELP_VIEWER_MADE(ZEL_KEEP_MADE_GADGET)
}

void ResetDialogsState() {
    // This only clears the references; the gadgets are not destroyed here.
    OPTIONS_SCREEN_GADGETS(ZEL_NULL_GADGET)
    OPTIONS_SCREEN_MADE(ZEL_NULL_GADGET)
    MESSAGE_BOX_GADGETS(ZEL_NULL_GADGET)
    HELP_VIEWER_GADGETS(ZEL_NULL_GADGET)
    HELP_VIEWER_MADE(ZEL_NULL_GADGET)
    ResetHelpPageState();
    ResetMessageBoxState();
    ResetOptionsScreenState();
}
