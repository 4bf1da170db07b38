// The display's size and placement are plain values that model code reads too (the tile set
// lays out its palette by them), so they are defined apart from opening the display.
#include "config/display.h"

int screenW = 800;
int screenH = 600;
int gFullscreen = 0;
int gOffSetX = 0;
int gOffSetY = 0;
