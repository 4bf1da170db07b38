#include "online/online.h"

#include "platform/input.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

std::vector<std::string> TOnline::passwordlist;

int TOnline::ResetChatBox(int mode) {
    // The key that emptied the field must not be typed into it as well.
    input::FlushKeys();
    if (!txt_Online_Chat) {
        return 0;
    }
    txt_Online_Chat->SetText("");
    txt_Online_Chat->SetCursor(0);
    txt_Online_Chat->gMode = mode;
    txt_Online_Chat->gState = mode;
    // A line left open for typing holds the GUI's active gadget, as a line clicked into does, so
    // that a press elsewhere closes it and still reaches what was pressed; an open line that is
    // not the active gadget would take every press for itself and swallow the click.
    if (mode == zel_TTextField::INPUT_MODE && txt_Online_Chat->gHidden == 0) {
        zel_GUI::SetActiveGadget(txt_Online_Chat);
    } else if (zel_GUI::gActiveGadget == txt_Online_Chat) {
        zel_GUI::ClearActiveGadget();
    }
    txt_Online_Chat->Refresh();
    return 0;
}
