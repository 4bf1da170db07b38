#pragma once
// Screenshots: Print or F8 saves the whole display as a PNG in the user folder's Screenshots
// folder. The loops ask between drawing a frame and swapping it onto the display, because after
// the swap some drivers leave the back buffer undefined: the picture is the frame the player is
// about to see.
#include <string>

// gSaveloc + "Screenshots/Img_" + the millisecond clock reading + ".png".
std::string ScreenshotPath(int millisecs);

// Reads back the frame drawn so far at the display's real size and writes it to the path of
// the system clock's reading now, through a temporary file. A missing or read-only folder
// writes nothing and tells nobody: play goes on. Returns 0.
int PrintScreen();
