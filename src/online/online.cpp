#include "online/online.h"

#include "platform/input.h"
#include "zel/gadgets/text_field.h"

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
    txt_Online_Chat->Refresh();
    return 0;
}
