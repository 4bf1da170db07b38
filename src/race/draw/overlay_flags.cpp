/*
 * Holds the frame's switches; the reset repeats their starting values, so change both together.
 */
#include "race/draw/overlay_flags.h"

int OpNames = 0;
int OpGhost = 1;
int gRenderText = 1;
int gRenderObjects = 1;

void ResetOverlayFlags() {
    OpNames = 0;
    OpGhost = 1;
    gRenderText = 1;
    gRenderObjects = 1;
}
