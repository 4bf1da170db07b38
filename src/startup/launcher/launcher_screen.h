#pragma once
// What the launcher's set-up keeps for the launcher loop and beyond: the two labels and the
// logo (the lists and the OK button are declared with the launcher's helpers).
#include "platform/graphics.h"

class zel_TLabel;

extern zel_TLabel *lbl_Detail;
extern zel_TLabel *lbl_Joypad;
extern gfx::ImageRef imgKRVN;
