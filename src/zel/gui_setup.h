#pragma once
// Colouring every panel and gadget from the tuning colours, centring the 800 x 600 layouts on
// a larger display, and finding the nearest button for keyboard and joystick navigation.
#include <string>

class zel_TGadget;
class zel_TButton;

int zel_SetGuiColour(const std::string &panelColour, const std::string &gadgetColour, const std::string &textColour,
                     float alpha, const std::string &cursorColour);
int zel_ColourGadgets(zel_TGadget *parent, const std::string &gadgetColour, const std::string &textColour, float alpha);
int zel_SetGuiResolution(int width, int height);
// Direction: 0 any, 1 up, 2 right, 3 down, 4 left (other codes act as 0).
zel_TButton *zel_GetClosestButton(int x, int y, int direction, zel_TGadget *parent);

// Forgets the centring offset applied so far (toolkit reset).
void zel_ResetGuiSetup();

// The table-column shade of a gadget colour channel: a tenth darker.
int zel_ColumnShade(int channel);
