/*
 * Expands the menu's gadget list twice, to define the references and to bind them, then fills the
 * track-map field.
 */
#include "track/editor_gadgets.h"

#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

EDITOR_MENU_GADGETS(ZEL_DEFINE_GADGET)

void BindTrackEditorMenu() {
    EDITOR_MENU_GADGETS(ZEL_BIND_GADGET)
    if (txt_Editor_TrackMap != nullptr) {
        txt_Editor_TrackMap->SetText("TrackIm_1.png");
    }
}
