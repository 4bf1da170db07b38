#pragma once
// Drawing helpers shared by the race HUD, the front end and the editor: the usual starting
// draw state, nine-slice race panels, and the set-up of sliders and progress bars.
#include <array>

#include "platform/graphics.h"

class zel_TSlider;
class zel_TProgressBar;

// The nine 10x10 slices of "Skin/graphics/panel.png": 0 top-left corner, 1 top edge, 2 top-right
// corner, 3 left edge, 4 centre, 5 right edge, 6 bottom-left, 7 bottom edge, 8 bottom-right.
extern std::array<gfx::ImageRef, 9> imgRacePanel;

// Alpha blending, the alpha, the colour and no rotation; scale, origin, handle and viewport stay.
int ResetDrawing(int red, int green, int blue, float alpha);
// Draws the picture over the whole width x height area from its top-left corner, keeping its
// proportions: scaled until it covers the area, the overflow cut evenly from both sides, so a
// 4:3 picture keeps its middle on a wide or a tall screen instead of being stretched.
void DrawCovering(const gfx::ImageRef &picture, int width, int height);
// Cuts the top-left 30x30 pixels of the install skin's panel picture into imgRacePanel. A
// missing or small picture still gives nine drawable slices (white where no pixel came).
int SetUpRacePanels();
// A panel of any size: corners at their size, edges and centre stretched. Leaves the colour
// white and the alpha and blend as set for the panel.
int DrawRacePanel(int x, int y, int width, int height, int red, int green, int blue, float alpha);
// Range, increment and value, then the event queue is emptied so that filling a panel does not
// trigger its own change handlers.
int SetUpSlider(zel_TSlider *slider, int start, int end, int value, int increment);
// Red through yellow as the value grows, green above 90.
int SetProgressColour(zel_TProgressBar *bar);
