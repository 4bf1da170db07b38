#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/help_page.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

// Until the help viewer pages through its text, the laid-out lines are one page.
int THelpPage::DrawHelp() {
    if (lbl_Help_PageNo != nullptr) {
        lbl_Help_PageNo->SetText(GetLocaleText("Page") + " 1/1");
    }
    gfx::SetImageFont(zel_GetFont("Medium"));
    const float step = gfx::TextHeight("Ag") + 2.0f;
    float y = 10.0f;
    for (const std::string &line : l_page) {
        gfx::DrawText(line, 0, y);
        y += step;
    }
    return 0;
}
