#pragma once
// The game display: its size, fixed for the run once the launcher has closed, and whether it
// is a window or the full screen. Defined here until the start-up sequence owns them.

// Display size in pixels (the 800x600 layout is centred on it).
extern int screenW;
extern int screenH;
// 0 window, 1 full screen; the options screen and the web-page opener change it.
extern int gFullscreen;
// Where the 800 x 600 layout's top-left corner lies on the display.
extern int gOffSetX;
extern int gOffSetY;

// 0 opens a screenW x screenH window at 60 Hz, 1 the full screen at the display's own rate;
// any other mode does nothing. The open display is reused, so loaded pictures stay valid.
// Returns 0.
int SetUpGraphicsWindow(int mode);
