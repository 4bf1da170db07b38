#pragma once
// The rain drawn over the track: a fixed set of drops, made once at start-up, falling away from
// the viewer in a simple perspective towards the middle of the display, swept back against the
// camera's movement, and born again when they reach the ground or leave the display. The
// weather steps the field while it rains or while the drops fade out and draws it at its own
// opacity. The drops' motion is model (it draws on the game's random source, so a headless race
// moves them too); their drawing is the session's (race/session/weather.h).
#include <vector>

#include "platform/image_handle.h"

class TStar {
public:
    float x = 0.0f;  // place in the drop space: -screenW..screenW
    float y = 0.0f;  // -screenH..screenH
    float z = 0.0f;  // depth below the viewer; born again past 750
    float sx = 0.0f; // screen place of the picture's top-left corner
    float sy = 0.0f;
    float size = 0.0f; // drawing scale, 1 at depth 600 and 0 at 750
    int CentreX = 0;   // the point the drops fall towards
    int CentreY = 0;

    // A drop at a random place and a random depth 1..255.
    static TStar Create(int centreX, int centreY);
    // A new birth place at depth 600.
    void ResetPosition();
    // Sinks the drop by speed, or gives it a new birth once it is deeper than 750.
    void Move(float speed);
    // The drop's screen place: its perspective projection plus the camera push (not stored in
    // x and y); a drop projected off the display is born again.
    void Translate(float pushX, float pushY);
    void Draw() const;

    // The one drop picture, shared by all drops.
    static gfx::ImageRef imgRain;
};

class TStarfield {
public:
    std::vector<TStar> stars;
    float speed = 12.0f;

    // The number of drops comes from the tuning key "raindrops" (100..10000), at most 50 with
    // low detail; each drop is made at once.
    static TStarfield Create(float tunedDrops, bool lowDetail);
    // The drop count for a tuning value: whole, 100..10000, at most 50 with low detail.
    static int DropCount(float tunedDrops, bool lowDetail);
    // One step: every drop moves, then is projected with the camera push (the camera's
    // movement over the last step times the player's speed times 3).
    void Update(float pushX, float pushY);
    // Every drop at the given opacity, in white; the drawing state is left at opacity 1,
    // white and scale 1.
    void Draw(float alpha) const;
};
