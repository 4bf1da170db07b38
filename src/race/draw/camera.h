#pragma once
// The race camera and the view scale. The camera origin (originx, originy) is the screen point
// where the world point (0, 0) is drawn; it moves once per fixed step, and frames draw with it
// interpolated between the last two steps so the view glides at any frame rate. It is the
// drawing's alone: the track editor gets it with the pointer, the rain with the camera's last
// movement, and a race without a display never moves it.

class TTrack;
class TCar;

extern float originx;
extern float originy;
// The origin before the camera's latest step.
extern float oldoriginx;
extern float oldoriginy;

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

// How far the origin moved in the camera's latest step.
ScreenPoint CameraMove();

// The origin and the old origin back to program start.
void ResetCameraState();
