/*
 * Moves and draws the wheel and ball one frame at a time and works out which pocket the ball is
 * over. A spin needs both Reset calls: with the wheel left slow, the ball would start to fall at
 * once. The ball's Update reads the wheel's angle, speed and centre, and it is the wheel's speed,
 * not a clock, that starts the fall. The end of a spin shows in bStopped, with the pocket index in
 * the whole part of fPocket.
 */
#include "casino/roulette_wheel.h"

#include <cmath>

#include "casino/casino_constants.h"
#include "casino/casino_screens.h"
#include "config/display.h"
#include "config/resource_loaders.h"
#include "platform/random.h"
#include "zel/gadgets/label.h"

const std::array<int, 38> TRouletteWheel::PocketNum = casino::kPocketNum;
float TRouletteBall::fGrav = 0.35f;
// Static, so it is shared by every ball; Reset clears it for the next spin.
int TRouletteBall::bDropped = 0;

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void Play(const audio::SoundRef &sound) {
    PlayCasinoSound(sound);
}

} // namespace

float GetRouletteSpeed() {
    return 0.5f;
}

// The casino's pictures show only inside it, so each is decoded when first drawn there.
TRouletteWheel::TRouletteWheel()
    : iWheelSize(casino::kWheelSize), iRimSize(casino::kRimSize),
      imageOuter(LoadMyImageOnDemand("Media/Casino/Roulette/Wheel.png")),
      imageInner(LoadMyImageOnDemand("Media/Casino/Roulette/Wheel_Inner.png")) {}

void TRouletteWheel::Reset() {
    fSpeed = 6.0f + static_cast<float>(sys::Rnd(0.1, 1.1));
}

void TRouletteWheel::Update() {
    const float speed = GetRouletteSpeed();
    fRot += fSpeed * speed;
    if (fSpeed > 0.0f) {
        // At factor 0.5 this takes 0.0125 off per frame, so a start between 6.1 and 7.1 needs
        // about 168 to 248 frames to fall below the 4.0 that releases the ball.
        fSpeed -= 0.025f * speed;
    } else {
        fSpeed = 0.0f;
    }
    if (fRot > 360.0f) {
        fRot = 1.0f;
    }
}

void TRouletteWheel::Draw() const {
    const float x = fX + static_cast<float>(gOffSetX);
    const float y = fY + static_cast<float>(gOffSetY);
    if (imageOuter) {
        gfx::DrawImage(imageOuter, x, y);
    }
    // The bowl is drawn before the turn is set, so this angle does not move it. The rotation stays
    // set afterwards; the ball's Update puts it back to 0.
    gfx::SetRotation(fRot + casino::kWheelDrawTurn);
    if (imageInner) {
        gfx::DrawImage(imageInner, x, y);
    }
}

int TRouletteWheel::GetColour(int number) {
    return casino::RouletteColour(number);
}

TRouletteBall::TRouletteBall() : imBallIm(LoadMyImageOnDemand("Media/Casino/Roulette/Ball.png")) {}

void TRouletteBall::Reset(const TRouletteWheel &wheel) {
    fLineRot = static_cast<float>(sys::Rand(1, 360));
    fSpeed = -9.6f;
    fDist = static_cast<float>(wheel.iRimSize / 2);
    fVel = -0.1f;
    bDropped = 0;
    bStopped = 0;
    Play(snd_RouletteSpin);
}

void TRouletteBall::Update(const TRouletteWheel &wheel) {
    const float speed = GetRouletteSpeed();
    gfx::SetRotation(0);
    fLineRot += fSpeed * speed;
    if (fLineRot > 360.0f) {
        fLineRot -= 360.0f;
    }
    if (fLineRot < 1.0f) {
        fLineRot += 360.0f;
    }
    // Both angles are counted in pockets, so the difference is the ball's place on the turning
    // wheel. Ball at 2.5 and wheel at 10 gives -7.5, which wraps to 30.5: pocket 30, halfway
    // across.
    fPocket = fLineRot / casino::kPocketDegrees - wheel.fRot / casino::kPocketDegrees;
    if (fPocket < 0.0f) {
        fPocket += 38.0f;
    }
    // Until the wheel is this slow neither fVel nor fDist changes, and the ball circles at the
    // rim.
    if (wheel.fSpeed < 4.0f) {
        fVel -= fGrav * speed;
        fDist += fVel * speed;
        const float ring = static_cast<float>(wheel.iWheelSize / 2);
        if (fDist <= ring) {
            if (bDropped == 0) {
                Play(snd_RouletteHit);
            }
            fDist = ring;
            // Each bounce keeps 60% of the speed: a fall at -2 rises at 1.2. An impact slower than
            // about 0.83 comes back under 0.5 and counts as landed.
            fVel = -(fVel * 0.6f);
            if (fVel > -0.5f && fVel < 0.5f) {
                if (bDropped == 0) {
                    Play(snd_RouletteLand);
                    bDropped = 1;
                }
                // From here the ball turns with the wheel, so fPocket changes only by the nudges
                // below, which move it into the 0.58 to 0.62 band: 12.30 goes forward, 12.70 back,
                // 12.60 stops.
                fSpeed = wheel.fSpeed;
                const float whole = std::floor(fPocket);
                if (fPocket > whole + 0.62f) {
                    fLineRot -= 0.2f * speed;
                } else if (fPocket < whole + 0.58f) {
                    fLineRot += 0.2f * speed;
                } else {
                    bStopped = 1;
                }
            } else {
                // A hard bounce picks a new random speed. With the wheel at 3.5 and the ball at
                // -9.6 the second bound is 3.5 - 4.8 = -1.3, so the ball loses most of its
                // backward speed.
                fSpeed = static_cast<float>(sys::Rnd(-0.1, wheel.fSpeed + fSpeed * speed));
            }
        }
    }
    fX = wheel.fX + std::cos(fLineRot * kDegrees) * fDist;
    fY = wheel.fY + std::sin(fLineRot * kDegrees) * fDist;
}

void TRouletteBall::Draw() const {
    if (imBallIm) {
        gfx::DrawImage(imBallIm, fX + static_cast<float>(gOffSetX), fY + static_cast<float>(gOffSetY));
    }
    const int p = static_cast<int>(fPocket);
    // Keeps the index inside the 38 entries of PocketNum; outside them the label keeps its last
    // text.
    if (p < 0 || p > 37 || !lbl_RouletteBall) {
        return;
    }
    const int number = TRouletteWheel::PocketNum[static_cast<size_t>(p)];
    switch (TRouletteWheel::GetColour(number)) {
    case -1:
        lbl_RouletteBall->SetTextColour(0, 200, 0);
        break;
    case 1:
        lbl_RouletteBall->SetTextColour(230, 0, 0);
        break;
    default:
        lbl_RouletteBall->SetTextColour(0, 0, 0);
        break;
    }
    lbl_RouletteBall->SetText(number == 37 ? "00" : std::to_string(number));
}
