#pragma once
// The roulette wheel and ball. The wheel turns clockwise and slows; the ball circles the rim the
// other way, falls to the pocket ring once the wheel has slowed, bounces, lands, is nudged to
// its pocket's centre line and then rides with the wheel. Every increment is per drawn frame,
// times the roulette speed factor.
#include <array>

#include "platform/graphics.h"

// The roulette speed factor: every per-frame increment is multiplied by it.
float GetRouletteSpeed();

class TRouletteWheel {
public:
    int iWheelSize = 150;
    int iRimSize = 270;
    gfx::ImageRef imageOuter; // the fixed bowl
    gfx::ImageRef imageInner; // the turning wheel with its 38 pockets
    float fX = 200.0f;
    float fY = 300.0f;
    float fRot = 0.0f;
    float fSpeed = 0.0f;

    // The number in each pocket, clockwise from pocket index 0; 37 stands for "00".
    static const std::array<int, 38> PocketNum;

    TRouletteWheel();
    // Sets the wheel turning at a random speed.
    void Reset();
    void Update();
    void Draw() const;
    // 1 red, 0 black, -1 green.
    static int GetColour(int number);
};

class TRouletteBall {
public:
    gfx::ImageRef imBallIm;
    float fLineRot = 0.0f;
    float fSpeed = 0.0f;
    float fDist = 0.0f;
    float fVel = 0.0f;
    float fX = 0.0f;
    float fY = 0.0f;
    float fPocket = 0.0f; // whole part: the pocket index; fraction: the place inside it
    int bStopped = 0;

    static float fGrav;
    static int bDropped;

    TRouletteBall();
    // Launches the ball on the wheel's rim.
    void Reset(const TRouletteWheel &wheel);
    void Update(const TRouletteWheel &wheel);
    // The ball, and the number under it on the ball's label.
    void Draw() const;
};
