#pragma once
// TTrack.Draw: the track part of a race-view frame, under everything else the frame draws: the
// background, the base and track tile levels (only the cells near the screen), the placed
// objects, the team boards of the pit garages, the weather and, in the editor, its overlays.
class TTrack;

// Draws the one track with the camera interpolated by tween (0 <= tween < 1). Returns 0.
int DrawTrack(float tween);

// The tile levels' cull margins, measured from a picture's centre: a picture centred further
// out is skipped even when an edge would reach the screen.
inline constexpr float kBaseTileMargin = 256.0f;
inline constexpr float kTrackTileMargin = 320.0f;
inline constexpr float kObjectMargin = 512.0f;

// On (the default), the background is not drawn where the base level's opaque tiles hide all of
// it. Off, it is drawn under them all the same: the plain way, to compare pictures against.
void SetHiddenBackgroundSkipped(bool on);

// Object ids kept on low detail.
bool KeptOnLowDetail(int objectId);
