#pragma once
// Everything a race can draw goes to the display before the race's first frame: the tiles and
// objects of the track, their minimap pictures, the cars, the teams' garage boards, the
// particles, the panels and the race's own pictures. A picture loaded on demand is decoded then,
// not when it first comes into view, so no file is read or decoded while the race runs. They go
// on the shared textures where there is room, so a frame reaches the display in few draw calls.

// Sends every such picture of the current track and car list to the display (no display: nothing).
void MakeRacePicturesResident();
