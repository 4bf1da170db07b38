#pragma once
// What the drop-downs of the toolkit (combo menu, calendar panel, search results) do alike.
#include "zel/nine_slice.h"

class zel_TGadget;

// The screen y at which a drop-down of dropHeight opens for a box whose top is at boxTop:
// 2 pixels below the box where it fits on the screen there, else 2 pixels above it.
int DropDownTop(int boxTop, float boxHeight, float dropHeight);

// The frame of a calendar or search panel under its children: the skin picture in the panel's
// colour, alpha and font, on whole pixels; the drawing state is left as it was.
void DrawDropDownFrame(const zel_TGadget &panel, const zel_NineSlice &frame, int tile, float x, float y);
// A press that no child of an open calendar or search panel took closes it: GadgetClose with
// the panel as its extra, then hidden.
void CloseDropDown(zel_TGadget &panel);
