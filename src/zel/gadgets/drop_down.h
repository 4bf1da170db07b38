#pragma once
// What the drop-downs of the toolkit (combo menu, calendar panel, search results) do alike.

// The screen y at which a drop-down of dropHeight opens for a box whose top is at boxTop:
// 2 pixels below the box where it fits on the screen there, else 2 pixels above it.
int DropDownTop(int boxTop, float boxHeight, float dropHeight);
