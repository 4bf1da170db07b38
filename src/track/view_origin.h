#pragma once
// The view origin: the screen position at which world position (0, 0) is drawn. The track
// editor scrolls it; the race camera will move it too, so it lives with the track both share.
extern float originx;
extern float originy;
// The origin before the camera's latest step; the rain's drops are swept by the difference.
extern float oldoriginx;
extern float oldoriginy;
