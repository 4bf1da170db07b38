#pragma once
// The race camera and the view scale. The camera origin (originx, originy, with the track) is the
// screen point where the world point (0, 0) is drawn; it moves once per fixed step, and frames
// draw with it interpolated between the last two steps so the view glides at any frame rate.
#include "track/view_origin.h"

class TTrack;
class TCar;

// One camera step: follows the player's car (the watched car in a replay), scrolls with the
// arrow keys in the editor, stands still behind the editor's menu, and keeps the view inside the
// track while editing or when the tuning file asks for it.
void UpdateOrigin();

// TTrack.UpdateTrackScale: 1.0 in the editor, else by the view option (1.2 .. 0.2); an option
// outside 1..6 leaves the scale. In debug mode F1 zooms out to 0.2 while held.
void UpdateTrackScale(TTrack &track);

// The car the camera follows in this mode, or null.
TCar *FollowedCar(int mode);

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};
// The origin interpolated for a frame: the latest step's origin times tween plus the one before
// it times 1 - tween.
ScreenPoint TweenOrigin(float tween);

// The old origin back to program start (the origin itself belongs to the track's state).
void ResetCameraState();
