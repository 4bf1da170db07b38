#include "zel/gadgets/drop_down.h"

#include "zel/gadget.h"
#include "zel/gui.h"

int DropDownTop(int boxTop, float boxHeight, float dropHeight) {
    const int below = zel_Trunc(static_cast<float>(boxTop) + boxHeight + 2);
    if (static_cast<float>(below) + dropHeight > static_cast<float>(zel_GUI::ScreenHeight()))
        return zel_Trunc(static_cast<float>(boxTop) - 2 - dropHeight);
    return below;
}
