#include "career/season/home_screen.h"

#include "zel/gui.h"

void SetUpScreen_Home() {
    zel_SetScreen("screen_home", 1);
}
